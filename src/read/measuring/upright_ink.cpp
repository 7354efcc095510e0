#include "read/measuring/upright_ink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "read/measuring/nearest_int.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marletcal {
namespace {

struct Turn {
  double Cos;
  double Sin;
};

Turn TurnOf(double slope) {
  const double angle = std::atan(slope);
  return {std::cos(angle), std::sin(angle)};
}

#if defined(__SSE2__)
// Two neighbouring columns of a row turned at once: each lane the same
// operations in the same order as one column alone (the scalar loop below),
// so the same ink to the bit; the clamp's -0 becomes +0, which rounds alike.
void TurnPair(const GreyImage& image, const PaperLevel& paper, const double* alongX, const double* alongY,
              double rowX, double rowY, std::uint8_t* out) {
  const __m128d half = _mm_set1_pd(0.5);
  const __m128d one = _mm_set1_pd(1.0);
  const __m128d x = _mm_sub_pd(_mm_add_pd(_mm_loadu_pd(alongX), _mm_set1_pd(rowX)), half);
  const __m128d y = _mm_sub_pd(_mm_add_pd(_mm_loadu_pd(alongY), _mm_set1_pd(rowY)), half);
  const __m128i xi = _mm_cvttpd_epi32(x);
  const __m128i yi = _mm_cvttpd_epi32(y);
  const __m128d fx = _mm_sub_pd(x, _mm_cvtepi32_pd(xi));
  const __m128d fy = _mm_sub_pd(y, _mm_cvtepi32_pd(yi));
  const auto lane = [](__m128i v, int i) { return _mm_cvtsi128_si32(i == 0 ? v : _mm_srli_si128(v, 4)); };
  const auto topAt = [&](int i) {
    return &image.Pixels[static_cast<std::size_t>(lane(yi, i)) * static_cast<std::size_t>(image.Width) +
                         static_cast<std::size_t>(lane(xi, i))];
  };
  const std::uint8_t* top0 = topAt(0);
  const std::uint8_t* top1 = topAt(1);
  const std::size_t w = static_cast<std::size_t>(image.Width);
  const __m128d keepX = _mm_sub_pd(one, fx);
  const __m128d upper = _mm_add_pd(_mm_mul_pd(_mm_set_pd(top1[0], top0[0]), keepX), _mm_mul_pd(_mm_set_pd(top1[1], top0[1]), fx));
  const __m128d lower =
      _mm_add_pd(_mm_mul_pd(_mm_set_pd(top1[w], top0[w]), keepX), _mm_mul_pd(_mm_set_pd(top1[w + 1], top0[w + 1]), fx));
  const __m128d grey = _mm_add_pd(_mm_mul_pd(upper, _mm_sub_pd(one, fy)), _mm_mul_pd(lower, fy));
  const __m128i px = _mm_cvttpd_epi32(_mm_add_pd(x, half));
  const __m128i py = _mm_cvttpd_epi32(_mm_add_pd(y, half));
  const __m128d level = _mm_set_pd(paper.Level(lane(px, 1), lane(py, 1)), paper.Level(lane(px, 0), lane(py, 0)));
  const __m128d share =
      _mm_div_pd(_mm_sub_pd(level, grey), _mm_max_pd(level, _mm_set1_pd(paper.DeepShadow())));
  const __m128d ink = _mm_mul_pd(_mm_set1_pd(255.0), _mm_min_pd(_mm_max_pd(share, _mm_setzero_pd()), one));
  constexpr int Offset = NearestIntOffset;
  const __m128i rounded = _mm_sub_epi32(
      _mm_cvttpd_epi32(_mm_add_pd(_mm_add_pd(ink, half), _mm_set1_pd(Offset))), _mm_set1_epi32(Offset));
  out[0] = static_cast<std::uint8_t>(lane(rounded, 0));
  out[1] = static_cast<std::uint8_t>(lane(rounded, 1));
}
#endif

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
    int u = first;
#if defined(__SSE2__)
    for (; u + 2 <= end; u += 2) TurnPair(image, paper, &alongX[static_cast<std::size_t>(u)],
                                          &alongY[static_cast<std::size_t>(u)], dv * t.Sin, dv * t.Cos, &inkRow[u]);
#endif
    for (; u < end; ++u) {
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
