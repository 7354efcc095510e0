/*
 * Turns a grey image into what a scanner or camera might make of it, each function taking the
 * image by const reference and returning a new one, so they can be chained in any order. Rotation
 * and perspective work backwards: for each output pixel they compute the point it came from and
 * let Sample blend the four pixels around it, which leaves no holes. Positions count from the
 * image's top left corner, with pixel centres at half coordinates. Computed lightness stays in
 * doubles until Clamped rounds it to a byte. The resolution is carried along, and only resampling
 * changes it.
 */
#include "read/sheet_distortions.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "read/grey_pixels.h"

namespace marletcal {
namespace {

// Pixels lie row by row. The casts come before the product, so a large sheet cannot overflow int.
std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// Limits before narrowing, as 256 put straight into a byte would wrap to black. 254.5 gives 255
// and -3.2 gives 0.
std::uint8_t Clamped(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// Starts as white paper. Neither side may be negative, since the cast to size_t would ask for a
// huge buffer.
GreyImage Blank(int width, int height, double dotsPerInch) {
  return GreyImage{.Width = width, .Height = height, .DotsPerInch = dotsPerInch,
                   .Pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255)};
}

// Bilinear lightness at a point of the image, paper outside it.
double Sample(const GreyImage& image, double x, double y) {
  // Subtracting 0.5 moves from positions to pixel indices: x = 3.5 is the centre of pixel 3 and
  // takes it alone, x = 4.0 takes half each of pixels 3 and 4. floor is needed rather than a cast,
  // which rounds towards zero: x = 0.2 must start at pixel -1, giving 30% paper and 70% pixel 0.
  const double fx = std::floor(x - 0.5);
  const double fy = std::floor(y - 0.5);
  const int x0 = static_cast<int>(fx);
  const int y0 = static_cast<int>(fy);
  const double ax = x - 0.5 - fx;
  const double ay = y - 0.5 - fy;
  auto at = [&](int px, int py) -> double {
    if (px < 0 || py < 0 || px >= image.Width || py >= image.Height) return 255;
    return image.At(px, py);
  };
  return (at(x0, y0) * (1 - ax) + at(x0 + 1, y0) * ax) * (1 - ay) +
         (at(x0, y0 + 1) * (1 - ax) + at(x0 + 1, y0 + 1) * ax) * ay;
}

// The weights by which `inSize` samples make `outSize`: each output sample
// averages the input over its footprint when shrinking and interpolates
// between its two neighbours when growing.
struct Tap {
  // Weights[k] belongs to input sample From + k. The weights of one Tap add up to 1, so flat areas
  // keep their lightness.
  int From = 0;
  std::vector<double> Weights;
};

std::vector<Tap> Taps(int inSize, int outSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(outSize));
  // Input samples per output sample: above 1 the image shrinks.
  const double scale = static_cast<double>(inSize) / outSize;
  for (int o = 0; o < outSize; ++o) {
    Tap& tap = taps[static_cast<std::size_t>(o)];
    if (scale > 1) {
      // Each input counts by how much of it the footprint covers. From 3 samples to 2 the scale is
      // 1.5: output 0 covers 0 to 1.5 and takes input 0 with 1 / 1.5 = 0.67 and input 1 with 0.5 /
      // 1.5 = 0.33.
      const double begin = o * scale;
      const double end = begin + scale;
      tap.From = static_cast<int>(std::floor(begin));
      // The second bound keeps the last footprint inside the input when rounding puts its end
      // slightly past it.
      for (int i = tap.From; i < end && i < inSize; ++i) {
        const double cover = std::min<double>(end, i + 1) - std::max<double>(begin, i);
        tap.Weights.push_back(cover / scale);
      }
    } else {
      // The output centre in input indices. From 2 samples to 4, output 1 has its centre at 0.25
      // and takes 0.75 of input 0 and 0.25 of input 1.
      const double centre = (o + 0.5) * scale - 0.5;
      const int left = static_cast<int>(std::floor(centre));
      const double a = centre - left;
      tap.From = std::clamp(left, 0, inSize - 1);
      const int right = std::clamp(left + 1, 0, inSize - 1);
      // Near either end both neighbours clamp to the same sample, which then gets the full weight.
      // In the same example output 0 has its centre at -0.25 and takes input 0 alone.
      if (right == tap.From) {
        tap.Weights = {1.0};
      } else {
        tap.Weights = {1 - a, a};
      }
    }
  }
  return taps;
}

struct JpegFailure {
  jpeg_error_mgr Manager;
};

// A test helper's libjpeg failure is a fault of the test: it stops there.
[[noreturn]] void JpegFailed(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  std::fprintf(stderr, "JpegRoundTrip: %s\n", message);
  std::abort();
}

}  // namespace

GreyImage GreyFromRaster(const SheetRaster& raster, double dotsPerInch) {
  GreyImage image = Blank(raster.Width(), raster.Height(), dotsPerInch);
  // Relies on both sides holding their pixels in the same order and number; Blank has already
  // given the image the raster's size.
  std::transform(raster.Pixels().begin(), raster.Pixels().end(), image.Pixels.begin(),
                 [](Rgb p) { return GreyOf(p.R, p.G, p.B); });
  return image;
}

SheetRaster RasterFromGrey(const GreyImage& image) {
  SheetRaster raster(image.Width, image.Height);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const std::uint8_t v = image.At(x, y);
      // A grey v goes on as black in the amount 255 - v, so 200 passes 55. White pixels lay
      // nothing.
      if (v != 255) raster.Lay(x, y, Rgb{0, 0, 0}, static_cast<std::uint8_t>(255 - v));
    }
  }
  return raster;
}

GreyImage Resampled(const GreyImage& image, double dotsPerInch) {
  const double scale = dotsPerInch / image.DotsPerInch;
  // Rounded to whole pixels, at least one: 40 by 60 at 180 dpi becomes 33 by 50 at 150 dpi.
  const int width = std::max(1, static_cast<int>(std::lround(image.Width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(image.Height * scale)));
  const std::vector<Tap> across = Taps(image.Width, width);
  const std::vector<Tap> down = Taps(image.Height, height);
  // Width and height are resized one after the other. This buffer already has the new width but
  // still the old height, and it stays unrounded so that rounding happens once, at the end.
  std::vector<double> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(image.Height));
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Tap& tap = across[static_cast<std::size_t>(x)];
      double sum = 0;
      for (std::size_t k = 0; k < tap.Weights.size(); ++k) {
        sum += tap.Weights[k] * image.At(tap.From + static_cast<int>(k), y);
      }
      rows[Index(x, y, width)] = sum;
    }
  }
  GreyImage out = Blank(width, height, dotsPerInch);
  for (int y = 0; y < height; ++y) {
    const Tap& tap = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      double sum = 0;
      for (std::size_t k = 0; k < tap.Weights.size(); ++k) {
        sum += tap.Weights[k] * rows[Index(x, tap.From + static_cast<int>(k), width)];
      }
      out.Pixels[Index(x, y, width)] = Clamped(sum);
    }
  }
  return out;
}

GreyImage Rotated(const GreyImage& image, double degrees) {
  const double angle = degrees * std::numbers::pi / 180;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // The box around the turned sheet, rounded up: 40 by 60 turned by 45 degrees needs 100 * 0.707 =
  // 70.7, so 71 each way.
  const int width = static_cast<int>(std::ceil(std::abs(image.Width * c) + std::abs(image.Height * s)));
  const int height = static_cast<int>(std::ceil(std::abs(image.Width * s) + std::abs(image.Height * c)));
  GreyImage out = Blank(width, height, image.DotsPerInch);
  const double inX = image.Width / 2.0;
  const double inY = image.Height / 2.0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // y grows downwards, so this turns clockwise as seen.
      const double dx = x + 0.5 - width / 2.0;
      const double dy = y + 0.5 - height / 2.0;
      // The turn is undone to find the source point. At 90 degrees c is 0 and s is 1, so a pixel
      // right of the centre reads from above the centre: the top edge goes to the right.
      out.Pixels[Index(x, y, width)] = Clamped(Sample(image, inX + dx * c + dy * s, inY - dx * s + dy * c));
    }
  }
  return out;
}

GreyImage UpsideDown(const GreyImage& image) {
  GreyImage out = image;
  // Reversing the row-by-row array flips rows and columns together: the first pixel becomes the
  // last. Nothing is interpolated, so doing it twice gives the image back.
  std::reverse(out.Pixels.begin(), out.Pixels.end());
  return out;
}

GreyImage Blurred(const GreyImage& image, double sigmaPixels) {
  // Three sigmas on each side hold nearly all of the bell: sigma 1.5 gives radius 5 and 11
  // weights. sigmaPixels must be above 0, as the weights divide by its square.
  const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigmaPixels)));
  std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
  double total = 0;
  for (int i = -radius; i <= radius; ++i) {
    total += kernel[static_cast<std::size_t>(i + radius)] = std::exp(-i * i / (2 * sigmaPixels * sigmaPixels));
  }
  // The cut-off tails and the sampling leave a sum other than 1, which would shift the lightness
  // of the whole image.
  for (double& k : kernel) k /= total;
  // Paper beyond the edges, as the scanner's lid is white.
  auto pass = [&](const std::vector<double>& in, bool across) {
    std::vector<double> out(in.size());
    for (int y = 0; y < image.Height; ++y) {
      for (int x = 0; x < image.Width; ++x) {
        double sum = 0;
        for (int i = -radius; i <= radius; ++i) {
          const int px = across ? x + i : x;
          const int py = across ? y : y + i;
          const bool inside = px >= 0 && py >= 0 && px < image.Width && py < image.Height;
          sum += kernel[static_cast<std::size_t>(i + radius)] * (inside ? in[Index(px, py, image.Width)] : 255.0);
        }
        out[Index(x, y, image.Width)] = sum;
      }
    }
    return out;
  };
  const std::vector<double> blurred = pass(pass(std::vector<double>(image.Pixels.begin(), image.Pixels.end()), true), false);
  GreyImage out = image;
  std::transform(blurred.begin(), blurred.end(), out.Pixels.begin(), Clamped);
  return out;
}

GreyImage WithNoise(const GreyImage& image, double sigma, std::uint32_t seed) {
  // The engine's output is fixed by the standard; the distributions' are
  // not, so the normal samples are made here (Box-Muller).
  std::mt19937 engine(seed);
  // The half keeps the result strictly between 0 and 1; a plain 0 would make the logarithm below
  // infinite.
  auto uniform = [&] { return (static_cast<double>(engine()) + 0.5) / 4294967296.0; };
  GreyImage out = image;
  for (std::uint8_t& p : out.Pixels) {
    const double normal = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
    // On white paper the upward half of the noise is clipped, so paper gets a little darker on
    // average.
    p = Clamped(p + sigma * normal);
  }
  return out;
}

GreyImage JpegRoundTrip(const GreyImage& image, int quality) {
  // Starting from null, libjpeg allocates the buffer itself. It is freed only at the end, because
  // the decompressor reads straight from it.
  unsigned char* encoded = nullptr;
  unsigned long encodedSize = 0;
  {
    jpeg_compress_struct info{};
    JpegFailure failure{};
    // The handler goes in before the compressor is created, so that errors during creation reach
    // it too.
    info.err = jpeg_std_error(&failure.Manager);
    failure.Manager.error_exit = JpegFailed;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded, &encodedSize);
    info.image_width = static_cast<JDIMENSION>(image.Width);
    info.image_height = static_cast<JDIMENSION>(image.Height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that is set before; the quality replaces a
    // default, so it comes after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      JSAMPROW row = const_cast<JSAMPROW>(&image.Pixels[Index(0, static_cast<int>(info.next_scanline), image.Width)]);
      jpeg_write_scanlines(&info, &row, 1);
    }
    // Completes the stream and settles the size that the decompressor is given.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
  }
  GreyImage out = Blank(image.Width, image.Height, image.DotsPerInch);
  jpeg_decompress_struct info{};
  JpegFailure failure{};
  info.err = jpeg_std_error(&failure.Manager);
  failure.Manager.error_exit = JpegFailed;
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, encoded, encodedSize);
  jpeg_read_header(&info, TRUE);
  // Reading the header picks an output colour space, so the choice of grey comes after it and
  // before decompression starts.
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.Pixels[Index(0, static_cast<int>(info.output_scanline), out.Width)];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(encoded);
  return out;
}

GreyImage WithLightGradient(const GreyImage& image, double farLight, double degrees) {
  const double angle = degrees * std::numbers::pi / 180;
  const double ux = std::cos(angle);
  const double uy = std::sin(angle);
  // Positions along the direction, from the sheet's first corner to its last.
  const double ends[] = {0, image.Width * ux, image.Height * uy, image.Width * ux + image.Height * uy};
  const double from = *std::min_element(std::begin(ends), std::end(ends));
  const double to = *std::max_element(std::begin(ends), std::end(ends));
  GreyImage out = image;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const double t = ((x + 0.5) * ux + (y + 0.5) * uy - from) / (to - from);
      std::uint8_t& p = out.Pixels[Index(x, y, image.Width)];
      // On a sheet 40 wide at 0 degrees with farLight 0.5, the last column has t = 39.5 / 40 =
      // 0.9875, and paper there becomes 255 * 0.506 = 129.
      p = Clamped(p * (1 - t * (1 - farLight)));
    }
  }
  return out;
}

GreyImage InPerspective(const GreyImage& image, const std::array<ImagePoint, 4>& corners) {
  // The homography from the picture back to the sheet: the 8 unknowns of
  //   sx = (a x + b y + c) / (g x + h y + 1), sy = (d x + e y + f) / (g x + h y + 1)
  // from the four corners, by elimination.
  const double w = image.Width;
  const double h = image.Height;
  // In the same order as `corners`, since the two are paired by index.
  const ImagePoint sheet[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  double m[8][9] = {};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[static_cast<std::size_t>(i)].X;
    const double y = corners[static_cast<std::size_t>(i)].Y;
    const double sx = sheet[i].X;
    const double sy = sheet[i].Y;
    // The equation for sx multiplied out: a x + b y + c - g x sx - h y sx = sx. The ninth column
    // is the right-hand side. No three corners may lie on one line, or the system has no single
    // solution.
    const double rowX[9] = {x, y, 1, 0, 0, 0, -x * sx, -y * sx, sx};
    const double rowY[9] = {0, 0, 0, x, y, 1, -x * sy, -y * sy, sy};
    std::copy(std::begin(rowX), std::end(rowX), m[2 * i]);
    std::copy(std::begin(rowY), std::end(rowY), m[2 * i + 1]);
  }
  for (int col = 0; col < 8; ++col) {
    // The largest entry is moved onto the diagonal. This is needed even in plain cases: a first
    // corner at (0, 0) puts a 0 there, and the division below would fail.
    int pivot = col;
    for (int r = col + 1; r < 8; ++r) {
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    }
    std::swap(m[col], m[pivot]);
    // Clears the column above and below the pivot, so no back substitution is needed: each unknown
    // is its right-hand side over its diagonal entry.
    for (int r = 0; r < 8; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int k = col; k < 9; ++k) m[r][k] -= f * m[col][k];
    }
  }
  double p[8];
  for (int i = 0; i < 8; ++i) p[i] = m[i][8] / m[i][i];
  // The picture begins at the origin whatever the corners are, so parts of the sheet at negative
  // positions are cut off.
  double maxX = 0;
  double maxY = 0;
  for (const ImagePoint& c : corners) {
    maxX = std::max(maxX, c.X);
    maxY = std::max(maxY, c.Y);
  }
  GreyImage out = Blank(static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY)), image.DotsPerInch);
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double d = p[6] * px + p[7] * py + 1;
      const double sx = (p[0] * px + p[1] * py + p[2]) / d;
      const double sy = (p[3] * px + p[4] * py + p[5]) / d;
      // Points that map outside the sheet come back from Sample as paper, which makes the
      // background.
      out.Pixels[Index(x, y, out.Width)] = Clamped(Sample(image, sx, sy));
    }
  }
  return out;
}

GreyImage Keystoned(const GreyImage& image, double degrees) {
  // A sheet 100 high at 10 degrees loses 17.6 pixels at each end of its top edge. The inset must
  // stay under half the width, or the top corners would cross.
  const double inset = image.Height * std::tan(degrees * std::numbers::pi / 180);
  const double w = image.Width;
  const double h = image.Height;
  return InPerspective(image, {ImagePoint{inset, 0}, ImagePoint{w - inset, 0}, ImagePoint{w, h}, ImagePoint{0, h}});
}

GreyImage Cropped(const GreyImage& image, int left, int top, int right, int bottom) {
  // Margins that meet or overlap give an empty image. Each margin must be 0 or more, as the copy
  // below starts at the left and top margins without a check.
  const int width = std::max(0, image.Width - left - right);
  const int height = std::max(0, image.Height - top - bottom);
  GreyImage out = Blank(width, height, image.DotsPerInch);
  for (int y = 0; y < height; ++y) {
    std::copy_n(image.Pixels.begin() + static_cast<std::ptrdiff_t>(Index(left, y + top, image.Width)), width,
                out.Pixels.begin() + static_cast<std::ptrdiff_t>(Index(0, y, width)));
  }
  return out;
}

GreyImage CutAbove(const GreyImage& image, int y) { return Cropped(image, 0, y, 0, 0); }

// Row y is the first to go: y = 10 on 60 rows cuts 50 and keeps rows 0 to 9.
GreyImage CutBelow(const GreyImage& image, int y) { return Cropped(image, 0, 0, 0, image.Height - y); }

}  // namespace marletcal
