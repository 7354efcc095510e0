// The reference model against the table of typed texts; a model that is wrong
// here would let the fuzzer pass a wrong conversion.
#include "offset_reference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace marletcal::fuzz {
namespace {

// One typed text with its expected result under both limits. An empty optional means the text must
// be refused; a number is the rounded target it must give. "1 2" reads as 12, so it passes with
// limit 20 but not with limit 8.
struct Case {
  std::string Text;
  std::optional<int> Calibration;  // accepted with limit 20, or refused
  std::optional<int> Alignment;    // accepted with limit 8, or refused
};

// The limit applies after rounding, and an exact half goes to the even neighbour: "20.5" becomes
// 20 and passes with limit 20, while "20.6" becomes 21 and is refused. "0.5" rounds to 0 and is
// refused too, because zero is accepted only as the text "0".
const Case Cases[] = {
    {"", std::nullopt, std::nullopt},
    {"0", 0, 0},
    {"00", std::nullopt, std::nullopt},
    {"0.0", std::nullopt, std::nullopt},
    {"-0", std::nullopt, std::nullopt},
    {" 0", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"0.5", std::nullopt, std::nullopt},
    {"-0.4", std::nullopt, std::nullopt},
    {"1.5", 2, 2},
    {"2.5", 2, 2},
    {"3.5", 4, 4},
    {"5abc", 5, 5},
    {"1 2", 12, std::nullopt},
    {" -7", -7, -7},
    {"- 5", -5, -5},
    {"20.5", 20, std::nullopt},
    {"-20.5", -20, std::nullopt},
    {"20.6", std::nullopt, std::nullopt},
    {"21", std::nullopt, std::nullopt},
    {"8.5", 8, 8},
    {"-8.5", -8, -8},
    {"9", 9, std::nullopt},
    {"1E1", 10, std::nullopt},
    {"1D1", 10, std::nullopt},
    {"&HA", 10, std::nullopt},
    {"&O17", 15, std::nullopt},
    {"&17", 15, std::nullopt},
    {"&8", std::nullopt, std::nullopt},
    {"& H5", std::nullopt, std::nullopt},
    {"40000", std::nullopt, std::nullopt},
    // Near the halfway points: only an exact half goes to the even one.
    {"2.50000000000000000001", 3, 3},
    {"1.49999999999999999999", 1, 1},
    {"20.50000000000000000001", std::nullopt, std::nullopt},
    {"-0.50000000000000000001", -1, -1},
    {"0.49999999999999999999", std::nullopt, std::nullopt},
    {"-0.49999999999999994", std::nullopt, std::nullopt},
    {"25E-1", 2, 2},
    {"0.0000000000000000000000000000075E30", 8, 8},
    {"1E-99999999999999999999999", std::nullopt, std::nullopt},
    // A carriage return is passed over only inside a number, not before it.
    {"1\r2", 12, std::nullopt},
    {"\r5", std::nullopt, std::nullopt},
    {"\t\n5", 5, 5},
};

TEST(OffsetReference, ReadsAndJudgesTheTypedTexts) {
  for (const Case& c : Cases) {
    const ReferenceCheck calibration = ReferenceOffsetCheck(c.Text, 20);
    const ReferenceCheck alignment = ReferenceOffsetCheck(c.Text, 8);
    // A failed EXPECT does not stop the loop, so the message carries the text to tell which row
    // broke.
    EXPECT_EQ(calibration.Accepted(), c.Calibration.has_value()) << '"' << c.Text << "\", limit 20";
    EXPECT_EQ(alignment.Accepted(), c.Alignment.has_value()) << '"' << c.Text << "\", limit 8";
    // A refused text also leaves a target, but the table holds none for it; the next test covers
    // those.
    if (c.Calibration) {
      EXPECT_EQ(calibration.Target, *c.Calibration) << '"' << c.Text << '"';
    }
    if (c.Alignment) {
      EXPECT_EQ(alignment.Target, *c.Alignment) << '"' << c.Text << '"';
    }
  }
}

TEST(OffsetReference, NamesTheReasonAndTheTargetOfARefusal) {
  EXPECT_EQ(ReferenceOffsetCheck("", 20).Why, Refusal::Empty);
  EXPECT_EQ(ReferenceOffsetCheck("", 20).Target, 21);
  EXPECT_EQ(ReferenceOffsetCheck("+0", 8).Why, Refusal::ZeroNotTypedAs0);
  EXPECT_EQ(ReferenceOffsetCheck("+0", 8).Target, 9);
  EXPECT_EQ(ReferenceOffsetCheck("-21", 20).Why, Refusal::OutOfRange);
  EXPECT_EQ(ReferenceOffsetCheck("-21", 20).Target, -21);
  // This rounds to the lowest 16-bit value, so the target keeps it instead of becoming 21.
  EXPECT_EQ(ReferenceOffsetCheck("-32768.4", 20).Target, -32768);
  // The tie between 32767 and 32768 goes to the even 32768, one past the 16-bit maximum.
  EXPECT_EQ(ReferenceOffsetCheck("32767.5", 20).Why, Refusal::NotRepresentable);
  // The hex digits count as positive 32768; read as the 16-bit pattern for -32768, the reason
  // would be OutOfRange.
  EXPECT_EQ(ReferenceOffsetCheck("&H8000", 20).Why, Refusal::NotRepresentable);
  // The value is too large even for a double, yet must still end as limit + 1.
  EXPECT_EQ(ReferenceOffsetCheck("1e400", 20).Target, 21);
}

}  // namespace
}  // namespace marletcal::fuzz
