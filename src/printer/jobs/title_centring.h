#pragma once

#include <cstddef>

namespace marletcal {

// Blanks that centre a print title over the label lines, which start at the
// left margin: half the difference of the lengths, a half rounded to the even
// neighbour; none when the title is as long as the label or longer.
std::size_t TitleCentringBlanks(std::size_t labelLength, std::size_t titleLength);

}  // namespace marletcal
