/*
 * Runs the typed texts of OffsetCases through CheckOffsetText with the limits 20 and 8, comparing
 * acceptance and, for accepted texts, the target. The other two tests fix what a refusal leaves
 * behind and where ReadOffsetNumber stops reading.
 */
#include "flow/offset_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "offset_text_cases.h"

namespace marletcal {
namespace {

using test::OffsetCase;
using test::OffsetCases;

TEST(OffsetText, AcceptsOrRefusesEveryTypedFormForBothLimits) {
  for (const auto& c : OffsetCases) {
    const OffsetCheck calibration = CheckOffsetText(c.Text, 20);
    const OffsetCheck alignment = CheckOffsetText(c.Text, 8);
    EXPECT_EQ(calibration.Accepted, c.Calibration.has_value()) << "text \"" << c.Text << "\", limit 20";
    EXPECT_EQ(alignment.Accepted, c.Alignment.has_value()) << "text \"" << c.Text << "\", limit 8";
    if (c.Calibration) {
      EXPECT_EQ(calibration.Target, *c.Calibration) << "text \"" << c.Text << "\"";
    }
    if (c.Alignment) {
      EXPECT_EQ(alignment.Target, *c.Alignment) << "text \"" << c.Text << "\"";
    }
  }
}

// The sentinel is the limit plus one: 21 for 20, 9 for 8. A readable number beyond the limit, such
// as -21, stays as it is.
TEST(OffsetText, RefusalLeavesTheSentinelOrTheRefusedNumberInTheTarget) {
  EXPECT_EQ(CheckOffsetText("", 20).Target, 21);
  EXPECT_EQ(CheckOffsetText("00", 8).Target, 9);
  EXPECT_EQ(CheckOffsetText("-21", 20).Target, -21);
  EXPECT_EQ(CheckOffsetText("12", 8).Target, 12);
  EXPECT_EQ(CheckOffsetText("40000", 20).Target, 21);  // cannot be held: the sentinel
}

// Text without a number reads as 0, while nullopt marks one too large to convert.
TEST(OffsetText, ReadsTheNumberUpToTheFirstCharacterThatCannotContinueIt) {
  EXPECT_EQ(ReadOffsetNumber("12.5x7"), 12.5);
  EXPECT_EQ(ReadOffsetNumber("1 2 . 5"), 12.5);
  EXPECT_EQ(ReadOffsetNumber("-1.5E+1"), -15.0);
  EXPECT_EQ(ReadOffsetNumber("x12"), 0.0);
  EXPECT_EQ(ReadOffsetNumber("&H1G"), 1.0);
  EXPECT_EQ(ReadOffsetNumber("1e400"), std::nullopt);
}

}  // namespace
}  // namespace marletcal
