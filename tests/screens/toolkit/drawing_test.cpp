// What the user sees: desktop, printed text, controls, frames, shadows and
// focus marks, cell by cell, and the colour scheme that governs them.
#include <gtest/gtest.h>

#include <string>

#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "screens/toolkit/scripted_terminal.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"
#include "test_forms.h"

namespace marletcal {
namespace {

class Drawing : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Toolkit toolkit{terminal};
  Form& entry = toolkit.AddForm(test::EntryScreen());
  Form& choice = toolkit.AddForm(test::ChoiceScreen());
  Form& warn = toolkit.AddForm(test::WarningDialog());
  Form& error = toolkit.AddForm(test::ErrorDialog());

  const Cell& At(int column, int row) const { return terminal.Screen().At(column, row); }
};

TEST(ColourSchemeDefaults, EighteenEntries) {
  const ColourScheme scheme;
  const int expected[18] = {15, 7, 0, 1, 0, 0, 7, 0xB0, 8, 7, 0, 0, 7, 7, 0, 1, 0, 15};
  for (int entry = 0; entry < 18; ++entry) EXPECT_EQ(scheme.Entry(static_cast<SchemeEntry>(entry)), expected[entry]) << "entry " << entry;
}

TEST_F(Drawing, DesktopShowsEntrySevenInSixOnFiveAndFollowsSchemeAtOnce) {
  toolkit.Refresh();
  EXPECT_EQ(At(0, 0), (Cell{0xB0, 0x07}));
  EXPECT_EQ(At(79, 24), (Cell{0xB0, 0x07}));
  EXPECT_EQ(terminal.Surround(), (Cell{0xB0, 0x07}));

  toolkit.SetSchemeEntry(SchemeEntry::DesktopFill, 0xB1);
  toolkit.SetSchemeEntry(SchemeEntry::DesktopBack, 4);
  toolkit.SetSchemeEntry(SchemeEntry::DesktopFore, 14);
  EXPECT_EQ(At(40, 12), (Cell{0xB1, 0x4E}));  // yellow on red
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
  EXPECT_EQ(terminal.Row(2, 3, 5), "Hello");
  EXPECT_EQ(At(3, 2).Attr, 0x17);          // white on blue
  EXPECT_EQ(terminal.Row(3, 0, 10), "          ");
  EXPECT_EQ(terminal.Row(4, 3, 5), "third");
  EXPECT_EQ(terminal.Row(4, 55, 6), "xxxxxx");
  EXPECT_EQ(At(61, 4).Char, 0xB3);         // the button's left edge covers the text
  EXPECT_EQ(terminal.Row(4, 79, 1), "x");

  // Covered by a dialog and uncovered again, the text is still there.
  warn.Show();
  EXPECT_EQ(terminal.Row(4, 55, 2), "\xCD\xCD");  // its top frame row lies over the text
  warn.Unload();
  EXPECT_EQ(terminal.Row(4, 55, 6), "xxxxxx");
  EXPECT_EQ(terminal.Row(2, 3, 5), "Hello");
}

TEST_F(Drawing, CommandButtonCaptionInEntryFourAccessLetterInEntryZero) {
  choice.Show();
  // "&Calibrate" centred in columns 62..75 of row 4; "E&xit" on row 8.
  EXPECT_EQ(terminal.Row(4, 64, 9), "Calibrate");
  EXPECT_EQ(At(64, 4).Attr, 0x1F);  // access letter: entry 0 (15) on blue
  EXPECT_EQ(At(65, 4).Attr, 0x10);  // caption: entry 4 (0) on blue
  EXPECT_EQ(terminal.Row(8, 67, 4), "Exit");
  EXPECT_EQ(At(67, 8).Attr, 0x10);
  EXPECT_EQ(At(68, 8).Attr, 0x1F);

  toolkit.SetSchemeEntry(SchemeEntry::ButtonCaption, 7);
  toolkit.SetSchemeEntry(SchemeEntry::AccessKeyLetter, 14);
  EXPECT_EQ(At(65, 4).Attr, 0x17);
  EXPECT_EQ(At(64, 4).Attr, 0x1E);

  choice.Button(test::cmdQuit).SetCaption("A && B");  // "&&" shows one "&"
  EXPECT_EQ(terminal.Row(8, 66, 5), "A & B");
  EXPECT_FALSE(choice.Button(test::cmdQuit).AccessKey().has_value());
}

TEST_F(Drawing, ButtonFaceFocusMarkAndThreeDimensionalLook) {
  entry.Show();
  entry.Button(test::cmdContinue).SetFocus();
  // Focused: double line; the lit edges bright white, the dark ones black.
  EXPECT_EQ(At(61, 3), (Cell{0xC9, 0x1F}));
  EXPECT_EQ(At(76, 5), (Cell{0xBC, 0x10}));
  EXPECT_EQ(At(76, 4), (Cell{0xBA, 0x10}));
  EXPECT_EQ(At(61, 4), (Cell{0xBA, 0x1F}));
  // Not focused: single line.
  EXPECT_EQ(At(61, 7), (Cell{0xDA, 0x1F}));
  EXPECT_EQ(At(70, 9), (Cell{0xC4, 0x10}));
  EXPECT_FALSE(terminal.Cursor().has_value());

  toolkit.SetSchemeEntry(SchemeEntry::ThreeDimensional, 0);  // flat: the whole frame in entry 4
  EXPECT_EQ(At(61, 7), (Cell{0xDA, 0x10}));
  EXPECT_EQ(At(76, 9), (Cell{0xD9, 0x10}));
}

TEST_F(Drawing, ActiveDialogFrameInEntriesSeventeenOnSixteenInactiveInItsOwnColours) {
  entry.Show();
  warn.Show();
  // Double frame at (17, 4)..(62, 19); " WARNING! " centred in the top row.
  EXPECT_EQ(At(17, 4), (Cell{0xC9, 0x0F}));
  EXPECT_EQ(At(62, 19), (Cell{0xBC, 0x0F}));
  EXPECT_EQ(At(17, 10), (Cell{0xBA, 0x0F}));
  EXPECT_EQ(terminal.Row(4, 35, 10), " WARNING! ");
  EXPECT_EQ(At(36, 4).Attr, 0x0F);
  EXPECT_EQ(At(18, 5).Attr, 0x17);  // client area white on blue

  error.Show();  // over the warning: the warning is no longer active
  EXPECT_EQ(At(17, 4), (Cell{0xC9, 0x17}));
  EXPECT_EQ(At(14, 6), (Cell{0xC9, 0x0F}));

  toolkit.SetSchemeEntry(SchemeEntry::ActiveTitleFore, 12);
  EXPECT_EQ(At(14, 6), (Cell{0xC9, 0x0C}));  // light red on black
  EXPECT_EQ(terminal.Row(6, 36, 8), " ERROR! ");
  EXPECT_EQ(At(37, 6).Attr, 0x0C);
  EXPECT_EQ(At(17, 4).Attr, 0x17);
}

TEST_F(Drawing, ShadowUnderTheActiveFormOnly) {
  warn.Show();
  // Right of the dialog, two columns, from the second row; and the row below.
  EXPECT_EQ(At(63, 5), (Cell{0xB0, 0x08}));
  EXPECT_EQ(At(64, 20), (Cell{0xB0, 0x08}));
  EXPECT_EQ(At(19, 20), (Cell{0xB0, 0x08}));
  EXPECT_EQ(At(63, 4), (Cell{0xB0, 0x07}));  // level with the top row: no shadow
  EXPECT_EQ(At(18, 20), (Cell{0xB0, 0x07}));

  error.Show();  // the warning loses its shadow where it is not covered
  EXPECT_EQ(At(63, 5), (Cell{0xB0, 0x07}));
  EXPECT_EQ(At(66, 7), (Cell{0xB0, 0x08}));

  toolkit.SetSchemeEntry(SchemeEntry::ActiveShadow, 0);
  EXPECT_EQ(At(66, 7), (Cell{0xB0, 0x07}));
}

TEST_F(Drawing, OptionMarkerAndComboFieldWithFocusMarks) {
  choice.OnLoad = [&] {
    for (const char* model : {"Marlet 100", "Marlet 180"}) choice.Combo(test::cboModel).AddItem(model);
    choice.Combo(test::cboModel).SetListIndex(1);
  };
  choice.Show();
  // Focus on the combo field: its text in reverse, the arrow black on grey.
  EXPECT_EQ(terminal.Row(7, 17, 10), "Marlet 180");
  EXPECT_EQ(At(17, 7).Attr, 0xF1);
  EXPECT_EQ(At(38, 7).Attr, 0xF1);
  EXPECT_EQ(At(39, 7), (Cell{0x19, 0x70}));
  // The selected option shows the marker; the other is empty.
  EXPECT_EQ(terminal.Row(16, 3, 3), "(\x07)");
  EXPECT_EQ(At(3, 16).Attr, 0x1F);
  EXPECT_EQ(terminal.Row(19, 3, 3), "( )");

  toolkit.Dispatch(KeyEvent{Key::Tab});
  EXPECT_EQ(At(4, 16).Attr, 0xF1);   // the option now carries the mark
  EXPECT_EQ(At(17, 7).Attr, 0x1F);   // the field no longer
  EXPECT_FALSE(terminal.Cursor().has_value());
}

TEST_F(Drawing, TextBoxFrameTextAndCursorScrollingOverFourColumns) {
  entry.Show();
  EXPECT_EQ(At(39, 13), (Cell{0xDA, 0x1F}));
  EXPECT_EQ(At(44, 15), (Cell{0xD9, 0x1F}));
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{40, 14}));

  for (char ch : std::string("-12")) toolkit.Dispatch(KeyEvent{Key::Character, static_cast<std::uint8_t>(ch)});
  EXPECT_EQ(terminal.Row(14, 40, 4), "-12 ");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{43, 14}));

  for (char ch : std::string("345")) toolkit.Dispatch(KeyEvent{Key::Character, static_cast<std::uint8_t>(ch)});
  // "-12345": the last three and the insertion point after them.
  EXPECT_EQ(terminal.Row(14, 40, 4), "345 ");
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{43, 14}));
  EXPECT_EQ(At(44, 14).Char, 0xB3);  // the frame is never overwritten

  toolkit.Dispatch(KeyEvent{Key::Home});
  EXPECT_EQ(terminal.Row(14, 40, 4), "-123");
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
  // Eight rows under the field (rows 8..15); the first entry highlighted.
  EXPECT_EQ(terminal.Row(8, 17, 7), "Model 0");
  EXPECT_EQ(At(17, 8).Attr, 0xF1);
  EXPECT_EQ(terminal.Row(15, 17, 7), "Model 7");
  EXPECT_EQ(At(17, 15).Attr, 0x1F);
  EXPECT_EQ(At(39, 8), (Cell{0x18, 0x1F}));
  EXPECT_EQ(At(39, 15), (Cell{0x19, 0x1F}));
  EXPECT_EQ(At(39, 9), (Cell{0xDB, 0x1F}));   // thumb at the top
  EXPECT_EQ(At(39, 10), (Cell{0xB0, 0x1F}));
  EXPECT_EQ(At(40, 9).Attr, 0x08);             // shadow
  EXPECT_FALSE(terminal.Cursor().has_value());

  toolkit.Dispatch(KeyEvent{Key::End});
  EXPECT_EQ(terminal.Row(8, 17, 7), "Model 2");
  EXPECT_EQ(terminal.Row(15, 17, 7), "Model 9");
  EXPECT_EQ(At(17, 15).Attr, 0xF1);
  EXPECT_EQ(At(39, 14), (Cell{0xDB, 0x1F}));   // thumb at the bottom
}

}  // namespace
}  // namespace marletcal
