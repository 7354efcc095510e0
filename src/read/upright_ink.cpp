#include "read/upright_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "read/nearest_int.h"

namespace marletcal {
namespace {

struct Turn {
  double Cos;
  double Sin;
};

// The slope is a tangent: 0.1 is about 5.7 degrees, with Cos 0.995 and Sin 0.0995. Cos cannot be
// negative here, so only Sin needs abs in the canvas size.
Turn TurnOf(double slope) {
  const double angle = std::atan(slope);
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

ImagePoint UprightFrame::ToImage(double u, double v) const {
  const Turn t = TurnOf(Slope);
  const double du = u - UprightCentreX;
  const double dv = v - UprightCentreY;
  const double x = SourceCentreX + du * t.Cos + dv * t.Sin;
  const double y = SourceCentreY - du * t.Sin + dv * t.Cos;
  if (TurnedHeight > 0) return {y * Factor, (TurnedHeight - x) * Factor};
  return {x * Factor, y * Factor};
}

UprightInk TurnUpright(const GreyImage& image, const PaperLevel& paper, double slope, double factor) {
  const Turn t = TurnOf(slope);
  UprightInk out;
  out.Ink.Width = static_cast<int>(std::ceil(image.Width * t.Cos + image.Height * std::abs(t.Sin)));
  out.Ink.Height = static_cast<int>(std::ceil(image.Height * t.Cos + image.Width * std::abs(t.Sin)));
  out.Ink.Ink.assign(static_cast<std::size_t>(out.Ink.Width) * static_cast<std::size_t>(out.Ink.Height), 0);
  out.Frame = {.Slope = slope,
               .Factor = factor,
               .SourceCentreX = image.Width / 2.0,
               .SourceCentreY = image.Height / 2.0,
               .UprightCentreX = out.Ink.Width / 2.0,
               .UprightCentreY = out.Ink.Height / 2.0};
  const UprightFrame& f = out.Frame;
  // Each column's share of the source point, the same on every row (summed
  // in the same order as a point's whole sum, so the same to the bit).
  std::vector<double> alongX(static_cast<std::size_t>(out.Ink.Width));
  std::vector<double> alongY(static_cast<std::size_t>(out.Ink.Width));
  for (int u = 0; u < out.Ink.Width; ++u) {
    const double du = u - f.UprightCentreX;
    alongX[static_cast<std::size_t>(u)] = f.SourceCentreX + du * t.Cos;
    alongY[static_cast<std::size_t>(u)] = f.SourceCentreY - du * t.Sin;
  }
  const auto pointAt = [&](int u, double dv) {
    return ImagePoint{alongX[static_cast<std::size_t>(u)] + dv * t.Sin - 0.5,
                      alongY[static_cast<std::size_t>(u)] + dv * t.Cos - 0.5};
  };
  // Whether a point has the four pixels about it in the image (the floor of
  // a point left of or above it is below 0, else its truncation).
  const auto inside = [&](const ImagePoint& p) {
    return p.X >= 0 && p.Y >= 0 && static_cast<int>(p.X) + 1 < image.Width && static_cast<int>(p.Y) + 1 < image.Height;
  };
  for (int v = 0; v < out.Ink.Height; ++v) {
    const double dv = v - f.UprightCentreY;
    std::uint8_t* inkRow = &out.Ink.Ink[static_cast<std::size_t>(v) * static_cast<std::size_t>(out.Ink.Width)];
    // Along a row the point moves steadily in x and in y: the columns whose
    // point lies inside are one run, found from both ends.
    int first = 0;
    while (first < out.Ink.Width && !inside(pointAt(first, dv))) ++first;
    int end = out.Ink.Width;
    while (end > first && !inside(pointAt(end - 1, dv))) --end;
    for (int u = first; u < end; ++u) {
      const ImagePoint p = pointAt(u, dv);
      const int x0 = static_cast<int>(p.X);
      const int y0 = static_cast<int>(p.Y);
      const double fx = p.X - x0;
      const double fy = p.Y - y0;
      const std::uint8_t* top = &image.Pixels[static_cast<std::size_t>(y0) * static_cast<std::size_t>(image.Width) +
                                              static_cast<std::size_t>(x0)];
      const std::uint8_t* bottom = top + image.Width;
      const double grey = (top[0] * (1 - fx) + top[1] * fx) * (1 - fy) + (bottom[0] * (1 - fx) + bottom[1] * fx) * fy;
      // The paper at the nearest pixel, which lies in the image.
      const double ink =
          255.0 * paper.InkOfPixel(grey, static_cast<int>(p.X + 0.5), static_cast<int>(p.Y + 0.5));
      inkRow[u] = static_cast<std::uint8_t>(NearestInt(ink));
    }
  }
  return out;
}

}  // namespace marletcal
