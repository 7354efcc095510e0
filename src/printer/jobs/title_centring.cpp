#include "printer/jobs/title_centring.h"

namespace marletcal {

std::size_t TitleCentringBlanks(std::size_t labelLength, std::size_t titleLength) {
  if (titleLength >= labelLength) return 0;
  const std::size_t difference = labelLength - titleLength;
  const std::size_t half = difference / 2;
  if (difference % 2 == 0) return half;
  // Exactly halfway between half and half + 1: take the even one.
  return half % 2 == 0 ? half : half + 1;
}

}  // namespace marletcal
