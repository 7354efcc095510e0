// Makes the benchmark's scans: a sheet the virtual printer drew (a PNG at its
// 180 dpi) as a flatbed scanner gives it at another resolution, in grey:
// resampled, a little blurred and noisy, with its resolution tag, in the
// format OUT's name ends in (.png, .jpg, .tif, .pgm). With --askew, as a
// careless scan: also turned 3 degrees, the light falling off across it, and
// through JPEG at quality 70. With --phone, as a phone takes it: a colour
// JPEG of the sheet seen at a slant on a grey desk, the light falling off,
// tagged 72 dpi as phones tag them, 12 megapixels for a DPI of 0, else with
// the sheet at that resolution on it; --progressive writes it progressive.
//   scan_sheet SHEET.png DPI OUT [--askew | --phone [--progressive]]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "read/decoding/image_decoding.h"
#include "read/sheet_distortions.h"
#include "read/test_image_files.h"

namespace {

using namespace marletcal;

bool EndsWith(std::string_view text, std::string_view end) { return text.ends_with(end); }

// The phone's view: every corner moved a little, turned 4 degrees, on a
// grey desk; at this scale the picture is 12 megapixels.
GreyImage PhonePhoto(const GreyImage& sheet, double dpi) {
  const std::array<ImagePoint, 4> corners = {ImagePoint{0.03, -0.02}, ImagePoint{-0.05, 0.01}, ImagePoint{0.02, 0.04},
                                             ImagePoint{-0.01, -0.03}};
  GreyImage photo = Photographed(sheet, {.CornerShift = corners, .Degrees = 4, .Lens = -0.01, .Around = Ground::GreyDesk,
                                         .SheetShare = 0.6, .Seed = 7,
                                         .Scale = dpi > 0 ? dpi / sheet.DotsPerInch : 1.52});
  return WithNoise(WithLightGradient(photo, 0.6, 30), 3, 2);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc >= 5 ? argv[4] : "";
  const bool progressive = argc == 6 && std::string(argv[5]) == "--progressive";
  if (argc < 4 || argc > 6 || (argc >= 5 && mode != "--askew" && mode != "--phone") || (argc == 6 && !progressive)) {
    std::fprintf(stderr, "usage: scan_sheet SHEET.png DPI OUT [--askew | --phone [--progressive]]\n");
    return 2;
  }
  DecodeResult sheet = DecodeImageFile(argv[1]);
  if (const auto* failure = std::get_if<DecodeFailure>(&sheet)) {
    std::fprintf(stderr, "scan_sheet: %s\n", Word(failure->What, Language::English).c_str());
    return 2;
  }
  GreyImage& printed = std::get<GreyImage>(sheet);
  printed.DotsPerInch = 180;
  const std::string out = argv[3];
  const double dpi = std::atof(argv[2]);
  if (mode == "--phone") {
    const GreyImage photo = PhonePhoto(printed, dpi);
    WriteBytes(out, JpegBytes(RasterFromGrey(photo),
                              {.Samples = SampleLayout::Rgb, .DotsPerInch = 72, .Progressive = progressive}, 90));
    std::printf("%d %d\n", photo.Width, photo.Height);
    return 0;
  }
  GreyImage scan = WithNoise(Blurred(Resampled(printed, dpi), dpi / 600), 4, 1);
  if (mode == "--askew") scan = JpegRoundTrip(WithLightGradient(Rotated(scan, -3), 0.7, 60), 70);
  const SheetRaster raster = RasterFromGrey(scan);
  const FileLayout grey{.Samples = SampleLayout::Grey, .DotsPerInch = dpi};
  if (EndsWith(out, ".jpg")) {
    WriteBytes(out, JpegBytes(raster, grey, 90));
  } else if (EndsWith(out, ".tif")) {
    WriteBytes(out, TiffBytes(raster, {.Samples = SampleLayout::Grey, .DotsPerInch = dpi, .Deflated = true}));
  } else if (EndsWith(out, ".pgm")) {
    WriteBytes(out, PnmBytes(raster, grey, false));
  } else {
    WriteBytes(out, PngBytes(raster, grey));
  }
  std::printf("%d %d\n", scan.Width, scan.Height);
  return 0;
}
