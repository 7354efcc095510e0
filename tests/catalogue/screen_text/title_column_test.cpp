#include <gtest/gtest.h>

#include <cstddef>

#include "catalogue/screen_text/title_column.h"

namespace marletcal {
namespace {

struct TitleColumnCase {
  std::size_t Length;
  int Column;
};

// 39 - length / 2; an odd length lands on a half, which goes to the even column.
const TitleColumnCase TitleColumnCases[] = {
    {47, 16},  // 15.5 up to 16
    {49, 14},  // 14.5 down to 14
    {43, 18},  // 17.5 up to 18
    {78, 0},   // the longest title there is
    {68, 5},   // German calibration pattern title with "Marlet 180+"
    {20, 29},  {0, 39},   {1, 38},  {3, 38},  {5, 36},
    {75, 2},   // 1.5 up to 2
    {77, 0},   // 0.5 down to 0
};

TEST(TitleColumn, CentresOnColumn39WithHalvesToEven) {
  for (const auto& c : TitleColumnCases) {
    SCOPED_TRACE(c.Length);
    EXPECT_EQ(TitleColumn(c.Length), c.Column);
  }
}

}  // namespace
}  // namespace marletcal
