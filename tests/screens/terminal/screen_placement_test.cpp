/*
 * Checks where the 80 x 25 screen goes in a larger terminal, how a click on a terminal cell
 * becomes a screen cell, and the notice for a terminal that is too small. PlaceScreen's result
 * feeds ClickOnScreen; TooSmallText's message is broken into lines by TooSmallNotice. Sizes are
 * passed in as plain numbers, and the tests share no state.
 */
#include "screens/terminal/screen_placement.h"

#include "screens/terminal/screen_spelling.h"
#include "screens/terminal/terminal_messages.h"

#include <gtest/gtest.h>

#include <string>
#include "support/language_printing.h"

namespace marletcal {
namespace {

TEST(ScreenPlacement, CentresTheScreenOrReportsATooSmallTerminal) {
  struct Case {
    int Columns;
    int Rows;
    ScreenPlacement Expected;
  };
  // Spare cells are halved and rounded down: 200 x 60 gives (200 - 80) / 2 = 60 and (60 - 25) / 2
  // = 17, while 81 x 26 stays at 0, 0. One short dimension is enough to fail.
  const Case cases[] = {
      {80, 25, {0, 0, true}},   {100, 30, {10, 2, true}}, {81, 26, {0, 0, true}},
      {83, 28, {1, 1, true}},   {200, 60, {60, 17, true}}, {79, 25, {0, 0, false}},
      {80, 24, {0, 0, false}},  {10, 5, {0, 0, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceScreen(c.Columns, c.Rows), c.Expected) << c.Columns << " x " << c.Rows;
}

TEST(ScreenPlacement, ClicksAreCountedFromTheScreensCornerAndDroppedOutsideIt) {
  const ScreenPlacement centred = PlaceScreen(100, 30);  // screen at columns 10-89, rows 2-26
  EXPECT_EQ(ClickOnScreen(centred, 10, 2), (MouseEvent{0, 0}));
  EXPECT_EQ(ClickOnScreen(centred, 89, 26), (MouseEvent{79, 24}));
  EXPECT_EQ(ClickOnScreen(centred, 71, 6), (MouseEvent{61, 4}));
  // The nearest cells beyond each of the four edges.
  EXPECT_EQ(ClickOnScreen(centred, 9, 2), std::nullopt);
  EXPECT_EQ(ClickOnScreen(centred, 90, 2), std::nullopt);
  EXPECT_EQ(ClickOnScreen(centred, 10, 1), std::nullopt);
  EXPECT_EQ(ClickOnScreen(centred, 10, 27), std::nullopt);
  // Cell 5, 5 would lie on a screen placed at 0, 0, so the click must be dropped because the
  // placement does not fit.
  EXPECT_EQ(ClickOnScreen(PlaceScreen(60, 20), 5, 5), std::nullopt);
}

TEST(ScreenPlacement, TooSmallNoticeNamesTheSizesAndFitsTheWidth) {
  for (const Language language : Languages) {
    for (const int columns : {79, 40, 16}) {
      SCOPED_TRACE(std::string(LanguageName(language)) + ", " + std::to_string(columns) + " columns");
      ShowableGlyphs all{};
      all.fill(true);
      const std::string text = PlainText(TooSmallText(language, columns, 20), all, false);
      EXPECT_NE(text.find("80 x 25"), std::string::npos) << text;
      // The leading space keeps a longer number ending in the same digits from matching.
      EXPECT_NE(text.find(std::string(" ").append(std::to_string(columns)).append(" x 20).")), std::string::npos)
          << text;
      EXPECT_EQ(text.find('{'), std::string::npos) << text;
      std::string joined;
      for (const std::string& line : TooSmallNotice(text, columns)) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << line;
        if (!joined.empty()) joined += ' ';
        joined += line;
      }
      // Wrapping may only turn spaces into line breaks, so joining the lines restores the text.
      EXPECT_EQ(joined, text);
    }
  }
  EXPECT_EQ(TooSmallNotice(TooSmallText(Language::English, 79, 20), 79).size(), 2u);
}

TEST(ScreenPlacement, TooSmallNoticeCutsWordsWiderThanTheTerminal) {
  const auto lines = TooSmallNotice(TooSmallText(Language::English, 4, 3), 4);
  for (const std::string& line : lines) EXPECT_LE(line.size(), 4u) << line;
  EXPECT_EQ(lines[0], "This");
  // "program" has seven letters: four fill a line, and the rest starts the next.
  EXPECT_EQ(lines[1], "prog");
  EXPECT_EQ(lines[2], "ram");
}

}  // namespace
}  // namespace marletcal
