#pragma once

#include <cstdint>
#include <string_view>

namespace marletcal::fuzz {

// Why a typed Offset Value was refused.
enum class Refusal {
  None,             // accepted
  Empty,            // nothing typed
  ZeroNotTypedAs0,  // reads as 0 but is not the text "0"
  OutOfRange,       // a 16-bit value outside -limit..limit
  NotRepresentable, // rounds to a value outside -32768..32767
};

struct ReferenceCheck {
  Refusal Why = Refusal::None;
  // The target afterwards: the rounded value, or limit + 1 for an empty text,
  // a zero not typed as "0", or a value that no 16-bit target can hold.
  std::int32_t Target = 0;
  bool Accepted() const { return Why == Refusal::None; }
};

// An independent model of reading a typed Offset Value and of its acceptance
// rule. It works on the digit string itself with exact decimal arithmetic,
// so it never rounds twice: 2.5000000000000000001 is above the halfway
// point and gives 3.
ReferenceCheck ReferenceOffsetCheck(std::string_view text, int limit);

}  // namespace marletcal::fuzz
