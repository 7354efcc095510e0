// Keys and mouse: Enter and Esc roles, access keys, Tab order with the
// option group as one stop, arrows in the group, the combo list, text editing
// and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "scripted_terminal.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"
#include "test_forms.h"

namespace marletcal {
namespace {

// Char and Alt keep their defaults, so the event carries neither a letter nor the Alt state.
KeyEvent Press(Key code) { return KeyEvent{.Code = code}; }
KeyEvent Letter(char ch) { return KeyEvent{.Code = Key::Character, .Char = static_cast<std::uint8_t>(ch)}; }
KeyEvent Alt(char ch) { return KeyEvent{.Code = Key::Character, .Char = static_cast<std::uint8_t>(ch), .Alt = true}; }

// Events go straight to toolkit.Dispatch, without Run or a script of queued input, so each key or
// click has been handled before the next line checks its effect. The button handlers only record:
// no form closes on a click, and a test can go on sending input to the same form.
class Input : public ::testing::Test, protected test::TestForms {
 protected:
  Input() {
    // Only these three forms get recording handlers, so a press on a button of another form would
    // leave clicks unchanged.
    for (Form* form : {&entry, &choice, &warn})
      for (const auto& control : form->Controls())
        if (control->Kind() == ControlKind::CommandButton) {
          auto& button = static_cast<CommandButton&>(*control);
          // form is captured as a pointer value, and button refers to the control itself, not to
          // the loop's variable, so the handler stays valid after the loop for as long as the form
          // keeps the control.
          button.OnClick = [this, form, &button] { clicks.push_back(form->Name() + "." + button.Name()); };
        }
    // Entry Mi stands at index i, which lets the tests check an index by its text: index 4 is
    // "M4".
    choice.OnLoad = [this] {
      for (const char* model : {"M0", "M1", "M2", "M3", "M4", "M5"}) choice.Combo(test::cboModel).AddItem(model);
    };
  }
  void Type(std::string_view text) {
    for (char ch : text) toolkit.Dispatch(Letter(ch));
  }
  // The result is empty both when no form is active and when the active form has no focused
  // control.
  std::string Focused() const {
    const Form* active = toolkit.ActiveForm();
    return active && active->FocusedControl() ? active->FocusedControl()->Name() : "";
  }

  // "form.button" for each press, in order. Most tests compare the whole list, so an unexpected
  // extra press fails them too.
  std::vector<std::string> clicks;
};

TEST_F(Input, EnterPressesDefaultEscPressesCancel) {
  entry.Show();
  Type("5");
  toolkit.Dispatch(Press(Key::Enter));
  // The Continue handler left the form open, so Esc still finds it active.
  toolkit.Dispatch(Press(Key::Escape));
  EXPECT_EQ(clicks, (std::vector<std::string>{"frmEntry.cmdContinue", "frmEntry.cmdAbort"}));
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "5");
}

TEST_F(Input, EnterOnAnotherFocusedButtonPressesThatButton) {
  entry.Show();
  toolkit.Dispatch(Press(Key::BackTab));  // from the text box back to Abort
  ASSERT_EQ(Focused(), "cmdAbort");
  toolkit.Dispatch(Press(Key::Enter));
  EXPECT_EQ(clicks, (std::vector<std::string>{"frmEntry.cmdAbort"}));
}

TEST_F(Input, DialogWithoutCancelIgnoresEscAndEnterAnswersItsDefault) {
  warn.Show();
  toolkit.Dispatch(Press(Key::Escape));
  EXPECT_TRUE(clicks.empty());
  toolkit.Dispatch(Press(Key::Enter));
  EXPECT_EQ(clicks, (std::vector<std::string>{"dlgWarn.cmdNo"}));
}

TEST_F(Input, AccessKeys) {
  struct Case {
    const char* what;
    KeyEvent key;
    const char* pressed;  // "" for none
  };
  const Case cases[] = {
      {"Alt with the letter", Alt('a'), "frmEntry.cmdAbort"},
      {"Alt with the capital", Alt('C'), "frmEntry.cmdContinue"},
      {"a letter that is no access key", Alt('q'), ""},
      {"a plain letter in the text box is typed", Letter('a'), ""},
  };
  // Unloading and showing the form again starts each case in the text box, whatever the case
  // before did with the focus. The plain letter is the last case, so its text is still there for
  // the check after the loop.
  for (const Case& c : cases) {
    clicks.clear();
    entry.Unload();
    entry.Show();
    toolkit.Dispatch(c.key);
    // An empty name has to become an empty list; a list holding one empty string would not equal
    // clicks.
    const std::vector<std::string> expected =
        std::string(c.pressed).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pressed};
    EXPECT_EQ(clicks, expected) << c.what;
  }
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "a");

  // With the focus on a command button the plain letter works as well.
  warn.Show();
  toolkit.Dispatch(Letter('y'));
  EXPECT_EQ(clicks.back(), "dlgWarn.cmdYes");
}

TEST_F(Input, TabVisitsComboSelectedOptionAndButtonsThenWraps) {
  choice.Show();
  std::vector<std::string> visited{Focused()};
  for (int i = 0; i < 4; ++i) {
    toolkit.Dispatch(Press(Key::Tab));
    visited.push_back(Focused());
  }
  // Five stops from four Tabs: the last one wraps to the start. optValue is missing because the
  // group is entered only at its selected option.
  EXPECT_EQ(visited, (std::vector<std::string>{"cboModel", "optPrint", "cmdCalibrate", "cmdQuit", "cboModel"}));

  // The walk back starts on cboModel, where the Tabs ended, so the first BackTab already wraps to
  // the last button.
  std::vector<std::string> back;
  for (int i = 0; i < 4; ++i) {
    toolkit.Dispatch(Press(Key::BackTab));
    back.push_back(Focused());
  }
  EXPECT_EQ(back, (std::vector<std::string>{"cmdQuit", "cmdCalibrate", "optPrint", "cboModel"}));
}

TEST_F(Input, ArrowsInTheOptionGroupSelectTheOtherWhichBecomesTheTabStop) {
  choice.Show();
  toolkit.Dispatch(Press(Key::Tab));
  toolkit.Dispatch(Press(Key::Down));
  EXPECT_TRUE(choice.Option(test::optValue).Value());
  EXPECT_FALSE(choice.Option(test::optPrint).Value());
  EXPECT_EQ(Focused(), "optValue");
  // Row takes the row, the column and the number of cells, and gives code page 437 bytes; 0x07 is
  // the bullet of the selected option.
  EXPECT_EQ(terminal.Row(19, 3, 3), "(\x07)");
  EXPECT_EQ(terminal.Row(16, 3, 3), "( )");

  // One full lap from optValue: cmdCalibrate, cmdQuit, cboModel and back into the group.
  toolkit.Dispatch(Press(Key::Tab));
  toolkit.Dispatch(Press(Key::Tab));
  toolkit.Dispatch(Press(Key::Tab));
  toolkit.Dispatch(Press(Key::Tab));
  EXPECT_EQ(Focused(), "optValue");  // cboModel, then the selected option

  toolkit.Dispatch(Press(Key::Up));
  EXPECT_TRUE(choice.Option(test::optPrint).Value());
  choice.Option(test::optValue).SetValue(true);  // set from a handler: the group follows
  EXPECT_FALSE(choice.Option(test::optPrint).Value());
}

TEST_F(Input, ComboFieldUpDownChangeSelectionDirectly) {
  choice.Show();
  ComboBox& combo = choice.Combo(test::cboModel);
  combo.SetListIndex(5);
  EXPECT_EQ(terminal.Row(7, 17, 2), "M5");
  toolkit.Dispatch(Press(Key::Down));
  EXPECT_EQ(combo.ListIndex(), 5);  // the last entry stays
  toolkit.Dispatch(Press(Key::Up));
  EXPECT_EQ(combo.Text(), "M4");
  EXPECT_EQ(terminal.Row(7, 17, 2), "M4");
  // With six entries the last valid index is 5, so 6 is just past the end.
  combo.SetListIndex(6);  // outside the list: nothing changes
  EXPECT_EQ(combo.ListIndex(), 4);
  Type("M");              // no typing into the field
  EXPECT_EQ(combo.Text(), "M4");
  EXPECT_FALSE(combo.IsOpen());
}

TEST_F(Input, ComboListOpensMovesPicksAndEscClosesWithoutChange) {
  choice.Show();
  ComboBox& combo = choice.Combo(test::cboModel);
  combo.SetListIndex(1);
  // Each round must end with the selection still at 1, because the next opener expects the
  // highlight there. Down moves the highlight to 2 before Esc, which shows that the move is
  // discarded.
  for (KeyEvent opener : {Press(Key::F4), KeyEvent{.Code = Key::Down, .Alt = true}, Letter(' ')}) {
    toolkit.Dispatch(opener);
    EXPECT_TRUE(combo.IsOpen());
    EXPECT_EQ(combo.HighlightedIndex(), 1);
    toolkit.Dispatch(Press(Key::Down));
    toolkit.Dispatch(Press(Key::Escape));
    EXPECT_FALSE(combo.IsOpen());
    EXPECT_EQ(combo.ListIndex(), 1);
  }
  EXPECT_TRUE(clicks.empty());  // Esc in the list is not Exit

  // End highlights index 5, Up goes to 4, and Enter takes it: "M4".
  toolkit.Dispatch(Press(Key::F4));
  toolkit.Dispatch(Press(Key::End));
  toolkit.Dispatch(Press(Key::Up));
  toolkit.Dispatch(Press(Key::Enter));
  EXPECT_EQ(combo.Text(), "M4");
  EXPECT_TRUE(clicks.empty());  // Enter in the list is not Calibrate
  EXPECT_EQ(terminal.Row(8, 17, 2), "  ");  // the list is gone from under the field

  toolkit.Dispatch(Press(Key::F4));
  // The highlight is on M0 when Tab leaves, so a list that took its highlight on closing would
  // show "M0" here.
  toolkit.Dispatch(Press(Key::Home));
  toolkit.Dispatch(Press(Key::Tab));  // leaving closes it unchanged
  EXPECT_FALSE(combo.IsOpen());
  EXPECT_EQ(combo.Text(), "M4");
  EXPECT_EQ(Focused(), "optPrint");
}

TEST_F(Input, TextBoxEditsOneLineAndKeepsUpTo255Bytes) {
  entry.Show();
  TextBox& box = entry.Box(test::txtOffset);
  Type("123");
  toolkit.Dispatch(Press(Key::Left));
  toolkit.Dispatch(Press(Key::Backspace));  // "13", insertion point after 1
  // "13" becomes "1-3"; Home and Delete leave "-3", and End with 9 gives "-39", insertion point 3.
  Type("-");
  toolkit.Dispatch(Press(Key::Home));
  toolkit.Dispatch(Press(Key::Delete));
  toolkit.Dispatch(Press(Key::End));
  Type("9");
  toolkit.Dispatch(Press(Key::Right));       // at the end: stays
  EXPECT_EQ(box.Text(), "-39");
  EXPECT_EQ(box.InsertionPoint(), 3u);

  box.SetText("");
  // The last 5 of the 260 keys find the box full and are ignored. SetText below cuts its argument
  // to the same length.
  Type(std::string(260, '7'));
  EXPECT_EQ(box.Text(), std::string(255, '7'));
  box.SetText(std::string(300, '8'));
  EXPECT_EQ(box.Text().size(), 255u);
}

TEST_F(Input, ClicksOnTheActiveForm) {
  choice.Show();
  toolkit.Dispatch(MouseEvent{70, 8});   // inside Exit
  toolkit.Dispatch(MouseEvent{4, 19});   // optValue
  EXPECT_TRUE(choice.Option(test::optValue).Value());
  EXPECT_EQ(Focused(), "optValue");
  toolkit.Dispatch(MouseEvent{20, 7});   // the combo field opens its list
  ASSERT_TRUE(choice.Combo(test::cboModel).IsOpen());
  // The field is in row 7 and the list starts in row 8, so row 11 is index 3.
  toolkit.Dispatch(MouseEvent{18, 11});  // fourth row of the list
  EXPECT_EQ(choice.Combo(test::cboModel).Text(), "M3");
  EXPECT_FALSE(choice.Combo(test::cboModel).IsOpen());
  toolkit.Dispatch(MouseEvent{20, 7});
  toolkit.Dispatch(MouseEvent{60, 20});  // outside the list: closes unchanged
  EXPECT_EQ(choice.Combo(test::cboModel).Text(), "M3");
  EXPECT_FALSE(choice.Combo(test::cboModel).IsOpen());
  toolkit.Dispatch(MouseEvent{30, 2});   // bare client area: nothing
  // Only the first click pressed a button; those that opened, picked from or closed the list added
  // nothing.
  EXPECT_EQ(clicks, (std::vector<std::string>{"frmChoice.cmdQuit"}));
}

TEST_F(Input, ClickInTextBoxFocusesItAtTheCellAndClicksOffTheActiveFormAreIgnored) {
  int gotFocus = 0;
  entry.Box(test::txtOffset).OnGotFocus = [&] { ++gotFocus; };
  entry.Show();
  Type("-20");
  toolkit.Dispatch(Press(Key::BackTab));
  ASSERT_EQ(terminal.Cursor(), (CursorPosition{.Column = 66, .Row = 8, .Look = CursorLook::Hidden}));  // Abort's A
  // The text starts at column 40, inside the frame, and "-20" fits without scrolling, so column 41
  // is index 1.
  toolkit.Dispatch(MouseEvent{41, 14});  // on the "2"
  EXPECT_EQ(Focused(), "txtOffset");
  EXPECT_EQ(entry.Box(test::txtOffset).InsertionPoint(), 1u);
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{41, 14}));
  // Once when the form was shown and once for the click.
  EXPECT_EQ(gotFocus, 2);

  warn.Show();
  // The dialog's frame ends at column 62, so column 70 still shows the button, but the form
  // beneath is not active.
  toolkit.Dispatch(MouseEvent{70, 4});   // Continue of the screen beneath, uncovered
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(toolkit.ActiveForm(), &warn);
  toolkit.Dispatch(MouseEvent{48, 16});  // No of the dialog
  EXPECT_EQ(clicks, (std::vector<std::string>{"dlgWarn.cmdNo"}));
}

}  // namespace
}  // namespace marletcal
