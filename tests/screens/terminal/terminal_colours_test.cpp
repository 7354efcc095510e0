#include "screens/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include "screens/terminal/colour_pair_table.h"

namespace marletcal {
namespace {

TEST(TerminalColours, PcOrderBecomesTheTerminalsOrder) {
  // PC: black blue green cyan red magenta brown white, then the bright ones.
  // Terminal: black red green yellow blue magenta cyan white, then bright.
  constexpr int Expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PcToTerminalColour(pc), Expected[pc]) << "PC colour " << pc;
}

// The palette's cube (levels 0 95 135 175 215 255) and greys (8 + 10 n) as
// close to the PC's colours as they come: dark cube levels 175 and 95, light
// grey 168 and dark grey 88 from the greys; black and bright white as the
// terminal's own 0 and 15, which are exact on xterm and cost fewer bytes.
TEST(TerminalColours, ManyColoursGiveThePcsOwnColours) {
  constexpr int Expected[16] = {0, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(PcToPaletteEntry(pc), Expected[pc]) << "PC colour " << pc;
}

TEST(TerminalColours, StyleDependsOnHowManyColoursTheTerminalHas) {
  struct Case {
    std::uint8_t Attr;
    int Colours;
    int Foreground;
    int Background;
    bool Bold;
    bool Reverse;
  };
  const Case cases[] = {
      {0x1F, 256, 15, 19, false, false},   // bright white on the palette's blue
      {0x17, 256, 248, 19, false, false},  // light grey, apart from bright white
      {0x1F, 16, 15, 4, false, false},     // the terminal's own sixteen
      {0x1F, 8, 7, 4, true, false},      // bright foreground as bold
      {0x17, 8, 7, 4, false, false},
      {0x4E, 8, 3, 1, true, false},      // yellow on red: bold brown
      {0xC1, 16, 4, 9, false, false},    // blue on light red
      {0xC1, 8, 4, 1, false, false},     // a bright background shows dark
      {0x07, 8, 7, 0, false, false},
      {0x70, 0, -1, -1, false, true},    // no colours: light background reversed
      {0x1F, 0, -1, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "attr 0x" << std::hex << int{c.Attr} << std::dec << ", " << c.Colours
                                    << " colours");
    const CellStyle style = StyleFor(c.Attr, c.Colours);
    EXPECT_EQ(style.Foreground, c.Foreground);
    EXPECT_EQ(style.Background, c.Background);
    EXPECT_EQ(style.Bold, c.Bold);
    EXPECT_EQ(style.Reverse, c.Reverse);
  }
}

TEST(ColourPairTable, HandsOutPairsFromOneAndNeverPairZero) {
  ColourPairTable table(64);
  const auto first = table.PairFor(7, 4);
  EXPECT_EQ(first.Pair, 1);
  EXPECT_TRUE(first.Fresh);
  const auto again = table.PairFor(7, 4);
  EXPECT_EQ(again.Pair, 1);
  EXPECT_FALSE(again.Fresh);
  const auto second = table.PairFor(4, 7);
  EXPECT_EQ(second.Pair, 2);
  EXPECT_TRUE(second.Fresh);
}

TEST(ColourPairTable, WhenPairsRunOutANewCombinationKeepsItsBackground) {
  // A terminal with 64 pairs has 63 besides pair 0: all 64 combinations of
  // eight colours do not fit.
  ColourPairTable table(64);
  int fresh = 0;
  for (int background = 0; background < 8; ++background)
    for (int foreground = 0; foreground < 8; ++foreground) {
      if (background == 7 && foreground == 7) continue;
      const auto slot = table.PairFor(foreground, background);
      EXPECT_GE(slot.Pair, 1);
      EXPECT_LE(slot.Pair, 63);
      if (slot.Fresh) ++fresh;
    }
  EXPECT_EQ(fresh, 63);
  const auto last = table.PairFor(7, 7);
  EXPECT_FALSE(last.Fresh);
  EXPECT_EQ(last.Pair, 57);  // the first pair with background 7: (0, 7)
}

}  // namespace
}  // namespace marletcal
