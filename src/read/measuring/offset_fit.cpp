/*
 * Fits offset against value by least squares: one pass for the means, one for the sums about them,
 * and a last one for how far the points stray from the line.
 */
#include "read/measuring/offset_fit.h"

#include <algorithm>
#include <cmath>

namespace marletcal {

std::optional<OffsetFit> FitOffsets(const std::vector<OffsetPoint>& points) {
  const double n = static_cast<double>(points.size());
  if (points.size() < 2) return std::nullopt;
  double sv = 0, so = 0;
  for (const OffsetPoint& p : points) {
    sv += p.Value;
    so += p.Offset;
  }
  const double mv = sv / n;
  const double mo = so / n;
  double svv = 0, svo = 0;
  for (const OffsetPoint& p : points) {
    svv += (p.Value - mv) * (p.Value - mv);
    svo += (p.Value - mv) * (p.Offset - mo);
  }
  // Points that share one value have no spread to divide by.
  if (svv <= 0) return std::nullopt;
  const double slope = svo / svv;
  // A level line has no single crossing, and the next step divides by the slope.
  if (slope == 0) return std::nullopt;
  // With means of 10 and 2 and a slope of -1, the crossing is 10 - 2 / -1 = 12.
  OffsetFit fit{.Crossing = mv - mo / slope, .Slope = slope, .RmsResidual = 0, .WorstResidual = 0};
  double squares = 0;
  for (const OffsetPoint& p : points) {
    const double r = p.Offset - (mo + slope * (p.Value - mv));
    squares += r * r;
    fit.WorstResidual = std::max(fit.WorstResidual, std::abs(r));
  }
  fit.RmsResidual = std::sqrt(squares / n);
  return fit;
}

}  // namespace marletcal
