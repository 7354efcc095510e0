// The dialogs over their screens: range errors, abort warnings, the printer
// that does not respond, the ways out that print nothing more, and the colour
// scheme the dialogs leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "german_jobs.h"
#include "program_harness.h"
#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/text_box.h"

namespace marletcal::test {
namespace {

using Seen = std::vector<std::string>;
using Outcome = Program::Outcome;
using Road = std::function<void(Program&)>;

void UpTo(Program& p, int steps) {
  for (int i = 0; i < steps; ++i) p.Press(Key::Up);
}

// From the preselected colour model (list entry 5).
constexpr int ToMarlet180 = 4;
constexpr int ToMarlet180Plus = 3;

void ToCalprintWithMarlet180(Program& p) {
  UpTo(p, ToMarlet180);
  p.Press(Key::Enter);
}
void ToCalvalueWithTheColourModel(Program& p) { p.Press(Key::Tab).Press(Key::Down).Press(Key::Enter); }
void ToCalcolor(Program& p) { p.Press(Key::Enter).Press(Key::Enter); }
void ToCalclrcfWith1(Program& p) {
  ToCalcolor(p);
  p.Type("1").Press(Key::Enter);
}

const Bytes Marlet180Pattern = CalibrationPatternStream(PatternFrame(SessionStartMono, "Marlet 180", 25));
const Bytes ColourAlignment = ColourPatternStream(AlignmentFrame(SessionStartColour));

struct RangeCase {
  FormName Screen;
  FormName Dialog;
  Road Reach;
  Bytes PrintedOnArrival;
  const char* Refused;
  Key Confirm;           // the button that checks the value
  std::int16_t Target;   // what the refusal leaves in the target
  const char* Accepted;
  Bytes PrintedOnAcceptance;
};

std::int16_t TargetOf(Program& p, const RangeCase& c) {
  return c.Screen == frmCalprint || c.Screen == frmCalvalue ? p.State.CalOffset : p.State.ColourOffset;
}

// Each screen refuses with its own range dialog, empties its box, prints
// nothing; OK puts the focus back into the box without a reprint; a value
// accepted afterwards moves on with it.
TEST(RangeDialog, RefusesOverItsScreenAndReturnsTheFocusWithoutReprinting) {
  const std::vector<RangeCase> cases = {
      {frmCalprint, frmCalrange, ToCalprintWithMarlet180, Marlet180Pattern, "21", Key::Enter, 21, "20.5",
       CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180", 20), Value(20))},
      {frmCalvalue, frmCalrncnf, ToCalvalueWithTheColourModel, "", "", Key::Enter, 21, "0",
       CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(0))},
      {frmCalcolor, frmCalrangeclr, ToCalcolor, ColourAlignment, "9", Key::Enter, 9, "-8.5",
       ColourConfirmationStream(AlignmentConfirmationFrame(), Value(-8))},
      {frmCalclrcf, frmCalrangeclr2, ToCalclrcfWith1,
       ColourAlignment + ColourConfirmationStream(AlignmentConfirmationFrame(), Value(1)), "1 2", Key::Escape, 12,
       "5abc", ColourConfirmationStream(AlignmentConfirmationFrame(), Value(5))},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.Dialog);
    Program p;
    c.Reach(p);
    p.Type(c.Refused).Press(c.Confirm);
    ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
    TextBox& box = p.FormNamed(c.Screen).Box(txtOffset);
    EXPECT_EQ(p.Showing(), std::string(c.Dialog.Text) + " over " + std::string(c.Screen.Text));
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(TargetOf(p, c), c.Target);
    EXPECT_EQ(p.Log.Stream, c.PrintedOnArrival);

    p.Press(Key::Escape);  // no dialog has a cancel button
    p.Press(Key::Enter);   // OK
    ASSERT_EQ(p.Continue(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Showing(), c.Screen.Text);
    EXPECT_TRUE(box.HasFocus());
    EXPECT_FALSE(p.FormNamed(c.Dialog).Loaded());
    EXPECT_EQ(p.Log.Stream, c.PrintedOnArrival);

    p.Type(c.Accepted).Press(c.Confirm);
    ASSERT_EQ(p.Continue(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Log.Stream, c.PrintedOnArrival + c.PrintedOnAcceptance);
  }
}

// A few entries of the acceptance rule through the real screens, both limits:
// the target written, and a range dialog or a print.
TEST(RangeDialog, TypedFormsThroughTheScreens) {
  struct Typed {
    Road Reach;
    FormName Dialog;
    const char* Text;
    bool Accepted;
    std::int16_t Target;
  };
  const std::vector<Typed> cases = {
      {ToCalprintWithMarlet180, frmCalrange, "00", false, 21},
      {ToCalprintWithMarlet180, frmCalrange, "40000", false, 21},
      {ToCalprintWithMarlet180, frmCalrange, "1 2", true, 12},
      {ToCalvalueWithTheColourModel, frmCalrncnf, " -7", true, -7},
      {ToCalvalueWithTheColourModel, frmCalrncnf, "-", false, 21},
      {ToCalcolor, frmCalrangeclr, "&HA", false, 10},
      {ToCalcolor, frmCalrangeclr, "2.5", true, 2},
      {ToCalclrcfWith1, frmCalrangeclr2, "0.4", false, 9},
      {ToCalclrcfWith1, frmCalrangeclr2, "0", true, 0},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(std::string(c.Dialog.Text) + " '" + c.Text + "'");
    Program p;
    c.Reach(p);
    ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
    const std::string screen = p.Showing();
    const std::size_t printed = p.Log.Stream.size();
    p.Type(c.Text).Press(screen == "frmCalclrcf" ? Key::Escape : Key::Enter);
    ASSERT_EQ(p.Continue(), Outcome::WaitingForInput);
    const bool calibration = c.Dialog == frmCalrange || c.Dialog == frmCalrncnf;
    EXPECT_EQ(calibration ? p.State.CalOffset : p.State.ColourOffset, c.Target);
    EXPECT_EQ(p.FormNamed(c.Dialog).Loaded(), !c.Accepted);
    EXPECT_EQ(p.Log.Stream.size() > printed, c.Accepted);  // only an acceptance prints
  }
}

struct WarningCase {
  const char* Name;
  Road Reach;
  Bytes Pattern;
  Bytes AtTheEnd;
};

// Enter on the warning is No: back into the box, nothing printed again; Yes
// ends the run, with SessionEndCmd only for the models that ask for it.
TEST(AbortWarning, NoReturnsWithoutReprintingAndYesEndsTheSession) {
  const std::vector<WarningCase> cases = {
      {"Marlet 180", ToCalprintWithMarlet180, Marlet180Pattern, ""},
      {"Marlet 180+", [](Program& p) { UpTo(p, ToMarlet180Plus); p.Press(Key::Enter); },
       CalibrationPatternStream(PatternFrame(SessionStartMono, "Marlet 180+", 24)), SessionEndMono},
      {"Marlet TINTA", [](Program& p) { p.Press(Key::Enter).Alt('N'); },
       CalibrationPatternStream(PatternFrame(SessionStartColour, "Marlet TINTA", 24)), SessionEndColour},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Program p;
    c.Reach(p);
    p.Type("5").Press(Key::Escape);  // Abort
    ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Showing(), "frmCalwarn over frmCalprint");

    p.Press(Key::Enter);  // No
    ASSERT_EQ(p.Continue(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Showing(), "frmCalprint");
    EXPECT_TRUE(p.FormNamed(frmCalprint).Box(txtOffset).HasFocus());
    EXPECT_EQ(p.FormNamed(frmCalprint).Box(txtOffset).Text(), "5");
    EXPECT_EQ(p.Log.Stream, c.Pattern);

    p.Press(Key::Escape).Alt('J');  // Abort, Ja
    ASSERT_EQ(p.Continue(), Outcome::Ended);
    EXPECT_EQ(p.Log.Stream, c.Pattern + c.AtTheEnd);
  }
}

TEST(AbortWarning, OnTheAlignmentScreenReturnsThereAndEndsWithTheColourEnd) {
  Program p;
  ToCalcolor(p);
  p.Press(Key::Escape).Press(Key::Enter);  // Abort, No
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalnotic", "frmCalcolor", "frmCalwarnc over frmCalcolor",
                          "frmCalcolor"}));
  EXPECT_TRUE(p.FormNamed(frmCalcolor).Box(txtOffset).HasFocus());
  EXPECT_EQ(p.Log.Stream, ColourAlignment);

  p.Press(Key::Escape).Alt('J');
  ASSERT_EQ(p.Continue(), Outcome::Ended);
  EXPECT_EQ(p.Log.Stream, ColourAlignment + SessionEndColour);
}

// Exit on these screens ends at once: nothing more reaches the printer, even
// after printing with the colour model.
TEST(EndAtOnce, ExitOnDirectEntryAndAlignmentConfirmationSendsNothingMore) {
  struct Case {
    FormName Screen;
    Road Reach;
    Bytes Printed;
  };
  const std::vector<Case> cases = {
      {frmCalvalue,
       [](Program& p) {
         ToCalvalueWithTheColourModel(p);
         p.Type("5").Press(Key::Enter).Press(Key::Escape);  // confirmation, Re-Calibrate
       },
       CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(5))},
      {frmCalclrcf, ToCalclrcfWith1, ColourAlignment + ColourConfirmationStream(AlignmentConfirmationFrame(), Value(1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Screen.Text);
    Program p;
    c.Reach(p);
    ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Showing(), c.Screen.Text);
    p.Alt('B');  // Beenden
    ASSERT_EQ(p.Continue(), Outcome::Ended);
    EXPECT_EQ(p.Log.Stream, c.Printed);
  }
}

// A write fails in the middle of a label line of the pattern: the dialog is
// over the pattern screen; the device kept what it took, so OK goes on from
// the first byte it did not take, and the job goes on to its end.
TEST(PrinterNotResponding, OkGoesOnWithTheFailedStepOfThePattern) {
  const JobFrame frame = PatternFrame(SessionStartMono, "Marlet 180+", 24);
  const Bytes pattern = CalibrationPatternStream(frame);
  // The first label line of the first row: after the start command, the job
  // set-up, the title line and the row's 23 + 14 command bytes.
  const std::size_t labelStart = SessionStartMono.size() + JobSetup.size() + TitleLine(frame).size() + 23 + 14;
  const std::size_t failedAt = labelStart + 10;

  Program p;
  p.Device.Fail({ScriptedDevice::Where::Write, failedAt, DeviceResult::Failed});
  UpTo(p, ToMarlet180Plus);
  p.Press(Key::Enter);  // Calibrate: the pattern fails
  p.Press(Key::Enter);  // OK
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalnores over frmCalprint", "frmCalprint"}));
  // The printer kept the line's first ten bytes: it gets each byte once.
  EXPECT_EQ(p.Log.Stream, pattern);
  EXPECT_FALSE(p.FormNamed(frmCalnores).Loaded());
  EXPECT_FALSE(p.State.CalPatternPending);
}

// The confirmation prints inside frmCalconf's Load, before that screen is
// visible: the dialog lies over the screen being left. The printer still
// fails after the first OK, so the dialog comes again; the print title is the
// confirmation's, untouched by the dialog.
TEST(PrinterNotResponding, DuringAConfirmationComesOverTheScreenBeingLeftUntilThePrinterIsBack) {
  Program p;
  p.Device.Fail({ScriptedDevice::Where::Open, 1, DeviceResult::Gone, 2});  // the second job's open, twice
  UpTo(p, ToMarlet180Plus);
  p.Press(Key::Enter);
  p.Type("-4").Press(Key::Enter);        // Continue: the confirmation fails at the open
  p.Press(Key::Enter).Press(Key::Enter);  // OK, OK
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalprint", "frmCalnores over frmCalprint", "frmCalconf"}));
  EXPECT_EQ(p.FormNamed(frmCalnores).LoadCount(), 2u);
  EXPECT_EQ(p.Log.Stream, CalibrationPatternStream(PatternFrame(SessionStartMono, "Marlet 180+", 24)) +
                              CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180+", 20), Value(-4)));
  EXPECT_FALSE(p.FormNamed(frmCalprint).Loaded());
}

// Re-Align unloads its screen before showing it again: while the new
// confirmation prints, none of the program's screens is visible.
TEST(PrinterNotResponding, DuringReAlignStandsAlone) {
  Program p;
  p.Device.Fail({ScriptedDevice::Where::Open, 2, DeviceResult::Gone});  // the third job's open
  ToCalclrcfWith1(p);
  p.Type("2").Press(Key::Escape);  // Re-Align: fails at the open
  p.Press(Key::Enter);             // OK
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalnotic", "frmCalcolor", "frmCalclrcf", "frmCalnores", "frmCalclrcf"}));
  EXPECT_EQ(p.Log.Stream, ColourAlignment + ColourConfirmationStream(AlignmentConfirmationFrame(), Value(1)) +
                              ColourConfirmationStream(AlignmentConfirmationFrame(), Value(2)));
}

// Exit during the very first job ends the run: what had gone out stays, and
// no SessionEndCmd follows, though the colour model asks for one.
TEST(PrinterNotResponding, ExitDuringTheFirstJobEndsWithoutSessionEnd) {
  const Bytes confirmation =
      CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(5));
  const std::size_t failedAt = SessionStartColour.size() + 5;  // inside the job set-up

  Program p;
  p.Device.Fail({ScriptedDevice::Where::Write, failedAt, DeviceResult::Failed});
  ToCalvalueWithTheColourModel(p);
  p.Type("5").Press(Key::Enter);  // the confirmation, the run's first job, fails
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
  EXPECT_EQ(p.Showing(), "frmCalnores over frmCalvalue");

  p.Alt('E');  // Be&enden
  ASSERT_EQ(p.Continue(), Outcome::Ended);
  EXPECT_EQ(p.Log.Stream, confirmation.substr(0, failedAt));
  EXPECT_EQ(p.Log.Count("close at once"), 1u);
  EXPECT_EQ(p.Log.Count("open"), 1u);
}

// frmCalnotic frames itself in bright white as the first dialog of the run,
// in light red once any of the seven other dialogs has been loaded.
TEST(ColourScheme, IntroductionEntriesAndTheNoticeFrameAfterOtherDialogs) {
  {
    Program p;
    ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
    const ColourScheme& scheme = p.Screens.Scheme();
    EXPECT_EQ(scheme.Entry(SchemeEntry::ButtonCaption), 7);
    EXPECT_EQ(scheme.Entry(SchemeEntry::AccessKeyLetter), 15);
    EXPECT_EQ(scheme.Entry(SchemeEntry::ScrollBarFore), 15);
    EXPECT_EQ(scheme.Entry(SchemeEntry::ScrollBarBack), 1);
    EXPECT_FALSE(p.State.PrinterInitDone);

    p.Press(Key::Enter);  // the notice, first dialog of the run
    ASSERT_EQ(p.Continue(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Showing(), "frmCalnotic");
    EXPECT_EQ(p.Terminal.Script.Screen().At(15, 6).Attr, MakeAttr(15, 0));  // top-left frame cell
  }
  {
    Program p;
    ToCalvalueWithTheColourModel(p);
    p.Type("x").Press(Key::Enter);  // refused: frmCalrncnf
    p.Press(Key::Enter);            // OK
    p.Press(Key::Escape);           // Go Back
    p.Press(Key::Enter);            // Calibrate: the notice
    ASSERT_EQ(p.Start(), Outcome::WaitingForInput);
    EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalvalue", "frmCalrncnf over frmCalvalue", "frmCalvalue",
                            "frmCalintro", "frmCalnotic"}));
    EXPECT_EQ(p.Terminal.Script.Screen().At(15, 6).Attr, MakeAttr(12, 0));
  }
}

}  // namespace
}  // namespace marletcal::test
