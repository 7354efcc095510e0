// Frames: the screen reaches the terminal only when the loop is about to wait
// and nothing is queued, or when a print job takes the screens.
#include <gtest/gtest.h>

#include <string>

#include "screens/toolkit/colour_scheme.h"
#include "scripted_terminal.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"
#include "test_forms.h"

namespace marletcal {
namespace {

// The terminal of one key at a time: nothing is ever queued, so the loop
// presents before every key.
class KeyAtATimeTerminal final : public Terminal {
 public:
  ScriptedTerminal Script;
  void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) override {
    Script.Present(screen, cursor, surround);
  }
  InputEvent WaitForInput() override { return Script.WaitForInput(); }
};

void RunToTheEndOfTheScript(Toolkit& toolkit) { EXPECT_THROW(toolkit.Run(), ScriptExhausted); }

class Frames : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Toolkit toolkit{terminal};
  Form& entry = toolkit.AddForm(test::EntryScreen());
  Form& warn = toolkit.AddForm(test::WarningDialog());
};

TEST_F(Frames, NothingIsPresentedBeforeTheFirstFormIsVisible) {
  toolkit.SetSchemeEntry(SchemeEntry::DesktopBack, 4);
  RunToTheEndOfTheScript(toolkit);
  EXPECT_EQ(terminal.PresentCount(), 0);
}

TEST_F(Frames, SchemeChangesLoadsAndHandlersBeforeTheFirstWaitPresentNoFrame) {
  toolkit.SetSchemeEntry(SchemeEntry::DesktopBack, 4);
  TextBox& box = entry.Box(test::txtOffset);
  entry.OnLoad = [&] {
    toolkit.SetSchemeEntry(SchemeEntry::DesktopFore, 14);
    entry.SetCaption("loaded");
  };
  box.OnGotFocus = [&] {
    if (box.Text() == "42") return;  // it gets the focus back after the dialog
    box.SetText("42");
    warn.Show();
    warn.Hide();
  };
  entry.Show();
  toolkit.RunPendingEvents();
  EXPECT_EQ(terminal.PresentCount(), 0);

  RunToTheEndOfTheScript(toolkit);
  ASSERT_EQ(terminal.PresentCount(), 1);
  EXPECT_EQ(terminal.LastFrame().Screen, toolkit.Screen());
  EXPECT_EQ(terminal.LastFrame().Surround, toolkit.DesktopCell());
  EXPECT_EQ(terminal.LastFrame().Cursor, toolkit.Cursor());
  EXPECT_EQ(terminal.LastFrame().Screen.At(40, 14).Char, '4');
}

TEST_F(Frames, AQueueOfKeysGivesOneFrameAfterTheLastWithEveryKeyServedInOrder) {
  const Key keys[] = {Key::Backspace, Key::Tab, Key::Tab, Key::BackTab, Key::Tab, Key::Tab, Key::Left, Key::Home};
  KeyAtATimeTerminal slow;
  Toolkit reference{slow};
  Form& referenceEntry = reference.AddForm(test::EntryScreen());
  for (auto* t : {&terminal, &slow.Script}) {
    t->PushText("-12");
    for (const Key key : keys) t->PushKey(key);
    t->PushText("7");
  }
  entry.Show();
  referenceEntry.Show();
  RunToTheEndOfTheScript(toolkit);
  RunToTheEndOfTheScript(reference);

  EXPECT_GT(slow.Script.PresentCount(), 8);
  EXPECT_EQ(terminal.PresentCount(), 1);
  EXPECT_EQ(terminal.LastFrame().Screen, slow.Script.LastFrame().Screen);
  EXPECT_EQ(terminal.LastFrame().Cursor, slow.Script.LastFrame().Cursor);
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "7-1");  // Home, then 7 before the rest
}

// A print job shows its screen at once; keys typed before it are served
// after it, keys that arrive while it runs are dropped at its end.
TEST_F(Frames, APrintJobPresentsAtOnceKeepsEarlierKeysAndDropsLaterOnes) {
  entry.Show();
  terminal.PushText("12");
  toolkit.HoldInputForJob();
  EXPECT_EQ(terminal.PresentCount(), 1);
  EXPECT_EQ(terminal.Remaining(), 0u);
  terminal.PushText("9");  // typed during the job
  toolkit.DropInputOfJob();
  EXPECT_EQ(terminal.Remaining(), 0u);
  RunToTheEndOfTheScript(toolkit);
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "12");
  EXPECT_EQ(terminal.PresentCount(), 2);
}

TEST_F(Frames, AQuestionDuringAJobDropsEverythingTypedBefore) {
  entry.Show();
  terminal.PushText("12");
  toolkit.HoldInputForJob();
  terminal.PushKey(Key::Enter);
  toolkit.DropAllInput();
  terminal.PushText("3");
  RunToTheEndOfTheScript(toolkit);
  EXPECT_EQ(entry.Box(test::txtOffset).Text(), "3");
}

}  // namespace
}  // namespace marletcal
