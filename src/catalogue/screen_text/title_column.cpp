/*
 * Works out the column that centres a title.
 */
#include "catalogue/screen_text/title_column.h"

#include <cmath>

namespace marletcal {
namespace {

int RoundHalfToEven(float value) {
  const float lower = std::floor(value);
  const float fraction = value - lower;
  int rounded = static_cast<int>(lower);
  // Length 5 gives 36.5, whose lower neighbour 36 is even and stays; length 7 gives 35.5, and the
  // odd 35 goes up to 36.
  if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) ++rounded;
  return rounded;
}

}  // namespace

int TitleColumn(std::size_t titleLength) {
  return RoundHalfToEven(39.0f - static_cast<float>(titleLength) / 2.0f);
}

}  // namespace marletcal
