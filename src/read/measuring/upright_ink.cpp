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
// Each lane of the doubles the same operations in the same order as one
// column alone (the scalar loop below), so the same ink to the bit.
struct PairPoint {
  __m128d X;  // the source point less half a pixel, of two columns
  __m128d Y;
};

PairPoint PointsOf(const double* alongX, const double* alongY, double rowX, double rowY) {
  const __m128d half = _mm_set1_pd(0.5);
  return {_mm_sub_pd(_mm_add_pd(_mm_loadu_pd(alongX), _mm_set1_pd(rowX)), half),
          _mm_sub_pd(_mm_add_pd(_mm_loadu_pd(alongY), _mm_set1_pd(rowY)), half)};
}

// The bilinear grey of two columns from their four pixels each and their
// points' fractions past the top left ones.
__m128d GreyOf(__m128d fx, __m128d fy, __m128d topLeft, __m128d topRight, __m128d bottomLeft,
               __m128d bottomRight) {
  const __m128d one = _mm_set1_pd(1.0);
  const __m128d keepX = _mm_sub_pd(one, fx);
  const __m128d upper = _mm_add_pd(_mm_mul_pd(topLeft, keepX), _mm_mul_pd(topRight, fx));
  const __m128d lower = _mm_add_pd(_mm_mul_pd(bottomLeft, keepX), _mm_mul_pd(bottomRight, fx));
  return _mm_add_pd(_mm_mul_pd(upper, _mm_sub_pd(one, fy)), _mm_mul_pd(lower, fy));
}

// A point's fraction past its truncation.
__m128d FractionOf(__m128d v) { return _mm_sub_pd(v, _mm_cvtepi32_pd(_mm_cvttpd_epi32(v))); }

// Two columns' ink as NearestInt rounds it, in the two low lanes, before the
// clamp to 0..255 that packing them into bytes does: the share is never
// above 1 (a grey is never below 0), and a share below 0 rounds to 0 or less.
__m128i InkOf(__m128d grey, __m128d level, double deepShadow) {
  const __m128d half = _mm_set1_pd(0.5);
  const __m128d share = _mm_div_pd(_mm_sub_pd(level, grey), _mm_max_pd(level, _mm_set1_pd(deepShadow)));
  const __m128d ink = _mm_mul_pd(_mm_set1_pd(255.0), share);
  constexpr int Offset = NearestIntOffset;
  return _mm_sub_epi32(_mm_cvttpd_epi32(_mm_add_pd(_mm_add_pd(ink, half), _mm_set1_pd(Offset))),
                       _mm_set1_epi32(Offset));
}

// Two pairs' ink (unclamped, in their low lanes) as four bytes, clamped.
__m128i BytesOf(__m128i pair0, __m128i pair1) {
  const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(pair0, pair1), _mm_setzero_si128());
  return _mm_packus_epi16(words, words);
}

int Lane(__m128i v, int i) { return _mm_cvtsi128_si32(i == 0 ? v : _mm_srli_si128(v, 4)); }

// Two neighbouring columns of a row turned at once, each pixel fetched alone.
// The point comes in registers, not through memory.
void TurnPair(const GreyImage& image, const PaperLevel& paper, __m128d x, __m128d y, std::uint8_t* out) {
  const __m128i xi = _mm_cvttpd_epi32(x);
  const __m128i yi = _mm_cvttpd_epi32(y);
  const auto topAt = [&](int i) {
    return &image.Pixels[static_cast<std::size_t>(Lane(yi, i)) * static_cast<std::size_t>(image.Width) +
                         static_cast<std::size_t>(Lane(xi, i))];
  };
  const std::uint8_t* top0 = topAt(0);
  const std::uint8_t* top1 = topAt(1);
  const std::size_t w = static_cast<std::size_t>(image.Width);
  const __m128d grey = GreyOf(FractionOf(x), FractionOf(y), _mm_set_pd(top1[0], top0[0]), _mm_set_pd(top1[1], top0[1]),
                              _mm_set_pd(top1[w], top0[w]), _mm_set_pd(top1[w + 1], top0[w + 1]));
  const __m128d half = _mm_set1_pd(0.5);
  const __m128i px = _mm_cvttpd_epi32(_mm_add_pd(x, half));
  const __m128i py = _mm_cvttpd_epi32(_mm_add_pd(y, half));
  const __m128d level = _mm_set_pd(paper.Level(Lane(px, 1), Lane(py, 1)), paper.Level(Lane(px, 0), Lane(py, 0)));
  const int bytes = _mm_cvtsi128_si32(BytesOf(InkOf(grey, level, paper.DeepShadow()), _mm_setzero_si128()));
  out[0] = static_cast<std::uint8_t>(bytes);
  out[1] = static_cast<std::uint8_t>(bytes >> 8);
}

constexpr int RunColumns = 8;
// Runs pay when most of them lie on one row or two: a slope that moves the
// point down a row along a run puts none on fewer than three.
constexpr double MostRunRows = 1;

// Eight bytes (the low half) as four pairs of doubles.
void PairsOfBytes(__m128i bytes, __m128d* pairs) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i words = _mm_unpacklo_epi8(bytes, zero);
  const __m128i low = _mm_unpacklo_epi16(words, zero);
  const __m128i high = _mm_unpackhi_epi16(words, zero);
  pairs[0] = _mm_cvtepi32_pd(low);
  pairs[1] = _mm_cvtepi32_pd(_mm_srli_si128(low, 8));
  pairs[2] = _mm_cvtepi32_pd(high);
  pairs[3] = _mm_cvtepi32_pd(_mm_srli_si128(high, 8));
}

// Four columns' truncations from two pairs'.
__m128i FourOf(__m128d pair0, __m128d pair1) {
  return _mm_unpacklo_epi64(_mm_cvttpd_epi32(pair0), _mm_cvttpd_epi32(pair1));
}

// Whether eight columns' truncations are the first's and the next seven.
bool StepAlong(const __m128i* truncated) {
  const int first = _mm_cvtsi128_si32(truncated[0]);
  const __m128i off =
      _mm_or_si128(_mm_sub_epi32(truncated[0], _mm_add_epi32(_mm_set1_epi32(first), _mm_set_epi32(3, 2, 1, 0))),
                   _mm_sub_epi32(truncated[1], _mm_add_epi32(_mm_set1_epi32(first), _mm_set_epi32(7, 6, 5, 4))));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(off, _mm_setzero_si128())) == 0xffff;
}

__m128i Load8(const std::uint8_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); }

// How far the float ink can lie from the doubles', at most, against paper
// no darker than `deepShadow`: the grey's dozen roundings (its fractions'
// among them) move it by 12 x 2^-24 of 255, which the ink takes times 255 /
// level, and the ink's own three by 2^-24 of 255 each: under 0.055 / level
// + 2^-16. Taken about twice, the doubles' error and NearestInt's far within.
double FloatInkError(double deepShadow) { return 0.1 / deepShadow + 1e-4; }

// Four lanes of floats from two pairs of doubles.
__m128 FloatsOf(__m128d pair0, __m128d pair1) { return _mm_movelh_ps(_mm_cvtpd_ps(pair0), _mm_cvtpd_ps(pair1)); }

// Eight bytes (the low half) as two fours of floats.
void FloatsOfBytes(__m128i bytes, __m128* fours) {
  const __m128i words = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
  fours[0] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(words, _mm_setzero_si128()));
  fours[1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(words, _mm_setzero_si128()));
}

// The bytes of a run's pixels: its columns' top left and top right pixels,
// the bottom ones, and the paper's level at the nearest.
struct RunBytes {
  __m128i TopLeft;
  __m128i TopRight;
  __m128i BottomLeft;
  __m128i BottomRight;
  __m128i Level;
};

// A run's ink worked in floats, four lanes at once, when every lane lies
// further from a half than the floats can stray: then it rounds as the
// doubles do. False, with nothing written, when some lane does not.
bool FloatRun(const __m128d* fx, const __m128d* fy, const RunBytes& bytes, double deepShadow, std::uint8_t* out) {
  __m128 topLeft[2], topRight[2], bottomLeft[2], bottomRight[2], levels[2];
  FloatsOfBytes(bytes.TopLeft, topLeft);
  FloatsOfBytes(bytes.TopRight, topRight);
  FloatsOfBytes(bytes.BottomLeft, bottomLeft);
  FloatsOfBytes(bytes.BottomRight, bottomRight);
  FloatsOfBytes(bytes.Level, levels);
  const __m128 one = _mm_set1_ps(1.0F);
  const __m128 shadow = _mm_set1_ps(static_cast<float>(deepShadow));
  const __m128 nearHalf = _mm_set1_ps(static_cast<float>(0.5 - FloatInkError(deepShadow)));
  const __m128 sign = _mm_set1_ps(-0.0F);
  __m128i rounded[2];
  __m128 near = _mm_setzero_ps();
  for (int h = 0; h < 2; ++h) {
    const __m128 x = FloatsOf(fx[2 * h], fx[2 * h + 1]);
    const __m128 y = FloatsOf(fy[2 * h], fy[2 * h + 1]);
    const __m128 keepX = _mm_sub_ps(one, x);
    const __m128 upper = _mm_add_ps(_mm_mul_ps(topLeft[h], keepX), _mm_mul_ps(topRight[h], x));
    const __m128 lower = _mm_add_ps(_mm_mul_ps(bottomLeft[h], keepX), _mm_mul_ps(bottomRight[h], x));
    const __m128 grey = _mm_add_ps(_mm_mul_ps(upper, _mm_sub_ps(one, y)), _mm_mul_ps(lower, y));
    const __m128 ink = _mm_mul_ps(_mm_set1_ps(255.0F),
                                  _mm_div_ps(_mm_sub_ps(levels[h], grey), _mm_max_ps(levels[h], shadow)));
    rounded[h] = _mm_cvtps_epi32(ink);
    const __m128 off = _mm_andnot_ps(sign, _mm_sub_ps(ink, _mm_cvtepi32_ps(rounded[h])));
    near = _mm_or_ps(near, _mm_cmpgt_ps(off, nearHalf));
  }
  if (_mm_movemask_ps(near) != 0) return false;
  const __m128i words = _mm_packs_epi32(rounded[0], rounded[1]);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(words, words));
  return true;
}

// Which of four pairs' lanes (bit 2k + lane) are at or past a value.
int AtOrPast(const __m128d* values, double least) {
  int past = 0;
  for (int k = 0; k < 4; ++k) past |= _mm_movemask_pd(_mm_cmpge_pd(values[k], _mm_set1_pd(least))) << (2 * k);
  return past;
}

// The rows that eight columns' pixels lie on: one, or (a slope stepping
// within them) it and the next for the columns set in Next, by byte.
struct RunRows {
  int Row = 0;
  int Next = 0;  // a bit a column, 2k + lane
  __m128i NextBytes = _mm_setzero_si128();
};

// The rows from the first and last column's when they differ, false when
// they lie more than one apart; `next` the columns on the second. Along a
// row y moves one way only: the first and last columns bound the rest.
bool RowsOf(int first, int last, int next, RunRows& rows) {
  rows.Row = std::min(first, last);
  if (std::max(first, last) - rows.Row > 1) return false;
  rows.Next = next;
  // Each column's bit spread to its byte.
  const __m128i bits = _mm_set_epi8(0, 0, 0, 0, 0, 0, 0, 0, -128, 64, 32, 16, 8, 4, 2, 1);
  rows.NextBytes = _mm_cmpeq_epi8(_mm_and_si128(_mm_set1_epi8(static_cast<char>(next)), bits), bits);
  return true;
}

// Eight bytes from `at` on the rows' first row, or `width` further on for
// the columns on the next (read only when some are).
__m128i BytesOn(const RunRows& rows, const std::uint8_t* at, std::size_t width) {
  const __m128i here = Load8(at);
  if (rows.Next == 0) return here;
  return _mm_or_si128(_mm_andnot_si128(rows.NextBytes, here), _mm_and_si128(rows.NextBytes, Load8(at + width)));
}

// Eight neighbouring columns of a row, when their points step one pixel to
// the right, on one row or two neighbouring ones, and their nearest pixels
// likewise (most of a row turned by a slope up to a seventh): their pixels
// are runs of bytes, loaded at once. False, with nothing written, when they
// do not.
bool TurnRun(const GreyImage& image, const PaperLevel& paper, const PairPoint* p, std::uint8_t* out) {
  const __m128i x[2] = {FourOf(p[0].X, p[1].X), FourOf(p[2].X, p[3].X)};
  const int x0 = _mm_cvtsi128_si32(x[0]);
  if (x0 < 1 || !StepAlong(x)) return false;
  const int firstRow = _mm_cvttsd_si32(p[0].Y);
  const int lastRow = _mm_cvttsd_si32(_mm_unpackhi_pd(p[3].Y, p[3].Y));
  const int row = std::min(firstRow, lastRow);
  if (row < 1) return false;
  // The truncations are known: the fractions need no conversions back (each
  // difference from a whole number below is exact).
  constexpr int All = (1 << RunColumns) - 1;
  const __m128d one = _mm_set1_pd(1.0);
  __m128d fx[4], fy[4];
  for (int k = 0; k < 4; ++k) {
    fx[k] = _mm_sub_pd(p[k].X, _mm_add_pd(_mm_set1_pd(x0), _mm_set_pd(2 * k + 1, 2 * k)));
    fy[k] = _mm_sub_pd(p[k].Y, _mm_set1_pd(row));
  }
  RunRows rows{.Row = row};
  if (firstRow != lastRow) {
    if (!RowsOf(firstRow, lastRow, AtOrPast(fy, 1.0), rows)) return false;
    for (int k = 0; k < 4; ++k) fy[k] = _mm_sub_pd(fy[k], _mm_and_pd(_mm_cmpge_pd(fy[k], one), one));
  }
  // A point of 1 or more rounds up to its nearest pixel just when it is half
  // a pixel or more past its truncation (adding the half is exact, or ends
  // on a power of two).
  const int pastX = AtOrPast(fx, 0.5);
  if (pastX != 0 && pastX != All) return false;
  const int pastY = AtOrPast(fy, 0.5);
  RunRows nearRows{.Row = row + (pastY != 0)};
  if (rows.Next != 0 || (pastY != 0 && pastY != All)) {
    // A column's nearest row: its row, one more if past the half.
    const auto nearRow = [&](int bit) { return row + ((rows.Next >> bit) & 1) + ((pastY >> bit) & 1); };
    const int firstNear = nearRow(0);
    const int lastNear = nearRow(RunColumns - 1);
    // Past the lower of the two: either alone when the lower is the row,
    // else on the next row and past the half.
    const int nearNext = std::min(firstNear, lastNear) == row ? (rows.Next | pastY) : (rows.Next & pastY);
    if (firstNear == lastNear)
      nearRows.Row = firstNear;
    else if (!RowsOf(firstNear, lastNear, nearNext, nearRows))
      return false;
  }
  const std::size_t w = static_cast<std::size_t>(image.Width);
  const std::uint8_t* top = &image.Pixels[static_cast<std::size_t>(row) * w + static_cast<std::size_t>(x0)];
  const RunBytes bytes = {BytesOn(rows, top, w), BytesOn(rows, top + 1, w), BytesOn(rows, top + w, w),
                          BytesOn(rows, top + w + 1, w),
                          BytesOn(nearRows, paper.LevelRow(nearRows.Row) + x0 + (pastX != 0), w)};
  if (FloatRun(fx, fy, bytes, paper.DeepShadow(), out)) return true;
  __m128d topLeft[4], topRight[4], bottomLeft[4], bottomRight[4], level[4];
  PairsOfBytes(bytes.TopLeft, topLeft);
  PairsOfBytes(bytes.TopRight, topRight);
  PairsOfBytes(bytes.BottomLeft, bottomLeft);
  PairsOfBytes(bytes.BottomRight, bottomRight);
  PairsOfBytes(bytes.Level, level);
  __m128i ink[4];
  for (int k = 0; k < 4; ++k)
    ink[k] = InkOf(GreyOf(fx[k], fy[k], topLeft[k], topRight[k], bottomLeft[k], bottomRight[k]), level[k],
                   paper.DeepShadow());
  const __m128i low = BytesOf(ink[0], ink[1]);
  const __m128i high = BytesOf(ink[2], ink[3]);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi32(low, high));
  return true;
}
#endif

// The source points of one row of the upright image: each column's share,
// the same on every row, summed with the row's in the same order as a
// point's whole sum, so the same to the bit.
struct TurnedRow {
  const double* AlongX;
  const double* AlongY;
  double RowX;
  double RowY;

  // The point less half a pixel, where its four pixels start.
  ImagePoint At(int u) const { return {AlongX[u] + RowX - 0.5, AlongY[u] + RowY - 0.5}; }
#if defined(__SSE2__)
  PairPoint PairAt(int u) const { return PointsOf(&AlongX[u], &AlongY[u], RowX, RowY); }
#endif
};

class TurnedPoints {
 public:
  TurnedPoints(const UprightFrame& f, const Turn& t, int width) : turn_(t), centreY_(f.UprightCentreY) {
    alongX_.resize(static_cast<std::size_t>(width));
    alongY_.resize(static_cast<std::size_t>(width));
    for (int u = 0; u < width; ++u) {
      const double du = u - f.UprightCentreX;
      alongX_[static_cast<std::size_t>(u)] = f.SourceCentreX + du * t.Cos;
      alongY_[static_cast<std::size_t>(u)] = f.SourceCentreY - du * t.Sin;
    }
  }
  TurnedRow Row(int v) const {
    const double dv = v - centreY_;
    return {alongX_.data(), alongY_.data(), dv * turn_.Sin, dv * turn_.Cos};
  }

 private:
  Turn turn_;
  double centreY_;
  std::vector<double> alongX_;
  std::vector<double> alongY_;
};

// Row v's columns [first, end) turned, every one's point inside the image;
// in runs when a slope moves the points down less than half a row along one.
void TurnColumns(const GreyImage& image, const PaperLevel& paper, const TurnedRow& points, bool runs, int first,
                 int end, std::uint8_t* inkRow) {
  int u = first;
#if defined(__SSE2__)
  for (; runs && u + RunColumns <= end; u += RunColumns) {
    const PairPoint run[4] = {points.PairAt(u), points.PairAt(u + 2), points.PairAt(u + 4),
                              points.PairAt(u + 6)};
    if (!TurnRun(image, paper, run, &inkRow[u]))
      for (int k = 0; k < 4; ++k) TurnPair(image, paper, run[k].X, run[k].Y, &inkRow[u + 2 * k]);
  }
  for (; u + 2 <= end; u += 2) {
    const PairPoint pair = points.PairAt(u);
    TurnPair(image, paper, pair.X, pair.Y, &inkRow[u]);
  }
#endif
  for (; u < end; ++u) {
    const ImagePoint p = points.At(u);
    const int x0 = static_cast<int>(p.X);
    const int y0 = static_cast<int>(p.Y);
    const double fx = p.X - x0;
    const double fy = p.Y - y0;
    const std::uint8_t* top = &image.Pixels[static_cast<std::size_t>(y0) * static_cast<std::size_t>(image.Width) +
                                            static_cast<std::size_t>(x0)];
    const std::uint8_t* bottom = top + image.Width;
    const double grey = (top[0] * (1 - fx) + top[1] * fx) * (1 - fy) + (bottom[0] * (1 - fx) + bottom[1] * fx) * fy;
    // The paper at the nearest pixel, which lies in the image.
    const double ink = 255.0 * paper.InkOfPixel(grey, static_cast<int>(p.X + 0.5), static_cast<int>(p.Y + 0.5));
    inkRow[u] = static_cast<std::uint8_t>(NearestInt(ink));
  }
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
  const TurnedPoints points(out.Frame, t, out.Ink.Width);
  // Whether a point has the four pixels about it in the image (the floor of
  // a point left of or above it is below 0, else its truncation).
  const auto inside = [&](const TurnedRow& row, int u) {
    const ImagePoint p = row.At(u);
    return p.X >= 0 && p.Y >= 0 && static_cast<int>(p.X) + 1 < image.Width && static_cast<int>(p.Y) + 1 < image.Height;
  };
  const bool runs = std::abs(t.Sin) * (RunColumns - 1) < MostRunRows;
  for (int v = 0; v < out.Ink.Height; ++v) {
    // Along a row the point moves steadily in x and in y: the columns whose
    // point lies inside are one run, found from both ends.
    const TurnedRow row = points.Row(v);
    int first = 0;
    while (first < out.Ink.Width && !inside(row, first)) ++first;
    int end = out.Ink.Width;
    while (end > first && !inside(row, end - 1)) --end;
    TurnColumns(image, paper, row, runs, first, end,
                &out.Ink.Ink[static_cast<std::size_t>(v) * static_cast<std::size_t>(out.Ink.Width)]);
  }
  return out;
}

}  // namespace marletcal
