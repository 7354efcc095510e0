#pragma once

#include <cstddef>

namespace marletcal {

// The column at which a full screen's title of that many characters starts:
// 39 - length / 2 in single precision, a half rounded to the even neighbour.
int TitleColumn(std::size_t titleLength);

}  // namespace marletcal
