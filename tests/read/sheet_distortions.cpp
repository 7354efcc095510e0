/*
 * Turns a grey image into a damaged copy of itself, leaving the input as it was. The geometric
 * changes work backwards: they visit every output pixel, find the point of the input it came from
 * and blend the pixels around that point, so no holes appear. Changes of light and ink scale
 * pixels of a copy, and fractional results are rounded and limited to 0 to 255. Coordinates are
 * continuous, with the centre of pixel (x, y) at (x + 0.5, y + 0.5), and rows are stored one after
 * another. Random parts draw from a seed passed in, and nothing is kept between calls.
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

#include "read/decoding/grey_pixels.h"

namespace marletcal {
namespace {

// Widened before multiplying, so a large image cannot overflow int. The coordinates must already
// be inside the image: a negative one would wrap to a huge index.
std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The limit comes before the narrowing cast, since 256 would otherwise wrap round to 0. Halves
// round away from zero: 254.5 gives 255.
std::uint8_t Clamped(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

GreyImage Blank(int width, int height, double dotsPerInch) {
  return GreyImage{.Width = width, .Height = height, .DotsPerInch = dotsPerInch,
                   .Pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255)};
}

// Bilinear lightness at a point of the image, paper outside it.
double Sample(const GreyImage& image, double x, double y) {
  // Moves from continuous coordinates to pixel centres: x = 3.5 gives pixel 3 alone (ax = 0), x =
  // 4.0 an even mix of pixels 3 and 4. It has to be floor, not a cast: x = 0.2 must give -1 with
  // ax = 0.7, a blend of outside paper and pixel 0.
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
  // The input sample that Weights[0] applies to; Weights[k] belongs to sample From + k. The
  // weights add up to 1, up to rounding, so flat areas keep their lightness.
  int From = 0;
  std::vector<double> Weights;
};

// Both sizes must be at least 1. Equal sizes take the interpolating branch with a = 0, which
// copies the samples unchanged.
std::vector<Tap> Taps(int inSize, int outSize) {
  std::vector<Tap> taps(static_cast<std::size_t>(outSize));
  const double scale = static_cast<double>(inSize) / outSize;
  for (int o = 0; o < outSize; ++o) {
    Tap& tap = taps[static_cast<std::size_t>(o)];
    // Shrinking 3 samples to 2 has scale 1.5: output 0 covers 0 to 1.5 and weighs samples 0 and 1
    // by 2/3 and 1/3, output 1 starts at sample 1 with 1/3 and 2/3.
    if (scale > 1) {
      const double begin = o * scale;
      const double end = begin + scale;
      tap.From = static_cast<int>(std::floor(begin));
      // The test against inSize matters at the last output, where rounding may put `end` just past
      // the input.
      for (int i = tap.From; i < end && i < inSize; ++i) {
        const double cover = std::min<double>(end, i + 1) - std::max<double>(begin, i);
        tap.Weights.push_back(cover / scale);
      }
    } else {
      // The output sample's centre in input samples. Growing 2 to 4, output 1 lies at 0.25 and
      // weighs the two samples 0.75 and 0.25.
      const double centre = (o + 0.5) * scale - 0.5;
      const int left = static_cast<int>(std::floor(centre));
      const double a = centre - left;
      tap.From = std::clamp(left, 0, inSize - 1);
      const int right = std::clamp(left + 1, 0, inSize - 1);
      // Beyond the first or last centre both neighbours are the same sample. A single weight keeps
      // From + k inside the input there.
      if (right == tap.From) {
        tap.Weights = {1.0};
      } else {
        tap.Weights = {1 - a, a};
      }
    }
  }
  return taps;
}

// The homography from a picture back to a sheet of `width` x `height`
// whose corners (top left, top right, bottom right, bottom left) it shows at
// `corners`: the 8 unknowns of
//   sx = (a x + b y + c) / (g x + h y + 1), sy = (d x + e y + f) / (g x + h y + 1)
// from the four corners, by elimination.
struct Homography {
  // The unknowns a to h, in that order.
  std::array<double, 8> P{};
  // Both coordinates share one divisor that changes across the picture; this is what makes equal
  // steps in the picture cover unequal lengths of the sheet.
  ImagePoint operator()(ImagePoint q) const {
    const double d = P[6] * q.X + P[7] * q.Y + 1;
    return {(P[0] * q.X + P[1] * q.Y + P[2]) / d, (P[3] * q.X + P[4] * q.Y + P[5]) / d};
  }
};

// Multiplying out the divisor makes each corner give two linear equations, eight in all for the
// eight unknowns. No three corners may lie on one line, or the system has no single solution.
Homography PictureToSheet(const std::array<ImagePoint, 4>& corners, double w, double h) {
  // In the same order as `corners`; pairing them differently would mirror or twist the sheet.
  const ImagePoint sheet[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  double m[8][9] = {};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[static_cast<std::size_t>(i)].X;
    const double y = corners[static_cast<std::size_t>(i)].Y;
    const double sx = sheet[i].X;
    const double sy = sheet[i].Y;
    // a x + b y + c - g x sx - h y sx = sx, with the right-hand side in the ninth column; rowY is
    // the same for sy.
    const double rowX[9] = {x, y, 1, 0, 0, 0, -x * sx, -y * sx, sx};
    const double rowY[9] = {0, 0, 0, x, y, 1, -x * sy, -y * sy, sy};
    std::copy(std::begin(rowX), std::end(rowX), m[2 * i]);
    std::copy(std::begin(rowY), std::end(rowY), m[2 * i + 1]);
  }
  for (int col = 0; col < 8; ++col) {
    // Taking the largest entry is needed for more than accuracy: a corner at (0, 0) gives rows
    // that start with zeros, and dividing by such an entry would fail.
    int pivot = col;
    for (int r = col + 1; r < 8; ++r) {
      if (std::abs(m[r][col]) > std::abs(m[pivot][col])) pivot = r;
    }
    std::swap(m[col], m[pivot]);
    // Clears the column above the pivot as well as below it, so only the diagonal is left and each
    // unknown is one division at the end.
    for (int r = 0; r < 8; ++r) {
      if (r == col) continue;
      const double f = m[r][col] / m[col][col];
      for (int k = col; k < 9; ++k) m[r][k] -= f * m[col][k];
    }
  }
  Homography out;
  for (std::size_t i = 0; i < 8; ++i) out.P[i] = m[i][8] / m[i][i];
  return out;
}

// A repeatable value in [0, 1) for a pixel of a seeded texture.
double Hashed(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic, so the products wrap in a defined way. The value depends on nothing but
  // position and seed, whatever order the pixels are visited in.
  std::uint32_t v = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ seed * 0xC2B2AE3Du;
  v ^= v >> 15;
  v *= 0x2C1B3C6Du;
  v ^= v >> 12;
  v *= 0x297A2D39u;
  v ^= v >> 15;
  // Divides a 32-bit value by 2 to the 32nd, so even the largest stays below 1.
  return v / 4294967296.0;
}

// Grain runs from -0.5 to 0.5, so the brown desk stays within about 89 to 135, the grey one within
// 134 to 166, and the two dark grounds below 50.
double GroundAt(Ground ground, int x, int y, std::uint32_t seed) {
  const double grain = Hashed(x, y, seed) - 0.5;
  switch (ground) {
    case Ground::White: return 255;
    case Ground::BrownDesk:
      // Bands about 140 rows apart (2 pi / 0.045). The inner sine shifts them slowly up and down
      // along x, by up to 2.5 / 0.045, some 56 rows, and the seed sets where that wave starts.
      return 112 + 18 * std::sin(0.045 * y + 2.5 * std::sin(0.006 * x + seed)) + 10 * grain;
    case Ground::GreyDesk: return 150 + 10 * std::sin(0.013 * x + seed) * std::sin(0.017 * y) + 12 * grain;
    case Ground::DarkLid: return 45 + 6 * grain;
    case Ground::ScannerBed: return 18 + 6 * grain;
  }
  return 255;
}

// Where a pixel's centre lies across the line from `from` to `to`, in
// pixels: positive on its right as the picture is seen.
struct LineAcross {
  // The line's start in pixels and its direction as a unit vector.
  double Ax, Ay, Ux, Uy;
  // The shares are scaled to pixels before the direction is normalised, so distances are true on
  // pictures that are not square. The two points must differ, as the direction is divided by the
  // line's length.
  LineAcross(const GreyImage& image, PicturePoint from, PicturePoint to)
      : Ax(from.X * image.Width), Ay(from.Y * image.Height) {
    const double dx = (to.X - from.X) * image.Width;
    const double dy = (to.Y - from.Y) * image.Height;
    const double length = std::hypot(dx, dy);
    Ux = dx / length;
    Uy = dy / length;
  }
  // The cross product of the direction with the vector from the start. For a line straight down at
  // x = 50, pixel 20 gives 50 - 20.5 = 29.5: the picture's left half is on the right of someone
  // looking down the line.
  double operator()(int x, int y) const { return Ux * (y + 0.5 - Ay) - Uy * (x + 0.5 - Ax); }
};

struct JpegFailure {
  // libjpeg keeps a pointer to this, so it has to live as long as the compressor or decompressor
  // that uses it.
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
  std::transform(raster.Pixels().begin(), raster.Pixels().end(), image.Pixels.begin(),
                 [](Rgb p) { return GreyOf(p.R, p.G, p.B); });
  return image;
}

SheetRaster RasterFromGrey(const GreyImage& image) {
  SheetRaster raster(image.Width, image.Height);
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const std::uint8_t v = image.At(x, y);
      // Paper lays nothing; any other grey becomes black of the missing strength, so 200 lays 55.
      if (v != 255) raster.Lay(x, y, Rgb{0, 0, 0}, static_cast<std::uint8_t>(255 - v));
    }
  }
  return raster;
}

GreyImage Resampled(const GreyImage& image, double dotsPerInch) {
  const double scale = dotsPerInch / image.DotsPerInch;
  // At least one pixel, however small the scale. Taps works from the rounded size, so 40 pixels
  // going from 180 to 150 dpi become 33 that still span the whole width.
  const int width = std::max(1, static_cast<int>(std::lround(image.Width * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(image.Height * scale)));
  const std::vector<Tap> across = Taps(image.Width, width);
  const std::vector<Tap> down = Taps(image.Height, height);
  // Resized across but not yet down: new width, old height. Kept as doubles so that rounding
  // happens once, after the second pass.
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
  // The box around the turned sheet, rounded up. At right angles the computed cosine is not
  // exactly zero, so a row or column may be added; QuarterTurned has exact sizes.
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
      // Turns the offset from the centre back to the sheet. At 90 degrees a pixel right of the
      // centre (dx > 0) reads from above the sheet's centre, so the top edge ends up on the right.
      out.Pixels[Index(x, y, width)] = Clamped(Sample(image, inX + dx * c + dy * s, inY - dx * s + dy * c));
    }
  }
  return out;
}

GreyImage UpsideDown(const GreyImage& image) {
  GreyImage out = image;
  // Reversing the row-by-row list flips rows and columns together: pixel (x, y) goes to (Width - 1
  // - x, Height - 1 - y).
  std::reverse(out.Pixels.begin(), out.Pixels.end());
  return out;
}

GreyImage Blurred(const GreyImage& image, double sigmaPixels) {
  // Three sigmas on either side hold nearly all of the bell curve; a sigma of 1.5 gives radius 5
  // and 11 weights. sigmaPixels must be above zero, as the exponent divides by its square.
  const int radius = std::max(1, static_cast<int>(std::ceil(3 * sigmaPixels)));
  std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
  double total = 0;
  for (int i = -radius; i <= radius; ++i) {
    total += kernel[static_cast<std::size_t>(i + radius)] = std::exp(-i * i / (2 * sigmaPixels * sigmaPixels));
  }
  // Makes up for the cut-off tails, so an even area keeps its grey.
  for (double& k : kernel) k /= total;
  // Paper beyond the edges, as the scanner's lid is white.
  auto pass = [&](const std::vector<double>& in, bool across) {
    // A separate output, because the neighbours still to come need the values from before this
    // pass.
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
  // A Gaussian in two dimensions splits into one pass across and one down, which costs far less
  // than a full square of weights. Rounding waits until both are done.
  const std::vector<double> blurred = pass(pass(std::vector<double>(image.Pixels.begin(), image.Pixels.end()), true), false);
  GreyImage out = image;
  std::transform(blurred.begin(), blurred.end(), out.Pixels.begin(), Clamped);
  return out;
}

GreyImage WithNoise(const GreyImage& image, double sigma, std::uint32_t seed) {
  // The engine's output is fixed by the standard; the distributions' are
  // not, so the normal samples are made here (Box-Muller).
  std::mt19937 engine(seed);
  // The added half keeps the result above 0, where the logarithm below would be infinite.
  auto uniform = [&] { return (static_cast<double>(engine()) + 0.5) / 4294967296.0; };
  GreyImage out = image;
  for (std::uint8_t& p : out.Pixels) {
    const double normal = std::sqrt(-2 * std::log(uniform())) * std::cos(2 * std::numbers::pi * uniform());
    // Clipping makes the noise one-sided at the ends: white paper can only darken and solid black
    // only lighten.
    p = Clamped(p + sigma * normal);
  }
  return out;
}

GreyImage JpegRoundTrip(const GreyImage& image, int quality) {
  // Null with size 0 makes libjpeg allocate the buffer and enlarge it as needed; it then belongs
  // to this function, which frees it at the end.
  unsigned char* encoded = nullptr;
  unsigned long encodedSize = 0;
  {
    jpeg_compress_struct info{};
    JpegFailure failure{};
    // Set before the compressor is created, since creating it can already report errors this way.
    info.err = jpeg_std_error(&failure.Manager);
    // libjpeg relies on error_exit not returning, which JpegFailed guarantees by aborting.
    failure.Manager.error_exit = JpegFailed;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &encoded, &encodedSize);
    info.image_width = static_cast<JDIMENSION>(image.Width);
    info.image_height = static_cast<JDIMENSION>(image.Height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // Reads in_color_space to choose its settings, so the colour space must be set first; the
    // quality follows because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      // The library's row type is not const, but compressing only reads the row. next_scanline is
      // moved on by the write call.
      JSAMPROW row = const_cast<JSAMPROW>(&image.Pixels[Index(0, static_cast<int>(info.next_scanline), image.Width)]);
      jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out what is still buffered and stores the final address and size in `encoded` and
    // `encodedSize`, so decoding cannot start earlier. Destroying the compressor leaves the buffer
    // alone.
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
  // Has to come after the header, which resets it to a default, and before decompression starts.
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.Pixels[Index(0, static_cast<int>(info.output_scanline), out.Width)];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  // Only now: the decompressor reads straight from this buffer.
  std::free(encoded);
  return out;
}

GreyImage WithLightGradient(const GreyImage& image, double farLight, double degrees) {
  const double angle = degrees * std::numbers::pi / 180;
  const double ux = std::cos(angle);
  const double uy = std::sin(angle);
  // Positions along the direction, from the sheet's first corner to its last.
  const double ends[] = {0, image.Width * ux, image.Height * uy, image.Width * ux + image.Height * uy};
  // Taking the extremes of all four corners makes any direction work. At 180 degrees the positions
  // run from -Width to 0, and the light is full at the right edge.
  const double from = *std::min_element(std::begin(ends), std::end(ends));
  const double to = *std::max_element(std::begin(ends), std::end(ends));
  GreyImage out = image;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // From 0 to 1 along the light. With 40 columns, degrees 0 and farLight 0.5, column 39 has t
      // = 39.5 / 40 = 0.9875, which takes 255 to 129.
      const double t = ((x + 0.5) * ux + (y + 0.5) * uy - from) / (to - from);
      std::uint8_t& p = out.Pixels[Index(x, y, image.Width)];
      p = Clamped(p * (1 - t * (1 - farLight)));
    }
  }
  return out;
}

GreyImage InPerspective(const GreyImage& image, const std::array<ImagePoint, 4>& corners) {
  const Homography toSheet = PictureToSheet(corners, image.Width, image.Height);
  // The picture starts at (0, 0) and reaches the furthest corner, so any part of the sheet at
  // negative coordinates is cut off.
  double maxX = 0;
  double maxY = 0;
  for (const ImagePoint& c : corners) {
    maxX = std::max(maxX, c.X);
    maxY = std::max(maxY, c.Y);
  }
  GreyImage out = Blank(static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY)), image.DotsPerInch);
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      const ImagePoint s = toSheet(ImagePoint{x + 0.5, y + 0.5});
      out.Pixels[Index(x, y, out.Width)] = Clamped(Sample(image, s.X, s.Y));
    }
  }
  return out;
}

GreyImage Keystoned(const GreyImage& image, double degrees) {
  // A sheet 100 high at 10 degrees loses 17.6 pixels at each end of its top edge. Twice the inset
  // must stay below the width, or the top corners would cross.
  const double inset = image.Height * std::tan(degrees * std::numbers::pi / 180);
  const double w = image.Width;
  const double h = image.Height;
  return InPerspective(image, {ImagePoint{inset, 0}, ImagePoint{w - inset, 0}, ImagePoint{w, h}, ImagePoint{0, h}});
}

GreyImage Cropped(const GreyImage& image, int left, int top, int right, int bottom) {
  // Margins that meet or overlap leave an empty image. They must not be negative, since the copy
  // below would then read outside the rows.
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

// `y` is the number of rows kept and must lie between 0 and the height: 60 rows cut at 10 lose the
// last 50.
GreyImage CutBelow(const GreyImage& image, int y) { return Cropped(image, 0, 0, 0, image.Height - y); }


GreyImage QuarterTurned(const GreyImage& image, int quarters) {
  // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
  // again: -1 becomes 3.
  const int turns = ((quarters % 4) + 4) % 4;
  if (turns == 0) return image;
  if (turns == 2) return UpsideDown(image);
  GreyImage out = Blank(image.Height, image.Width, image.DotsPerInch);
  for (int y = 0; y < out.Height; ++y) {
    for (int x = 0; x < out.Width; ++x) {
      // One turn puts the sheet's top left pixel at the top right (x = Height - 1, y = 0), three
      // turns at the bottom left. Pixels are moved, never blended.
      out.Pixels[Index(x, y, out.Width)] =
          turns == 1 ? image.At(y, image.Height - 1 - x) : image.At(image.Width - 1 - y, x);
    }
  }
  return out;
}

GreyImage ScannerGrey(const SheetRaster& raster, double dotsPerInch) {
  GreyImage image = Blank(raster.Width(), raster.Height(), dotsPerInch);
  // The weights add up to 256, so the shift by 8 divides by their sum and 128 rounds to the
  // nearest: white stays 255, pure green gives 182.
  std::transform(raster.Pixels().begin(), raster.Pixels().end(), image.Pixels.begin(), [](Rgb p) {
    return static_cast<std::uint8_t>((54u * p.R + 183u * p.G + 19u * p.B + 128u) >> 8);
  });
  return image;
}

GreyImage LineArt(const GreyImage& image, std::uint8_t threshold) {
  GreyImage out = image;
  // A pixel equal to the threshold turns white, so a threshold of 0 leaves no black at all.
  for (std::uint8_t& p : out.Pixels) p = p < threshold ? 0 : 255;
  return out;
}

std::array<ImagePoint, 4> RandomCornerShifts(double limit, std::uint32_t seed) {
  std::mt19937 engine(seed);
  // Spreads the draw evenly from -limit up to, but not including, limit.
  auto shift = [&] { return limit * (2 * (static_cast<double>(engine()) / 4294967296.0) - 1); };
  std::array<ImagePoint, 4> shifts{};
  for (ImagePoint& s : shifts) {
    // Separate statements fix the order of the draws, so a seed gives the same corners each time.
    s.X = shift();
    s.Y = shift();
  }
  return shifts;
}

GreyImage Photographed(const GreyImage& sheet, const PhotoView& view) {
  const double w = sheet.Width;
  const double h = sheet.Height;
  const ImagePoint sheetCorners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  const double angle = view.Degrees * std::numbers::pi / 180;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  std::array<ImagePoint, 4> corners{};
  for (std::size_t i = 0; i < 4; ++i) {
    // Shifted by its share, then measured from the sheet's centre, so that scaling and turning
    // both happen about that point.
    const double x = (sheetCorners[i].X + view.CornerShift[i].X * w - w / 2) * view.Scale;
    const double y = (sheetCorners[i].Y + view.CornerShift[i].Y * h - h / 2) * view.Scale;
    corners[i] = {c * x - s * y, s * x + c * y};
  }
  double minX = corners[0].X, maxX = minX, minY = corners[0].Y, maxY = minY, area = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const ImagePoint& p = corners[i];
    const ImagePoint& q = corners[(i + 1) % 4];
    minX = std::min(minX, p.X);
    maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
    // The shoelace sum: the signed area of the moved outline, whose sign is dropped below.
    area += (p.X * q.Y - q.X * p.Y) / 2;
  }
  // The picture grows around the sheet to the share asked for, the sheet
  // somewhere near its middle; a pincushion lens needs room for the corners
  // it pushes outwards.
  const double boxWidth = maxX - minX;
  const double boxHeight = maxY - minY;
  // Growing both sides by g divides the sheet's share by g squared, hence the root. An unmoved 200
  // x 300 sheet at share 0.4 grows by 1.58 to 317 x 475. The floor of 1 keeps the corners in the
  // picture when the box alone already gives a smaller share. SheetShare must be above zero.
  const double grow = std::max(1.0, std::sqrt(std::abs(area) / (view.SheetShare * boxWidth * boxHeight))) *
                      (1 + std::max(0.0, view.Lens));
  const int width = static_cast<int>(std::ceil(boxWidth * grow));
  const int height = static_cast<int>(std::ceil(boxHeight * grow));
  std::mt19937 engine(view.Seed);
  // Puts 30 to 70 percent of the free room before the sheet, so it is never pushed against one
  // side when there is room.
  auto place = [&](double free) { return free * (0.3 + 0.4 * (static_cast<double>(engine()) / 4294967296.0)); };
  const double left = place(width - boxWidth) - minX;
  const double top = place(height - boxHeight) - minY;
  for (ImagePoint& p : corners) p = {p.X + left, p.Y + top};
  // Solved only after the corners have their final place in the picture.
  const Homography toSheet = PictureToSheet(corners, w, h);

  GreyImage out = Blank(width, height, sheet.DotsPerInch * view.Scale);
  const double cx = width / 2.0;
  const double cy = height / 2.0;
  // The squared distance from centre to corner, so that the lens moves a picture corner by exactly
  // its share.
  const double reach2 = cx * cx + cy * cy;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = x + 0.5 - cx;
      const double dy = y + 0.5 - cy;
      // Works backwards as well: with a lens of 0.03 a corner pixel reads the point 97 percent of
      // the way out, so what lay there appears pushed outwards.
      const double bend = 1 - view.Lens * (dx * dx + dy * dy) / reach2;
      const ImagePoint at = toSheet(ImagePoint{cx + dx * bend, cy + dy * bend});
      // Decided here because Sample would return white paper, not the ground, for points off the
      // sheet.
      const bool onSheet = at.X >= 0 && at.Y >= 0 && at.X < w && at.Y < h;
      out.Pixels[Index(x, y, width)] =
          Clamped(onSheet ? Sample(sheet, at.X, at.Y) : GroundAt(view.Around, x, y, view.Seed));
    }
  }
  return out;
}

GreyImage WithShadow(const GreyImage& image, PicturePoint from, PicturePoint to, double light, double edgePixels) {
  const LineAcross across(image, from, to);
  // At least one pixel, which also keeps the division below from being by zero.
  const double edge = std::max(edgePixels, 1.0);
  GreyImage out = image;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // The ramp is centred on the line: with an edge of 4 it is 0 at -2, a half on the line and 1
      // at +2.
      const double t = std::clamp(across(x, y) / edge + 0.5, 0.0, 1.0);
      std::uint8_t& p = out.Pixels[Index(x, y, image.Width)];
      p = Clamped(p * (1 - t * (1 - light)));
    }
  }
  return out;
}

GreyImage WithCrease(const GreyImage& image, PicturePoint from, PicturePoint to, double depth, double widthPixels) {
  const LineAcross across(image, from, to);
  const double sigma = std::max(widthPixels / 2, 0.5);
  GreyImage out = image;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const double d = across(x, y);
      // At this distance both curves have faded to nothing visible, so the rest of the picture
      // keeps its exact values.
      if (std::abs(d) > 4 * widthPixels + 4) continue;
      const double dark = depth * std::exp(-d * d / (2 * sigma * sigma));
      // A fainter bright ridge, at most 8 percent, one crease width to the left of the line.
      const double lit = 0.08 * std::exp(-(d + widthPixels) * (d + widthPixels) / (2 * sigma * sigma));
      std::uint8_t& p = out.Pixels[Index(x, y, image.Width)];
      p = Clamped(p * (1 - dark) * (1 + lit));
    }
  }
  return out;
}

GreyImage WithHand(const GreyImage& image, PicturePoint palm, PicturePoint reach, double size) {
  const double px = palm.X * image.Width;
  const double py = palm.Y * image.Height;
  const double radius = size * std::min(image.Width, image.Height) / 2;
  // Taken in pixels, not shares, so the fingers point at `reach` on a picture that is not square.
  const double toward = std::atan2((reach.Y - palm.Y) * image.Height, (reach.X - palm.X) * image.Width);
  struct Finger {
    double Ex, Ey;
  };
  std::vector<Finger> fingers;
  // Angles in radians either side of that direction, one for each finger.
  for (const double spread : {-0.55, -0.2, 0.15, 0.5}) {
    fingers.push_back({px + 1.9 * radius * std::cos(toward + spread), py + 1.9 * radius * std::sin(toward + spread)});
  }
  const double fingerHalfWidth = 0.17 * radius;
  const double shadow = 0.15 * radius;
  // The distance outside the hand (negative inside), in pixels.
  auto outside = [&](double x, double y) {
    double d = std::hypot(x - px, y - py) - radius;
    for (const Finger& f : fingers) {
      const double vx = f.Ex - px;
      const double vy = f.Ey - py;
      // The nearest point on the finger's middle line, held between palm centre and tip, which
      // gives the finger a round end. The smallest distance over palm and fingers joins them into
      // one shape.
      const double t = std::clamp(((x - px) * vx + (y - py) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
      d = std::min(d, std::hypot(x - px - t * vx, y - py - t * vy) - fingerHalfWidth);
    }
    return d;
  };
  GreyImage out = image;
  // Fingertips end at 1.9 + 0.17 = 2.07 radii and the shadow adds 0.15; this box is 2.35 radii
  // each way, and pixels outside it are left as they are.
  const int reachPixels = static_cast<int>(2.2 * radius + shadow);
  for (int y = std::max(0, static_cast<int>(py) - reachPixels); y < std::min(image.Height, static_cast<int>(py) + reachPixels); ++y) {
    for (int x = std::max(0, static_cast<int>(px) - reachPixels); x < std::min(image.Width, static_cast<int>(px) + reachPixels); ++x) {
      const double d = outside(x + 0.5, y + 0.5);
      std::uint8_t& p = out.Pixels[Index(x, y, image.Width)];
      if (d < 0) {
        // The hand hides the print: its grey is 150 at the outline and rises to 195 at 0.3 radii
        // inside.
        p = Clamped(150 + 45 * std::min(1.0, -d / (0.3 * radius)));
      } else if (d < shadow) {
        // Darkens what is there to 60 percent at the outline, fading to nothing at the shadow's
        // outer edge.
        p = Clamped(p * (0.6 + 0.4 * d / shadow));
      }
    }
  }
  return out;
}

GreyImage WithShowThrough(const GreyImage& image, const GreyImage& otherSide, double strength) {
  GreyImage mirrored = Blank(image.Width, image.Height, image.DotsPerInch);
  for (int y = 0; y < image.Height; ++y) {
    // Picks the nearest lower row in proportion, so the two sides may differ in size or
    // resolution.
    const int sy = std::min(otherSide.Height - 1, static_cast<int>(static_cast<long>(y) * otherSide.Height / image.Height));
    for (int x = 0; x < image.Width; ++x) {
      const int sx = std::min(otherSide.Width - 1, static_cast<int>(static_cast<long>(x) * otherSide.Width / image.Width));
      mirrored.Pixels[Index(image.Width - 1 - x, y, image.Width)] = otherSide.At(sx, sy);
    }
  }
  const GreyImage through = Blurred(mirrored, 2);
  GreyImage out = image;
  for (std::size_t i = 0; i < out.Pixels.size(); ++i) {
    // Black behind white paper at strength 0.2 gives 255 * 0.8 = 204; white behind changes
    // nothing, and print on this side stays at least as dark as it was.
    out.Pixels[i] = Clamped(out.Pixels[i] * (1 - strength * (255 - through.Pixels[i]) / 255.0));
  }
  return out;
}

}  // namespace marletcal
