// What the user sees: desktop, printed text, controls, frames, shadows and
// focus marks, as pictures of screen regions and maps of their colours, and
// the colour scheme that governs them.
#include <gtest/gtest.h>

#include <string>

#include "screens/cell_picture.h"
#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "scripted_terminal.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"
#include "test_forms.h"

namespace marletcal {
namespace {

using test::ColourMap;
using test::Picture;

// The colours the pictures name.
constexpr test::Shade Desktop{'d', 0x07};      // light grey on black
constexpr test::Shade Shadow{'s', 0x08};       // dark grey on black
constexpr test::Shade Text{'g', 0x17};         // light grey on blue
constexpr test::Shade Bright{'W', 0x1F};       // bright white on blue
constexpr test::Shade Dark{'k', 0x10};         // black on blue
constexpr test::Shade Yellow{'y', 0x1E};       // yellow on blue
constexpr test::Shade Title{'T', 0x0F};        // bright white on black
constexpr test::Shade RedTitle{'R', 0x0C};     // light red on black
constexpr test::Shade Reverse{'r', 0xF1};      // blue on bright white
constexpr test::Shade Arrow{'a', 0x70};        // black on light grey

// A picture of `rows` rows, each the same `line`.
std::string Repeated(const std::string& line, int rows) {
  std::string out;
  for (int row = 0; row < rows; ++row) out += line + "\n";
  return out;
}

class Drawing : public ::testing::Test, protected test::TestForms {
 protected:
  const CellBuffer& Screen() const { return terminal.Screen(); }
  std::string PictureOf(test::Region region) const { return Picture(Screen(), region); }
  std::string ColoursOf(test::Region region, std::initializer_list<test::Shade> legend) const {
    return ColourMap(Screen(), region, legend);
  }
};

TEST(ColourSchemeDefaults, EighteenEntries) {
  const ColourScheme scheme;
  const int expected[18] = {15, 7, 0, 1, 0, 0, 7, 0xB0, 8, 7, 0, 0, 7, 7, 0, 1, 0, 15};
  for (int entry = 0; entry < 18; ++entry)
    EXPECT_EQ(scheme.Entry(static_cast<SchemeEntry>(entry)), expected[entry]) << "entry " << entry;
}

TEST_F(Drawing, DesktopShowsEntrySevenInSixOnFiveAndFollowsSchemeAtOnce) {
  toolkit.Refresh();
  const test::Region whole{.Left = 0, .Top = 0, .Width = ScreenColumns, .Height = ScreenRows};
  std::string shade;
  for (int column = 0; column < ScreenColumns; ++column) shade += "░";
  EXPECT_EQ(PictureOf(whole), Repeated(shade, ScreenRows));
  EXPECT_EQ(ColoursOf(whole, {Desktop}), Repeated(std::string(ScreenColumns, 'd'), ScreenRows));
  EXPECT_EQ(terminal.Surround(), (Cell{0xB0, 0x07}));

  toolkit.SetSchemeEntry(SchemeEntry::DesktopFill, 0xB1);
  toolkit.SetSchemeEntry(SchemeEntry::DesktopBack, 4);
  toolkit.SetSchemeEntry(SchemeEntry::DesktopFore, 14);
  const test::Region middle{.Left = 39, .Top = 12, .Width = 3, .Height = 1};
  EXPECT_EQ(PictureOf(middle), "▒▒▒\n");
  EXPECT_EQ(ColoursOf(middle, {{'Y', 0x4E}}), "YYY\n");  // yellow on red
  EXPECT_EQ(terminal.Surround(), (Cell{0xB1, 0x4E}));
}

TEST_F(Drawing, PrintedTextPersistsAndControlsStandAboveIt) {
  entry.OnLoad = [&] {
    entry.SetCurrentX(3);
    entry.SetCurrentY(2);
    entry.PrintLine("Hello");
    entry.PrintLine("");
    entry.SetCurrentX(3);
    entry.PrintLine("third");
    // Right through the Continue button's caption row.
    entry.SetCurrentX(55);
    entry.SetCurrentY(4);
    entry.PrintLine("xxxxxxxxxxxxxxxxxxxxxxxxxxxxx");
  };
  entry.Show();
  EXPECT_EQ(entry.CurrentY(), 5);
  EXPECT_EQ(entry.CurrentX(), 0);
  const test::Region text{.Left = 0, .Top = 2, .Width = 10, .Height = 3};
  EXPECT_EQ(PictureOf(text),
            "   Hello  \n"
            "          \n"
            "   third  \n");
  EXPECT_EQ(ColoursOf(text, {Text}), Repeated("gggggggggg", 3));
  // The button covers the text; it shows again right of the button.
  const test::Region button{.Left = 55, .Top = 3, .Width = 25, .Height = 3};
  const std::string uncovered =
      "      ┌──────────────┐   \n"
      "xxxxxx│   Continue   │xxx\n"
      "      └──────────────┘   \n";
  EXPECT_EQ(PictureOf(button), uncovered);

  // Covered by a dialog and uncovered again, the text is still there.
  warn.Show();
  EXPECT_EQ(PictureOf({.Left = 55, .Top = 4, .Width = 8, .Height = 1}), "═══════╗\n");  // its top frame row
  warn.Unload();
  EXPECT_EQ(PictureOf(button), uncovered);
  EXPECT_EQ(PictureOf(text),
            "   Hello  \n"
            "          \n"
            "   third  \n");
}

TEST_F(Drawing, CommandButtonCaptionInEntryFourAccessLetterInEntryZero) {
  choice.Show();
  // "&Calibrate" and "E&xit" centred in the faces, the access letter apart.
  const test::Region calibrate{.Left = 62, .Top = 4, .Width = 14, .Height = 1};
  const test::Region exit{.Left = 62, .Top = 8, .Width = 14, .Height = 1};
  EXPECT_EQ(PictureOf(calibrate), "  Calibrate   \n");
  EXPECT_EQ(ColoursOf(calibrate, {Bright, Dark}), "kkWkkkkkkkkkkk\n");
  EXPECT_EQ(PictureOf(exit), "     Exit     \n");
  EXPECT_EQ(ColoursOf(exit, {Bright, Dark}), "kkkkkkWkkkkkkk\n");

  toolkit.SetSchemeEntry(SchemeEntry::ButtonCaption, 7);
  toolkit.SetSchemeEntry(SchemeEntry::AccessKeyLetter, 14);
  EXPECT_EQ(ColoursOf(calibrate, {Yellow, Text}), "ggyggggggggggg\n");

  choice.Button(test::cmdQuit).SetCaption("A && B");  // "&&" shows one "&"
  EXPECT_EQ(PictureOf(exit), "    A & B     \n");
  EXPECT_EQ(ColoursOf(exit, {Text}), "gggggggggggggg\n");
  EXPECT_FALSE(choice.Button(test::cmdQuit).AccessKey().has_value());
}

TEST_F(Drawing, ButtonFaceFocusMarkAndThreeDimensionalLook) {
  entry.Show();
  entry.Button(test::cmdContinue).SetFocus();
  // Focused: double line; unfocused: single. The lit edges bright white, the
  // dark ones black.
  const test::Region buttons{.Left = 61, .Top = 3, .Width = 16, .Height = 7};
  EXPECT_EQ(PictureOf(buttons),
            "╔══════════════╗\n"
            "║   Continue   ║\n"
            "╚══════════════╝\n"
            "                \n"
            "┌──────────────┐\n"
            "│    Abort     │\n"
            "└──────────────┘\n");
  EXPECT_EQ(ColoursOf(buttons, {Bright, Dark, Text}),
            "WWWWWWWWWWWWWWWW\n"
            "WkkkWkkkkkkkkkkk\n"
            "Wkkkkkkkkkkkkkkk\n"
            "gggggggggggggggg\n"
            "WWWWWWWWWWWWWWWW\n"
            "WkkkkWkkkkkkkkkk\n"
            "Wkkkkkkkkkkkkkkk\n");
  // The hidden cursor on the focused button's access letter.
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{.Column = 65, .Row = 4, .Look = CursorLook::Hidden}));
  EXPECT_EQ(Screen().At(65, 4).Char, 'C');

  toolkit.SetSchemeEntry(SchemeEntry::ThreeDimensional, 0);  // flat: the whole frame in entry 4
  EXPECT_EQ(ColoursOf({.Left = 61, .Top = 7, .Width = 16, .Height = 3}, {Bright, Dark}),
            "kkkkkkkkkkkkkkkk\n"
            "kkkkkWkkkkkkkkkk\n"
            "kkkkkkkkkkkkkkkk\n");
}

TEST_F(Drawing, ActiveDialogFrameInEntriesSeventeenOnSixteenInactiveInItsOwnColours) {
  entry.Show();
  warn.Show();
  // Double frame at (17, 4)..(62, 19); " WARNING! " centred in the top row.
  const test::Region top{.Left = 17, .Top = 4, .Width = 46, .Height = 2};
  EXPECT_EQ(PictureOf(top),
            "╔═════════════════ WARNING! ═════════════════╗\n"
            "║                                            ║\n");
  EXPECT_EQ(ColoursOf(top, {Title, Text}),
            "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\n"
            "TggggggggggggggggggggggggggggggggggggggggggggT\n");
  const test::Region bottom{.Left = 17, .Top = 19, .Width = 46, .Height = 1};
  EXPECT_EQ(PictureOf(bottom), "╚════════════════════════════════════════════╝\n");
  EXPECT_EQ(ColoursOf(bottom, {Title}), std::string(46, 'T') + "\n");
  const test::Region leftEdge{.Left = 17, .Top = 5, .Width = 1, .Height = 14};
  EXPECT_EQ(PictureOf(leftEdge), Repeated("║", 14));
  EXPECT_EQ(ColoursOf(leftEdge, {Title}), Repeated("T", 14));

  error.Show();  // over the warning: the warning is no longer active
  EXPECT_EQ(ColoursOf({.Left = 17, .Top = 4, .Width = 1, .Height = 1}, {Title, Text}), "g\n");
  const test::Region errorTop{.Left = 14, .Top = 6, .Width = 52, .Height = 1};
  EXPECT_EQ(PictureOf(errorTop), "╔═════════════════════ ERROR! ═════════════════════╗\n");
  EXPECT_EQ(ColoursOf(errorTop, {Title}), std::string(52, 'T') + "\n");

  toolkit.SetSchemeEntry(SchemeEntry::ActiveTitleFore, 12);  // light red on black
  EXPECT_EQ(ColoursOf(errorTop, {RedTitle}), std::string(52, 'R') + "\n");
  EXPECT_EQ(ColoursOf({.Left = 17, .Top = 4, .Width = 1, .Height = 1}, {Title, Text}), "g\n");
}

TEST_F(Drawing, ShadowUnderTheActiveFormOnly) {
  warn.Show();
  // Two columns right of the dialog from its second row, and the row below
  // it from its third column.
  const test::Region right{.Left = 61, .Top = 3, .Width = 5, .Height = 3};
  EXPECT_EQ(ColoursOf(right, {Desktop, Shadow, Text, Title}),
            "ddddd\n"
            "TTddd\n"
            "gTssd\n");
  const test::Region below{.Left = 16, .Top = 19, .Width = 5, .Height = 2};
  EXPECT_EQ(ColoursOf(below, {Desktop, Shadow, Title}),
            "dTTTT\n"
            "dddss\n");
  const test::Region corner{.Left = 60, .Top = 18, .Width = 6, .Height = 3};
  EXPECT_EQ(ColoursOf(corner, {Desktop, Shadow, Text, Title}),
            "ggTssd\n"
            "TTTssd\n"
            "sssssd\n");
  EXPECT_EQ(PictureOf({.Left = 63, .Top = 20, .Width = 3, .Height = 1}), "░░░\n");  // the fill, only darker

  error.Show();  // the warning loses its shadow where it is not covered
  EXPECT_EQ(ColoursOf(right, {Desktop, Shadow, Text, Title}),
            "ddddd\n"
            "ggddd\n"
            "ggddd\n");
  const test::Region errorShadow{.Left = 64, .Top = 6, .Width = 4, .Height = 2};
  EXPECT_EQ(ColoursOf(errorShadow, {Desktop, Shadow, Text, Title}),
            "TTdd\n"
            "gTss\n");

  toolkit.SetSchemeEntry(SchemeEntry::ActiveShadow, 0);
  EXPECT_EQ(ColoursOf(errorShadow, {Desktop, Shadow, Text, Title}),
            "TTdd\n"
            "gTdd\n");
}

TEST_F(Drawing, OptionMarkerAndComboFieldWithFocusMarks) {
  choice.OnLoad = [&] {
    for (const char* model : {"Marlet 100", "Marlet 180"}) choice.Combo(test::cboModel).AddItem(model);
    choice.Combo(test::cboModel).SetListIndex(1);
  };
  choice.Show();
  // Focus on the combo field: its text in reverse, the arrow black on grey.
  const test::Region field{.Left = 17, .Top = 7, .Width = 23, .Height = 1};
  EXPECT_EQ(PictureOf(field), "Marlet 180            ↓\n");
  EXPECT_EQ(ColoursOf(field, {Reverse, Arrow, Bright}), "rrrrrrrrrrrrrrrrrrrrrra\n");
  // The selected option shows the marker; the other is empty.
  const test::Region options{.Left = 3, .Top = 16, .Width = 3, .Height = 4};
  EXPECT_EQ(PictureOf(options),
            "(•)\n"
            "   \n"
            "   \n"
            "( )\n");
  EXPECT_EQ(ColoursOf({.Left = 3, .Top = 16, .Width = 3, .Height = 1}, {Reverse, Bright}), "WWW\n");

  toolkit.Dispatch(KeyEvent{Key::Tab});
  // The option now carries the mark, the field no longer.
  EXPECT_EQ(ColoursOf({.Left = 3, .Top = 16, .Width = 3, .Height = 1}, {Reverse, Bright}), "rrr\n");
  EXPECT_EQ(ColoursOf(field, {Reverse, Arrow, Bright}), "WWWWWWWWWWWWWWWWWWWWWWa\n");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{.Column = 4, .Row = 16, .Look = CursorLook::Hidden}));  // on the mark

}

TEST_F(Drawing, TextBoxFrameTextAndCursorScrollingOverFourColumns) {
  entry.Show();
  const test::Region box{.Left = 39, .Top = 13, .Width = 6, .Height = 3};
  EXPECT_EQ(PictureOf(box),
            "┌────┐\n"
            "│    │\n"
            "└────┘\n");
  EXPECT_EQ(ColoursOf(box, {Bright}), Repeated("WWWWWW", 3));
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{40, 14}));

  for (char ch : std::string("-12")) toolkit.Dispatch(KeyEvent{Key::Character, static_cast<std::uint8_t>(ch)});
  EXPECT_EQ(PictureOf(box),
            "┌────┐\n"
            "│-12 │\n"
            "└────┘\n");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{43, 14}));

  for (char ch : std::string("345")) toolkit.Dispatch(KeyEvent{Key::Character, static_cast<std::uint8_t>(ch)});
  // "-12345": the last three and the insertion point after them; the frame
  // is never overwritten.
  EXPECT_EQ(PictureOf(box),
            "┌────┐\n"
            "│345 │\n"
            "└────┘\n");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{43, 14}));

  toolkit.Dispatch(KeyEvent{Key::Home});
  EXPECT_EQ(PictureOf(box),
            "┌────┐\n"
            "│-123│\n"
            "└────┘\n");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{40, 14}));
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "-12345");
}

TEST_F(Drawing, OpenedListBelowTheFieldWithScrollBarInEntriesFourteenOnThirteen) {
  choice.OnLoad = [&] {
    for (int i = 0; i < 10; ++i) choice.Combo(test::cboModel).AddItem("Model " + std::to_string(i));
  };
  choice.Show();
  toolkit.SetSchemeEntry(SchemeEntry::ScrollBarFore, 15);
  toolkit.SetSchemeEntry(SchemeEntry::ScrollBarBack, 1);
  toolkit.Dispatch(KeyEvent{Key::F4});
  // Eight rows under the field (rows 8..15), the first entry highlighted; the
  // scroll bar with its thumb at the top, and the list's shadow.
  const test::Region list{.Left = 17, .Top = 8, .Width = 25, .Height = 9};
  EXPECT_EQ(PictureOf(list),
            "Model 0               ↑  \n"
            "Model 1               █  \n"
            "Model 2               ░  \n"
            "Model 3               ░  \n"
            "Model 4               ░  \n"
            "Model 5               ░  \n"
            "Model 6               ░  \n"
            "Model 7               ↓  \n"
            "                         \n");
  EXPECT_EQ(ColoursOf(list, {Reverse, Bright, Shadow, Text}),
            "rrrrrrrrrrrrrrrrrrrrrrWgg\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "WWWWWWWWWWWWWWWWWWWWWWWss\n"
            "ggsssssssssssssssssssssss\n");
  // The hidden cursor on the highlighted entry, and with it as it moves.
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{.Column = 17, .Row = 8, .Look = CursorLook::Hidden}));

  toolkit.Dispatch(KeyEvent{Key::End});
  EXPECT_EQ(PictureOf(list),
            "Model 2               ↑  \n"
            "Model 3               ░  \n"
            "Model 4               ░  \n"
            "Model 5               ░  \n"
            "Model 6               ░  \n"
            "Model 7               ░  \n"
            "Model 8               █  \n"
            "Model 9               ↓  \n"
            "                         \n");
  EXPECT_EQ(ColoursOf({.Left = 17, .Top = 15, .Width = 1, .Height = 1}, {Reverse, Bright}), "r\n");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{.Column = 17, .Row = 15, .Look = CursorLook::Hidden}));
}

}  // namespace
}  // namespace marletcal
