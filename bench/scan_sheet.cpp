// Makes the benchmark's scan: a sheet the virtual printer drew (a PNG at its
// 180 dpi) as a flatbed scanner gives it at another resolution, in grey:
// resampled, a little blurred and noisy, with its resolution tag. With
// --askew, as a careless scan: also turned 3 degrees, the light falling off
// across it, and through JPEG at quality 70 (the README's annotated sheet).
//   scan_sheet SHEET.png DPI OUT.png [--askew]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "read/image_decoding.h"
#include "read/sheet_distortions.h"
#include "read/test_image_files.h"

int main(int argc, char** argv) {
  using namespace marletcal;
  const bool askew = argc == 5 && std::string(argv[4]) == "--askew";
  if (argc != 4 && !askew) {
    std::fprintf(stderr, "usage: scan_sheet SHEET.png DPI OUT.png [--askew]\n");
    return 2;
  }
  DecodeResult sheet = DecodeImageFile(argv[1]);
  if (const auto* failure = std::get_if<DecodeFailure>(&sheet)) {
    std::fprintf(stderr, "scan_sheet: %s\n", failure->Message.c_str());
    return 2;
  }
  GreyImage& printed = std::get<GreyImage>(sheet);
  printed.DotsPerInch = 180;
  const double dpi = std::atof(argv[2]);
  GreyImage scan = WithNoise(Blurred(Resampled(printed, dpi), dpi / 600), 4, 1);
  if (askew) scan = JpegRoundTrip(WithLightGradient(Rotated(scan, -3), 0.7, 60), 70);
  WriteBytes(argv[3], PngBytes(RasterFromGrey(scan), {.Samples = SampleLayout::Grey, .DotsPerInch = dpi}));
  std::printf("%d %d\n", scan.Width, scan.Height);
  return 0;
}
