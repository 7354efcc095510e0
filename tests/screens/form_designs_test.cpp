// The fourteen forms as the toolkit builds them from their designs: where
// they stand, where the focus starts, what Tab, Enter and Esc do, and the
// program's colour-scheme settings.
#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "screens/cell_picture.h"
#include "screens/colour_settings.h"
#include "screens/create_forms.h"
#include "screens/form_designs.h"
#include "screens/form_names.h"
#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "scripted_terminal.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"
#include "typed_name_printing.h"

namespace marletcal {
namespace {

using test::ColourMap;

// Each test gets a fresh toolkit on a scripted terminal, with the forms created but none shown.
// The program's own reactions to clicks are not run: a press of a command button only adds a line
// to `clicks`, so keys can be tested without one form leading to another.
class Designs : public ::testing::Test {
 protected:
  // The handlers keep references to the form and the button, so both must stay where they are in
  // the toolkit for the whole test. A press of Exit on the introduction is logged as
  // "frmCalintro.cmdQuit".
  Designs() {
    CreateForms(toolkit);
    for (const FormDesign& design : FormDesigns()) {
      Form& form = toolkit.FindForm(FormName{design.Name});
      for (const auto& control : form.Controls())
        if (control->Kind() == ControlKind::CommandButton) {
          // The downcast relies on the Kind test just above it; a control of another kind must not
          // get here.
          auto& button = static_cast<CommandButton&>(*control);
          button.OnClick = [this, &form, &button] { clicks.push_back(form.Name() + "." + button.Name()); };
        }
    }
  }
  // Gives an empty name both when no form is active and when the active form has no focus, so a
  // comparison with a control's name fails instead of dereferencing null.
  std::string FocusedName() const {
    const Form* active = toolkit.ActiveForm();
    return active && active->FocusedControl() ? active->FocusedControl()->Name() : "";
  }
  const Cell& At(int column, int row) const { return terminal.Screen().At(column, row); }
  std::string PictureOf(test::Region region) const { return test::Picture(terminal.Screen(), region); }

  // Must be declared before the toolkit, which is constructed on it: members are initialised in
  // the order of declaration.
  ScriptedTerminal terminal;
  Toolkit toolkit{terminal};
  // The presses as "form.button", oldest first. It grows through the whole test, so a test that
  // compares it clears it first.
  std::vector<std::string> clicks;
};

TEST_F(Designs, FourteenFormsWithTheirPlacement) {
  struct Placement {
    FormName name;
    // The rows below are positional, in the order top, left, height, width; two numbers swapped
    // still compile.
    int top, left, height, width;
    FormBorder border;
    const char* caption;
  };
  constexpr auto None = FormBorder::None;
  constexpr auto Framed = FormBorder::Framed;
  // The framed forms are centred across the 80 columns, Left being (80 - Width) / 2: a width of 50
  // gives 15, 46 gives 17, 52 gives 14 and 48 gives 16.
  const Placement expected[] = {
      {frmCalintro, 0, 0, 25, 80, None, "Welcome to the Orvel Marlet Calibration Utility"},
      {frmCalvalue, 0, 0, 25, 80, None, "Enter Offset Value"},
      {frmCalprint, 0, 0, 25, 80, None, ""},
      {frmCalconf, 0, 0, 25, 80, None, "Confirmation"},
      {frmCalcolor, 0, 0, 25, 80, None, ""},
      {frmCalclrcf, 0, 0, 25, 80, None, "Enter Offset Value"},
      {frmCalnotic, 6, 15, 14, 50, Framed, "Notice to color users"},
      {frmCalwarn, 4, 17, 16, 46, Framed, "WARNING!"},
      {frmCalwarnc, 4, 17, 16, 46, Framed, "WARNING!"},
      {frmCalnores, 5, 17, 15, 46, Framed, "ERROR! - Printer not responding"},
      {frmCalrange, 6, 14, 14, 52, Framed, "ERROR! - Value out of range"},
      {frmCalrangeclr, 6, 14, 14, 52, Framed, "ERROR! - Value out of range"},
      {frmCalrangeclr2, 6, 14, 14, 52, Framed, "ERROR! - Value out of range"},
      {frmCalrncnf, 6, 16, 14, 48, Framed, "ERROR! - Value out of range"},
  };
  // The loop looks up only the names in the table, so this count is what catches a form added to
  // the designs without a row here.
  ASSERT_EQ(FormDesigns().size(), 14u);
  for (const Placement& p : expected) {
    Form& form = toolkit.FindForm(p.name);
    EXPECT_EQ(form.Top(), p.top) << p.name;
    EXPECT_EQ(form.Left(), p.left) << p.name;
    EXPECT_EQ(form.Height(), p.height) << p.name;
    EXPECT_EQ(form.Width(), p.width) << p.name;
    EXPECT_EQ(form.BorderStyle(), p.border) << p.name;
    EXPECT_EQ(form.Caption(), p.caption) << p.name;
    EXPECT_EQ(form.BackColor(), 1) << p.name;
    EXPECT_EQ(form.ForeColor(), 7) << p.name;
    // Looking a form up must not load it: its place, caption and colours are there before the
    // first Show.
    EXPECT_FALSE(form.Loaded()) << p.name;
  }
}

// Enter has to reach its button even when the focus is in a text box or the combo box: on
// frmCalvalue the focus is on txtOffset, yet cmdContinue is pressed.
TEST_F(Designs, FocusStartsOnLowestTabIndexAndEnterAndEscPressTheirButtons) {
  struct Roles {
    FormName form;
    const char* focus;
    const char* enter;
    const char* esc;  // "" for none
  };
  const Roles expected[] = {
      {frmCalintro, "cboModel", "cmdCalibrate", "cmdQuit"},
      {frmCalvalue, "txtOffset", "cmdContinue", "cmdGoBack"},
      {frmCalprint, "txtOffset", "cmdContinue", "cmdAbort"},
      {frmCalconf, "cmdDone", "cmdDone", "cmdReCalibrate"},
      {frmCalcolor, "txtOffset", "cmdContinue", "cmdAbort"},
      {frmCalclrcf, "txtOffset", "cmdContinue", "cmdReAlign"},
      {frmCalnotic, "cmdYes", "cmdYes", ""},
      {frmCalwarn, "cmdNo", "cmdNo", ""},
      {frmCalwarnc, "cmdNo", "cmdNo", ""},
      {frmCalnores, "cmdOK", "cmdOK", ""},
      {frmCalrange, "cmdOK", "cmdOK", ""},
      {frmCalrangeclr, "cmdOK", "cmdOK", ""},
      {frmCalrangeclr2, "cmdOK", "cmdOK", ""},
      {frmCalrncnf, "cmdOK", "cmdOK", ""},
  };
  for (const Roles& r : expected) {
    Form& form = toolkit.FindForm(r.form);
    form.Show();
    EXPECT_EQ(FocusedName(), r.focus) << r.form;

    // Drops the presses of the previous row, which would otherwise stand before this form's in the
    // comparison.
    clicks.clear();
    toolkit.Dispatch(KeyEvent{Key::Enter});
    // The form is still active when Esc comes, since the handler that Enter ran only logs the
    // press and unloads nothing.
    toolkit.Dispatch(KeyEvent{Key::Escape});
    std::vector<std::string> pressed{std::string(r.form.Text) + "." + r.enter};
    // Without an Esc button the expected list keeps its single entry, so a press that Esc causes
    // by mistake shows up as one too many.
    if (std::string(r.esc) != "") pressed.push_back(std::string(r.form.Text) + "." + r.esc);
    EXPECT_EQ(clicks, pressed) << r.form;
    form.Unload();
  }
}

TEST_F(Designs, IntroductionTabOrderIsComboSelectedOptionCalibrateExit) {
  Form& intro = toolkit.FindForm(frmCalintro);
  intro.Show();
  std::vector<std::string> visited{FocusedName()};
  // Four steps over four stops end where they began. optValue is passed over because its TabStop
  // is false in the design, and moving the focus onto optPrint leaves it the selected option.
  for (int i = 0; i < 4; ++i) {
    toolkit.Dispatch(KeyEvent{Key::Tab});
    visited.push_back(FocusedName());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"cboModel", "optPrint", "cmdCalibrate", "cmdQuit", "cboModel"}));
  EXPECT_TRUE(intro.Option(optPrint).Value());
  EXPECT_FALSE(intro.Option(optValue).Value());
}

TEST_F(Designs, IntroductionInItsDesignStateWithTheProgramsColours) {
  Form& intro = toolkit.FindForm(frmCalintro);
  // Runs inside Show, when the form is loaded, so the scheme and the list are set by the time the
  // screen is compared. It captures by reference and may therefore run only while this test's body
  // does.
  intro.OnLoad = [&] {
    SetIntroductionColours(toolkit);
    for (const char* model : {"M0", "M1", "M2", "M3", "M4", "Colour"}) intro.Combo(cboModel).AddItem(model);
    intro.Combo(cboModel).SetListIndex(5);
  };
  intro.Show();
  // ListIndex 5 of six entries: the last, shown in the field at (17, 7).
  EXPECT_EQ(intro.Combo(cboModel).Text(), "Colour");
  // The field's 23 cells are 22 for the text, padded with blanks, and the arrow in the last one,
  // at column 39.
  EXPECT_EQ(PictureOf({.Left = 17, .Top = 7, .Width = 23, .Height = 1}), "Colour                ↓\n");
  // The design caption of a full screen is never shown.
  EXPECT_EQ(PictureOf({.Left = 0, .Top = 0, .Width = ScreenColumns, .Height = 1}),
            std::string(ScreenColumns, ' ') + "\n");
  // Buttons in the right-hand column: Calibrate rows 3..5, Exit rows 7..9,
  // access letters bright white, captions light grey.
  const test::Region buttons{.Left = 61, .Top = 3, .Width = 16, .Height = 7};
  EXPECT_EQ(PictureOf(buttons),
            "┌──────────────┐\n"
            "│  Calibrate   │\n"
            "└──────────────┘\n"
            "                \n"
            "┌──────────────┐\n"
            "│     Exit     │\n"
            "└──────────────┘\n");
  // The region leaves out the side borders and runs from Calibrate's caption to Exit's caption.
  // Its second row is a button's bottom edge, black on blue (0x10), and its fourth the next
  // button's top edge, bright white (0x1F). The access letter of "E&xit" is the x, hence the W at
  // the seventh cell of the last row and not at the sixth.
  EXPECT_EQ(ColourMap(terminal.Screen(), {.Left = 62, .Top = 4, .Width = 14, .Height = 5},
                      {{'W', 0x1F}, {'g', 0x17}, {'k', 0x10}}),
            "ggWggggggggggg\n"
            "kkkkkkkkkkkkkk\n"
            "gggggggggggggg\n"
            "WWWWWWWWWWWWWW\n"
            "ggggggWggggggg\n");
  EXPECT_EQ(PictureOf({.Left = 3, .Top = 16, .Width = 3, .Height = 4}),
            "(•)\n"
            "   \n"
            "   \n"
            "( )\n");

  const ColourScheme& scheme = toolkit.Scheme();
  // Indexed by the numeric value of SchemeEntry, so the order of that enum matters here. These are
  // the values after the introduction's OnLoad has run.
  const int expected[18] = {15, 7, 0, 1, 7, 0, 7, 0xB0, 8, 7, 0, 0, 7, 1, 15, 1, 0, 15};
  for (int entry = 0; entry < 18; ++entry) EXPECT_EQ(scheme.Entry(static_cast<SchemeEntry>(entry)), expected[entry]) << "entry " << entry;
}

// The order of the three Shows is the point of this test. The forms share the toolkit's one
// scheme, and what SetDialogColours puts in it outlasts the dialog: the notice's own OnLoad does
// not bring bright white back, so the same form comes up light red the second time.
TEST_F(Designs, NoticeFramedBrightWhiteFirstAndLightRedAfterAnyOtherDialog) {
  Form& notice = toolkit.FindForm(frmCalnotic);
  Form& range = toolkit.FindForm(frmCalrange);
  notice.OnLoad = [&] { SetNoticeColours(toolkit); };
  range.OnLoad = [&] { SetDialogColours(toolkit); };

  // The frame's corners, at (15, 6) and (64, 19), in the title colour.
  const auto corners = [&] {
    // The far corner follows from the form's place and size: 15 + 50 - 1 = 64 and 6 + 14 - 1 = 19.
    // The screen is read at each call, so call this while the form is shown.
    return PictureOf({.Left = 15, .Top = 6, .Width = 1, .Height = 1}) +
           PictureOf({.Left = 64, .Top = 19, .Width = 1, .Height = 1});
  };
  const auto cornerColours = [&] {
    const std::initializer_list<test::Shade> legend{{'W', 0x0F}, {'R', 0x0C}};
    return ColourMap(terminal.Screen(), {.Left = 15, .Top = 6, .Width = 1, .Height = 1}, legend) +
           ColourMap(terminal.Screen(), {.Left = 64, .Top = 19, .Width = 1, .Height = 1}, legend);
  };
  notice.Show();
  EXPECT_EQ(corners(), "╔\n╝\n");
  EXPECT_EQ(cornerColours(), "W\nW\n");
  notice.Unload();

  range.Show();
  // 0xC9 is the code page's ╔, here at the range form's own corner, one column left of the
  // notice's.
  EXPECT_EQ(At(14, 6), (Cell{0xC9, 0x0C}));
  // cmdOK at client (18, 9): screen (33, 16), focused; caption "OK"
  // centred, light grey.
  const test::Region ok{.Left = 33, .Top = 16, .Width = 12, .Height = 3};
  // The client area starts one cell inside the frame, at (15, 7), so client (18, 9) is 15 + 18 =
  // 33 and 7 + 9 = 16. The double frame marks the focus; the unfocused buttons of the introduction
  // have a single one.
  EXPECT_EQ(PictureOf(ok),
            "╔══════════╗\n"
            "║    OK    ║\n"
            "╚══════════╝\n");
  EXPECT_EQ(ColourMap(terminal.Screen(), {.Left = 34, .Top = 17, .Width = 10, .Height = 1},
                      {{'W', 0x1F}, {'g', 0x17}}),
            "ggggWggggg\n");
  range.Unload();

  notice.Show();
  EXPECT_EQ(corners(), "╔\n╝\n");
  EXPECT_EQ(cornerColours(), "R\nR\n");
  EXPECT_EQ(toolkit.Scheme().Entry(SchemeEntry::ButtonCaption), 7);
  EXPECT_EQ(toolkit.Scheme().Entry(SchemeEntry::ActiveTitleFore), 12);
}

// The four entry forms fill the screen without a frame, so the box's design place (39, 13) is also
// its screen place. Six columns less two of border leave the four for text, and the cursor starts
// in the first of them, (40, 14).
TEST_F(Designs, TextBoxesAreFramedFourColumnsAndStartEmpty) {
  for (FormName name : {frmCalvalue, frmCalprint, frmCalcolor, frmCalclrcf}) {
    Form& form = toolkit.FindForm(name);
    form.Show();
    EXPECT_EQ(form.Box(txtOffset).Text(), "") << name;
    EXPECT_EQ(form.Box(txtOffset).VisibleColumns(), 4) << name;
    const test::Region box{.Left = 39, .Top = 13, .Width = 6, .Height = 3};
    EXPECT_EQ(PictureOf(box),
              "┌────┐\n"
              "│    │\n"
              "└────┘\n")
        << name;
    EXPECT_EQ(ColourMap(terminal.Screen(), box, {{'W', 0x1F}}), "WWWWWW\nWWWWWW\nWWWWWW\n") << name;
    EXPECT_EQ(terminal.Cursor(), (CursorPosition{40, 14})) << name;
    form.Unload();
  }
}

// On every form and at every focus Tab reaches, the cursor stands on the
// focused control: hidden on a button's access letter, on the selected
// option's mark and at the start of a list's field; shown in a text box.
TEST_F(Designs, TheCursorStandsOnEveryFocus) {
  for (const FormDesign& design : FormDesigns()) {
    Form& form = toolkit.FindForm(FormName{design.Name});
    form.Show();
    // The focus is checked before Tab is pressed, so the first pass covers the one that Show gave.
    for (std::size_t stop = 0; stop < form.TabOrder().size(); ++stop) {
      const Control& focus = *form.FocusedControl();
      SCOPED_TRACE(form.Name() + "." + focus.Name());
      const std::optional<CursorPosition> cursor = terminal.Cursor();
      // Ends the test here when there is no cursor, as the lines below dereference it.
      ASSERT_TRUE(cursor.has_value());
      // Control places are relative to the client area. For cmdOK on frmCalrange this gives column
      // 33 and row 16, so the cursor may stand in columns 33 to 44 and rows 16 to 18.
      const int left = form.ClientLeft() + focus.Left();
      const int top = form.ClientTop() + focus.Top();
      EXPECT_TRUE(cursor->Column >= left && cursor->Column < left + focus.Width() && cursor->Row >= top &&
                  cursor->Row < top + focus.Height())
          << "(" << cursor->Column << "," << cursor->Row << ")";
      const std::uint8_t under = At(cursor->Column, cursor->Row).Char;
      switch (focus.Kind()) {
        case ControlKind::CommandButton: {
          EXPECT_EQ(cursor->Look, CursorLook::Hidden);
          const std::optional<char> key = static_cast<const CommandButton&>(focus).AccessKey();
          ASSERT_TRUE(key.has_value());
          // The caption may hold the letter in lower case while the key is compared in upper case:
          // on "E&xit" the x under the cursor becomes X. The cell's byte is unsigned, as toupper
          // needs for codes above 0x7F.
          EXPECT_EQ(std::toupper(under), *key);
          break;
        }
        case ControlKind::OptionButton:
          EXPECT_EQ(cursor->Look, CursorLook::Hidden);
          // The code page draws 0x07 as the dot in "(•)"; an option that is not selected has a
          // blank there and would fail.
          EXPECT_EQ(under, 0x07);  // the mark
          break;
        case ControlKind::TextBox:
          EXPECT_EQ(*cursor, (CursorPosition{left + 1, top + 1}));
          break;
        // Takes the combo box, whose field has no border, so the cursor is on its first cell and
        // not one further in. A new kind of control would also be held to this rule.
        default:
          EXPECT_EQ(*cursor, (CursorPosition{.Column = left, .Row = top, .Look = CursorLook::Hidden}));
          break;
      }
      toolkit.Dispatch(KeyEvent{Key::Tab});
    }
    form.Unload();
  }
}

// Reads the designs directly, without a toolkit, so a wrong number here is the design's and not
// the work of building or drawing the form.
TEST(FormDesignControls, KindPlaceSizeTabIndexAndCaption) {
  struct Expected {
    FormName form;
    const char* control;
    ControlKind kind;
    int top, left, height, width, tabIndex;
    bool tabStop;
    const char* caption;
  };
  constexpr auto B = ControlKind::CommandButton;
  constexpr auto T = ControlKind::TextBox;
  constexpr auto O = ControlKind::OptionButton;
  constexpr auto C = ControlKind::ComboBox;
  // Places are relative to the client area, and "&" stands before the access letter. The order of
  // the rows is not the tab order: on frmCalnotic cmdNo comes first but has index 1, so the focus
  // starts on cmdYes with index 0.
  const Expected table[] = {
      {frmCalintro, "cboModel", C, 7, 17, 1, 23, 0, true, ""},
      {frmCalintro, "optPrint", O, 16, 3, 1, 3, 1, true, ""},
      {frmCalintro, "optValue", O, 19, 3, 1, 3, 2, false, ""},
      {frmCalintro, "cmdCalibrate", B, 3, 61, 3, 16, 3, true, "&Calibrate"},
      {frmCalintro, "cmdQuit", B, 7, 61, 3, 16, 4, true, "E&xit"},
      {frmCalvalue, "txtOffset", T, 13, 39, 3, 6, 0, true, ""},
      {frmCalvalue, "cmdContinue", B, 3, 61, 3, 16, 1, true, "&Continue"},
      {frmCalvalue, "cmdGoBack", B, 7, 61, 3, 16, 2, true, "&Go Back"},
      {frmCalvalue, "cmdQuit", B, 11, 61, 3, 16, 3, true, "E&xit"},
      {frmCalprint, "txtOffset", T, 13, 39, 3, 6, 0, true, ""},
      {frmCalprint, "cmdContinue", B, 3, 61, 3, 16, 1, true, "&Continue"},
      {frmCalprint, "cmdAbort", B, 7, 61, 3, 16, 2, true, "&Abort"},
      {frmCalconf, "cmdDone", B, 3, 61, 3, 16, 0, true, "&Done"},
      {frmCalconf, "cmdReCalibrate", B, 7, 61, 3, 16, 1, true, "&Re-Calibrate"},
      {frmCalcolor, "txtOffset", T, 13, 39, 3, 6, 0, true, ""},
      {frmCalcolor, "cmdContinue", B, 3, 61, 3, 16, 1, true, "&Continue"},
      {frmCalcolor, "cmdAbort", B, 7, 61, 3, 16, 2, true, "&Abort"},
      {frmCalclrcf, "txtOffset", T, 13, 39, 3, 6, 0, true, ""},
      {frmCalclrcf, "cmdContinue", B, 3, 61, 3, 16, 1, true, "&Continue"},
      {frmCalclrcf, "cmdReAlign", B, 7, 61, 3, 16, 2, true, "&Re-Align"},
      {frmCalclrcf, "cmdQuit", B, 11, 61, 3, 16, 3, true, "E&xit"},
      {frmCalnotic, "cmdNo", B, 9, 6, 3, 12, 1, true, "&No"},
      {frmCalnotic, "cmdYes", B, 9, 29, 3, 12, 0, true, "&Yes"},
      {frmCalwarn, "cmdYes", B, 11, 6, 3, 12, 1, true, "&Yes"},
      {frmCalwarn, "cmdNo", B, 11, 26, 3, 12, 0, true, "&No"},
      {frmCalwarnc, "cmdYes", B, 11, 6, 3, 12, 1, true, "&Yes"},
      {frmCalwarnc, "cmdNo", B, 11, 26, 3, 12, 0, true, "&No"},
      {frmCalnores, "cmdQuit", B, 10, 6, 3, 12, 1, true, "E&xit"},
      {frmCalnores, "cmdOK", B, 10, 24, 3, 12, 0, true, "&OK"},
      {frmCalrange, "cmdOK", B, 9, 18, 3, 12, 0, true, "&OK"},
      {frmCalrangeclr, "cmdOK", B, 9, 18, 3, 12, 0, true, "&OK"},
      {frmCalrangeclr2, "cmdOK", B, 9, 18, 3, 12, 0, true, "&OK"},
      {frmCalrncnf, "cmdOK", B, 9, 17, 3, 12, 0, true, "&OK"},
  };
  std::size_t controls = 0;
  for (const FormDesign& design : FormDesigns()) controls += design.Controls.size();
  // The loop below finds rows that have no control; this total finds controls that have no row.
  EXPECT_EQ(controls, std::size(table));
  for (const Expected& e : table) {
    // Kept in a local for the whole pass, because `found` points into its Controls.
    const FormDesign design = FormDesignOf(e.form);
    const ControlDesign* found = nullptr;
    for (const ControlDesign& c : design.Controls)
      if (c.Name == e.control) found = &c;
    // Stops the test on a missing control, since `found` is dereferenced from here on.
    ASSERT_NE(found, nullptr) << e.form << "." << e.control;
    const std::string where = std::string(e.form.Text) + "." + e.control;
    EXPECT_EQ(found->Kind, e.kind) << where;
    EXPECT_EQ(found->Top, e.top) << where;
    EXPECT_EQ(found->Left, e.left) << where;
    EXPECT_EQ(found->Height, e.height) << where;
    EXPECT_EQ(found->Width, e.width) << where;
    EXPECT_EQ(found->TabIndex, e.tabIndex) << where;
    EXPECT_EQ(found->TabStop, e.tabStop) << where;
    EXPECT_EQ(found->Caption, e.caption) << where;
    if (e.kind != B) {
      EXPECT_EQ(found->ForeColor, 15) << where;
      EXPECT_EQ(found->BackColor, 1) << where;
    } else {
      EXPECT_EQ(found->BackColor, 1) << where;
    }
  }
}

TEST(FormDesignLookup, ByNameAndUnknownName) {
  EXPECT_EQ(FormDesignOf(frmCalnores).Controls.size(), 2u);
  // An unknown name must throw; an empty design returned instead would go unnoticed by a caller.
  EXPECT_THROW(FormDesignOf(FormName{"frmCalnone"}), std::invalid_argument);
}

}  // namespace
}  // namespace marletcal
