// Loading, showing, hiding and unloading forms; the GotFocus queue; show
// modal; the run's end passing through the event loop.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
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

constexpr Cell Desktop{0xB0, 0x07};  // light shade, light grey on black

// Deriving from TestForms gives each test its own terminal, toolkit and four unloaded forms, since
// GoogleTest builds a new fixture object per test. A test can therefore set handlers and change
// forms without undoing it afterwards.
class Lifecycle : public ::testing::Test, protected test::TestForms {
 protected:
  std::vector<std::string> log;

  // Compares character and attribute of each cell, so a single leftover letter or a changed colour
  // makes it false.
  bool ScreenIsDesktop() const {
    for (int r = 0; r < ScreenRows; ++r)
      for (int c = 0; c < ScreenColumns; ++c)
        if (!(terminal.Screen().At(c, r) == Desktop)) return false;
    return true;
  }
};

TEST_F(Lifecycle, NothingOfAFormIsOnTheScreenBeforeItsLoadEnds) {
  bool sawDesktopThroughout = false;
  entry.OnLoad = [&] {
    entry.SetCurrentX(3);
    entry.SetCurrentY(2);
    entry.PrintLine("Title");
    entry.Button(test::cmdContinue).SetCaption("&Weiter");
    entry.Box(test::txtOffset).Move(30, 17);
    toolkit.SetSchemeEntry(SchemeEntry::ButtonCaption, 7);
    EXPECT_FALSE(entry.Visible());
    // Only recorded here and checked after Show. The flag starts false, so a load handler that
    // never ran would fail the test too.
    sawDesktopThroughout = ScreenIsDesktop();
  };
  entry.Show();
  EXPECT_TRUE(sawDesktopThroughout);
  EXPECT_EQ(terminal.Row(2, 3, 5), "Title");
  // The button starts at column 61 and is 16 wide, which leaves 14 columns inside its frame.
  // "Weiter" takes 6 of them, so 4 stay free on each side and the text starts at 62 + 4 = 66. The
  // ampersand is not drawn.
  EXPECT_EQ(terminal.Row(4, 66, 6), "Weiter");  // centred in columns 62..75
  // The text box was moved before the form appeared: its frame is at (30, 17).
  EXPECT_EQ(terminal.Screen().At(30, 17).Char, 0xDA);
  EXPECT_EQ(terminal.Screen().At(39, 13).Attr, 0x17);  // design place is plain client area
}

TEST_F(Lifecycle, ShowGivesFocusToLowestTabIndexAndQueuesGotFocusAfterTheHandler) {
  entry.Box(test::txtOffset).OnGotFocus = [&] { log.push_back("GotFocus"); };
  choice.Button(test::cmdCalibrate).OnClick = [&] {
    log.push_back("click begins");
    entry.Show();
    choice.Hide();
    log.push_back("click ends");
  };
  choice.Show();
  // Empties the queue of whatever showing the choice form put there, so the pending event found
  // further down can only come from the click.
  toolkit.RunPendingEvents();
  // HandleEvent runs the click but leaves the queue alone, which is what lets the test look
  // between the two steps. Focus is on the combo box, so Enter reaches Calibrate as the default
  // button.
  toolkit.HandleEvent(KeyEvent{Key::Enter});
  EXPECT_EQ(log, (std::vector<std::string>{"click begins", "click ends"}));
  EXPECT_TRUE(toolkit.HasPendingEvents());
  toolkit.RunPendingEvents();
  EXPECT_EQ(log, (std::vector<std::string>{"click begins", "click ends", "GotFocus"}));
  EXPECT_TRUE(entry.Box(test::txtOffset).HasFocus());
  EXPECT_EQ(toolkit.ActiveForm(), &entry);
  // The text box has its corner at column 39, row 13, and its frame takes one cell, so typing
  // starts at (40, 14).
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{40, 14}));
}

TEST_F(Lifecycle, FormUnloadedAndShownFromItsOwnClickReloadsEmpty) {
  int loads = 0;
  bool desktopDuringReload = false;
  entry.OnLoad = [&] {
    ++loads;
    // The second load runs inside the Abort click, between Unload and the end of Show. The old
    // picture must be gone by then, or the load handler would work over a stale screen.
    if (loads == 2) desktopDuringReload = ScreenIsDesktop();
    entry.SetCurrentY(2);
    entry.PrintLine("load " + std::to_string(loads));
  };
  entry.Button(test::cmdAbort).OnClick = [&] {
    entry.Unload();
    entry.Show();
    // The handler belongs to the form it has just unloaded. This entry shows that it runs to its
    // end, and the second load shows that OnLoad outlives the unload as well.
    log.push_back("handler ran on");
  };
  entry.Show();
  toolkit.RunPendingEvents();
  terminal.PushText("-7");
  terminal.PushKey(Key::Escape);
  // Three inputs are waiting: the two characters of "-7" and Escape, which presses Abort as the
  // cancel button.
  for (int i = 0; i < 3; ++i) toolkit.Dispatch(terminal.WaitForInput());

  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(desktopDuringReload);
  EXPECT_EQ(log, (std::vector<std::string>{"handler ran on"}));
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "");
  EXPECT_EQ(terminal.Row(2, 0, 6), "load 2");
  // The cells where "-7" was typed are blank again, so the screen agrees with the empty Text.
  EXPECT_EQ(terminal.Row(14, 40, 4), "    ");
  EXPECT_TRUE(entry.Box(test::txtOffset).HasFocus());
}

TEST_F(Lifecycle, HiddenFormComesBackAsLeftWithoutLoadingAgain) {
  int loads = 0;
  choice.OnLoad = [&] {
    ++loads;
    choice.SetCurrentY(2);
    choice.SetCurrentX(3);
    choice.PrintLine("Painted once");
    for (const char* model : {"A", "B", "C"}) choice.Combo(test::cboModel).AddItem(model);
    choice.Combo(test::cboModel).SetListIndex(2);
  };
  choice.Show();
  // Both changes differ from what loading leaves behind (index 2, and optPrint selected). A hidden
  // reload would bring back "C" and optPrint, and the checks below would see it.
  choice.Combo(test::cboModel).SetListIndex(0);
  choice.Option(test::optValue).SetValue(true);
  choice.Hide();
  EXPECT_TRUE(choice.Loaded());
  EXPECT_TRUE(ScreenIsDesktop());
  choice.Show();

  EXPECT_EQ(loads, 1);
  EXPECT_EQ(choice.Combo(test::cboModel).ListCount(), 3);
  EXPECT_EQ(choice.Combo(test::cboModel).Text(), "A");
  EXPECT_TRUE(choice.Option(test::optValue).Value());
  // Selecting one option clears the other in its group, and that too has to survive the hiding.
  EXPECT_FALSE(choice.Option(test::optPrint).Value());
  EXPECT_EQ(terminal.Row(2, 3, 12), "Painted once");
}

TEST_F(Lifecycle, UnloadDiscardsStateAndUnloadingTwiceDoesNothing) {
  choice.Show();
  choice.Combo(test::cboModel).AddItem("A");
  choice.Combo(test::cboModel).SetListIndex(0);
  choice.Option(test::optValue).SetValue(true);
  choice.Button(test::cmdQuit).SetCaption("&Ende");
  choice.Combo(test::cboModel).Move(3, 3);
  choice.Unload();
  // The form is already unloaded here, so this second call must neither fail nor disturb the later
  // Show.
  choice.Unload();
  EXPECT_FALSE(choice.Loaded());
  choice.Show();
  EXPECT_EQ(choice.Combo(test::cboModel).ListCount(), 0);
  EXPECT_EQ(choice.Combo(test::cboModel).ListIndex(), -1);
  EXPECT_TRUE(choice.Option(test::optPrint).Value());
  EXPECT_FALSE(choice.Option(test::optValue).Value());
  EXPECT_EQ(choice.Button(test::cmdQuit).Caption(), "E&xit");
  // Back at the column given in the design, not at the 3 it was moved to.
  EXPECT_EQ(choice.Combo(test::cboModel).Left(), 17);
  EXPECT_EQ(choice.CurrentX(), 0);
  EXPECT_EQ(choice.CurrentY(), 0);
}

TEST_F(Lifecycle, ActiveFormGoesAwayTopmostRemainingBecomesActive) {
  entry.Show();
  warn.Show();
  EXPECT_EQ(toolkit.ActiveForm(), &warn);
  // cmdNo comes second in the design but has tab index 0, so tab order and not list order picks
  // the first focus.
  EXPECT_TRUE(warn.Button(test::cmdNo).HasFocus());
  warn.Hide();
  EXPECT_EQ(toolkit.ActiveForm(), &entry);
  entry.Hide();
  EXPECT_EQ(toolkit.ActiveForm(), nullptr);
  EXPECT_FALSE(terminal.Cursor().has_value());
}

TEST_F(Lifecycle, SetFocusBeneathJustUnloadedDialogReactivatesScreenAndRaisesGotFocus) {
  int gotFocus = 0;
  entry.Box(test::txtOffset).OnGotFocus = [&] { ++gotFocus; };
  entry.Button(test::cmdContinue).OnClick = [&] { error.Show(); };
  error.Button(test::cmdOK).OnClick = [&] {
    error.Unload();
    entry.Box(test::txtOffset).SetFocus();
  };
  entry.Show();
  toolkit.RunPendingEvents();
  // The later count of 2 means something only if the first Show raised exactly one event, so the
  // test stops here otherwise.
  ASSERT_EQ(gotFocus, 1);
  toolkit.Dispatch(KeyEvent{Key::Enter});  // Continue: the dialog opens
  EXPECT_EQ(toolkit.ActiveForm(), &error);
  // A focused button still has a cursor position, on the first letter of its caption, but the
  // cursor is not drawn.
  EXPECT_EQ(terminal.Cursor()->Look, CursorLook::Hidden);  // on the dialog's button
  EXPECT_EQ(terminal.Screen().At(terminal.Cursor()->Column, terminal.Cursor()->Row).Char, 'O');
  toolkit.Dispatch(KeyEvent{Key::Enter});  // OK
  EXPECT_EQ(toolkit.ActiveForm(), &entry);
  // No RunPendingEvents is needed before this check: Dispatch handles the key and then delivers
  // the GotFocus that SetFocus queued.
  EXPECT_EQ(gotFocus, 2);
  EXPECT_EQ(terminal.Cursor(), (CursorPosition{40, 14}));
}

TEST_F(Lifecycle, GotFocusQueuedForAFormUnloadedMeanwhileIsDropped) {
  int gotFocus = 0;
  entry.Box(test::txtOffset).OnGotFocus = [&] { ++gotFocus; };
  entry.Show();
  // The event from Show is still queued at this point. The handler stays set, so a delivery would
  // be counted.
  entry.Unload();
  toolkit.RunPendingEvents();
  EXPECT_EQ(gotFocus, 0);
}

TEST_F(Lifecycle, ShowModalReturnsWhenItsFormIsUnloaded) {
  error.Button(test::cmdOK).OnClick = [&] {
    log.push_back("OK");
    error.Unload();
  };
  entry.Button(test::cmdContinue).OnClick = [&] {
    log.push_back("before");
    error.ShowModal();
    log.push_back("after");
  };
  entry.Show();
  terminal.PushKey(Key::Enter);  // Continue on the screen
  terminal.PushKey(Key::Tab);    // inside the modal loop: OK keeps the focus
  terminal.PushKey(Key::Enter);  // OK
  // This one call takes only the first Enter itself. The loop inside ShowModal reads Tab and the
  // second Enter, and the call returns after "after" is logged, which is why no key remains.
  toolkit.Dispatch(terminal.WaitForInput());
  EXPECT_EQ(log, (std::vector<std::string>{"before", "OK", "after"}));
  EXPECT_EQ(terminal.Remaining(), 0u);
  EXPECT_EQ(toolkit.ActiveForm(), &entry);
}

TEST_F(Lifecycle, ModalLoopAskingForInputWithEmptyScriptThrows) {
  entry.Button(test::cmdContinue).OnClick = [&] { error.ShowModal(); };
  entry.Show();
  EXPECT_THROW(toolkit.Dispatch(KeyEvent{Key::Enter}), ScriptExhausted);
  // The exception leaves ShowModal without hiding the dialog, so the form's state is still that of
  // the open loop.
  EXPECT_TRUE(error.Visible());
}

// What the program throws to end its run from any depth (the toolkit knows
// nothing of the session's own type).
struct EndOfRun {
  int ExitStatus = 0;
};

// The first Enter makes Run open the dialog, and the second presses OK inside the loop of
// ShowModal. The exception then has to cross the inner loop, the Continue handler and Run. A loop
// that swallowed it would let "never" into the log or keep the catch below from running.
TEST_F(Lifecycle, ProgramEndFromANestedHandlerPassesThroughBothLoops) {
  error.Button(test::cmdOK).OnClick = [] { throw EndOfRun{3}; };
  entry.Button(test::cmdContinue).OnClick = [&] {
    error.ShowModal();
    log.push_back("never");
  };
  entry.Show();
  terminal.PushKey(Key::Enter);
  terminal.PushKey(Key::Enter);
  try {
    toolkit.Run();
  } catch (const EndOfRun& end) {
    log.push_back("ended " + std::to_string(end.ExitStatus));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"ended 3"}));
}

// A name's type fixes the kind of control it finds: a name of another kind,
// or a bare string, does not compile.
template <typename Name>
concept FindsButton = requires(Form& form, Name name) { form.Button(name); };
static_assert(FindsButton<ButtonName>);
static_assert(!FindsButton<TextBoxName>);
static_assert(!FindsButton<const char*>);
// The conversion is only ruled out implicitly: writing FormName{"frmNone"}, as the lookup test
// does, still compiles.
static_assert(!std::is_convertible_v<const char*, FormName>);

TEST_F(Lifecycle, LookupsByName) {
  EXPECT_EQ(&toolkit.FindForm(test::frmEntry), &entry);
  // Controls keep the order of the design, where the text box is listed first.
  EXPECT_EQ(&entry.Box(test::txtOffset), entry.Controls()[0].get());
  EXPECT_THROW(toolkit.FindForm(FormName{"frmNone"}), std::invalid_argument);
  EXPECT_THROW(entry.Button(test::cmdOK), std::invalid_argument);    // on another form only
  EXPECT_THROW(entry.Combo(test::cboModel), std::invalid_argument);
  // The design carries the name frmEntry, which the fixture has already added, and a second form
  // of the same name is refused.
  EXPECT_THROW(toolkit.AddForm(test::EntryScreen()), std::invalid_argument);
}

}  // namespace
}  // namespace marletcal
