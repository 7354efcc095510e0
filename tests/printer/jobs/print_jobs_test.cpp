// What is printed, in its own layer: it builds and links with the session
// alone, without the channel or any device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "printer/jobs/offset_label_field.h"
#include "printer/jobs/pattern_rows.h"
#include "printer/jobs/title_centring.h"

namespace marletcal {
namespace {

// FillOffsetLabel writes the value over the first ### and pads it with blanks on the left, so the
// line keeps its length. A label without three # in a row comes back unchanged.
TEST(OffsetLabelField, TakesTheValueRightAlignedInThreeColumns) {
  struct Case {
    std::string_view Label;
    std::int16_t Value;
    std::string_view Line;
  };
  const Case cases[] = {
      {"| Offset: ### |", -20, "| Offset: -20 |"},
      {"| Offset: ### |", -5, "| Offset:  -5 |"},
      {"| Offset: ### |", 0, "| Offset:   0 |"},
      {"| Offset: ### |", 8, "| Offset:   8 |"},
      {"###", 20, " 20"},
      {"| ### | ### |", 1, "|   1 | ### |"},  // the first field only
      {"| no field |", 3, "| no field |"},
      {"| ## |", 3, "| ## |"},
  };
  for (const Case& c : cases) EXPECT_EQ(FillOffsetLabel(c.Label, c.Value), c.Line) << c.Label << " " << c.Value;
}

// A title as long as the label or longer gets 0 blanks; the sizes are unsigned, so a plain 80 - 95
// would wrap to a huge count.
TEST(TitleCentring, HalfTheDifferenceAHalfToTheEvenNeighbour) {
  struct Case {
    std::size_t Label, Title, Blanks;
  };
  const Case cases[] = {
      {80, 40, 20}, {80, 41, 20},  // 19.5: to 20
      {80, 43, 18},                // 18.5: to 18
      {80, 79, 0},                 // 0.5: to 0
      {80, 80, 0},  {80, 95, 0},  {136, 0, 68},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TitleCentringBlanks(c.Label, c.Title), c.Blanks) << c.Label << " " << c.Title;
}

// Rows count down from the positive end: calibration row i holds 20 - 2 * i, so row 10 is 0 and
// row 20 is -20.
TEST(PatternRows, RunFromFirstToLastByTheStep) {
  EXPECT_EQ(CalibrationPatternRows.Count(), 21u);
  EXPECT_EQ(CalibrationPatternRows.ValueAt(0), 20);
  EXPECT_EQ(CalibrationPatternRows.ValueAt(10), 0);
  EXPECT_EQ(CalibrationPatternRows.ValueAt(20), -20);
  // Seventeen rows ending at -8 fit a step of 1 down from 8, half the calibration step.
  EXPECT_EQ(ColourPatternRows.Count(), 17u);
  EXPECT_EQ(ColourPatternRows.ValueAt(16), -8);
}

}  // namespace
}  // namespace marletcal
