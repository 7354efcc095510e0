// The reader's scale against the virtual printer's mechanism: a step, a
// column and a line are what the printer makes of them.
#include <gtest/gtest.h>

#include "read/label_spacing.h"
#include "read/printed_geometry.h"
#include "vprinter/fault_model.h"
#include "vprinter/printer_sheet.h"

namespace marletcal {
namespace {

TEST(PrintedGeometry, StepsAndLinesAreThePrintersOwn) {
  EXPECT_DOUBLE_EQ(StepsPerColumn, static_cast<double>(CellDots) / StepDots);
  EXPECT_DOUBLE_EQ(ColumnsPerLine, static_cast<double>(LineFeedDots) / CellDots);
}

// A spacing shared by two labels is listed once, and a label's caption gap
// is never taken for its spacing.
TEST(PrintedGeometry, LabelSpacingsAreFewAndShort) {
  const std::vector<int>& spacings = LabelBarSpacings();
  ASSERT_FALSE(spacings.empty());
  EXPECT_TRUE(std::is_sorted(spacings.begin(), spacings.end()));
  EXPECT_EQ(std::adjacent_find(spacings.begin(), spacings.end()), spacings.end());
  for (int s : spacings) {
    EXPECT_GE(s, 2);
    EXPECT_LE(s, 12);
  }
}

}  // namespace
}  // namespace marletcal
