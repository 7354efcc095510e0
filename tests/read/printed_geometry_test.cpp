// The reader's scale against the virtual printer's mechanism: a step, a
// column and a line are what the printer makes of them.
#include <gtest/gtest.h>

#include "read/measuring/label_spacing.h"
#include "read/measuring/printed_geometry.h"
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

// The catalogue's labels: cells of 8 columns between their bars in English,
// German and Italian and in the wide labels but the Spanish one, of 7 in the
// others, so bars 9 or 8 columns apart.
TEST(PrintedGeometry, LabelSpacingsAreThoseOfTheCataloguesLabels) {
  EXPECT_EQ(LabelBarSpacings(), (std::vector<int>{8, 9}));
}

}  // namespace
}  // namespace marletcal
