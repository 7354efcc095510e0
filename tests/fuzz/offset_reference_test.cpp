// The reference model against the table of typed texts; a model that is wrong
// here would let the fuzzer pass a wrong conversion.
#include "offset_reference.h"

#include <gtest/gtest.h>

#include "flow/offset_text_cases.h"

namespace marletcal::fuzz {
namespace {

using test::OffsetCase;
using test::OffsetCases;

TEST(OffsetReference, ReadsAndJudgesTheTypedTexts) {
  for (const OffsetCase& c : OffsetCases) {
    // Each text is judged twice because the limits differ: 20 for calibration, 8 for alignment, so
    // a 9 would pass the first and fail the second.
    const ReferenceCheck calibration = ReferenceOffsetCheck(c.Text, 20);
    const ReferenceCheck alignment = ReferenceOffsetCheck(c.Text, 8);
    EXPECT_EQ(calibration.Accepted(), c.Calibration.has_value()) << '"' << c.Text << "\", limit 20";
    EXPECT_EQ(alignment.Accepted(), c.Alignment.has_value()) << '"' << c.Text << "\", limit 8";
    // The table has no number for a refused text, so targets are compared only on acceptance; the
    // next test pins the targets of refusals.
    if (c.Calibration) {
      EXPECT_EQ(calibration.Target, *c.Calibration) << '"' << c.Text << '"';
    }
    if (c.Alignment) {
      EXPECT_EQ(alignment.Target, *c.Alignment) << '"' << c.Text << '"';
    }
  }
}

TEST(OffsetReference, NamesTheReasonAndTheTargetOfARefusal) {
  // With no usable number the target is one past the limit: 21 for limit 20, 9 for limit 8.
  EXPECT_EQ(ReferenceOffsetCheck("", 20).Why, Refusal::Empty);
  EXPECT_EQ(ReferenceOffsetCheck("", 20).Target, 21);
  EXPECT_EQ(ReferenceOffsetCheck("+0", 8).Why, Refusal::ZeroNotTypedAs0);
  EXPECT_EQ(ReferenceOffsetCheck("+0", 8).Target, 9);
  // A number that was read but is too large stays the target itself.
  EXPECT_EQ(ReferenceOffsetCheck("-21", 20).Why, Refusal::OutOfRange);
  EXPECT_EQ(ReferenceOffsetCheck("-21", 20).Target, -21);
  EXPECT_EQ(ReferenceOffsetCheck("-32768.4", 20).Target, -32768);
  // Rounds to 32768, one more than a signed 16-bit integer holds, while -32768.4 above still
  // rounds to the lowest one, -32768.
  EXPECT_EQ(ReferenceOffsetCheck("32767.5", 20).Why, Refusal::NotRepresentable);
  EXPECT_EQ(ReferenceOffsetCheck("&H8000", 20).Why, Refusal::NotRepresentable);
  EXPECT_EQ(ReferenceOffsetCheck("1e400", 20).Target, 21);
}

}  // namespace
}  // namespace marletcal::fuzz
