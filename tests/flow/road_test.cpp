// The roads through the wizard, each with the whole byte stream it prints
// and the screens the user works on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "german_jobs.h"
#include "program_harness.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/option_button.h"
#include "screens/toolkit/text_box.h"

namespace marletcal::test {
namespace {

using Seen = std::vector<std::string>;
using Outcome = Program::Outcome;

// Start-up loads the introduction screen and nothing else; its Load
// preselects the colour model and clears PrinterInitDone.
TEST(Road, StartUpLoadsOnlyTheIntroductionWithTheColourModelPreselected) {
  Program p;
  p.State.PrinterInitDone = true;
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  Form& intro = p.FormNamed(frmCalintro);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro"}));
  for (FormName name : FormNames) EXPECT_EQ(p.FormNamed(name).Loaded(), name == frmCalintro) << name;
  EXPECT_EQ(intro.Combo(cboModel).ListIndex(), 5);
  EXPECT_EQ(intro.Combo(cboModel).Text(), "Marlet TINTA");
  EXPECT_TRUE(intro.Combo(cboModel).HasFocus());
  EXPECT_TRUE(intro.Option(optPrint).Value());
  EXPECT_FALSE(p.State.PrinterInitDone);
  EXPECT_TRUE(p.Log.Events.empty());
}

TEST(Road, MonochromeModelPatternValueConfirmationDone) {
  Program p;
  p.Press(Key::Up).Press(Key::Up).Press(Key::Up);  // from the colour model up to "Marlet 180+"
  p.Press(Key::Enter);                              // Calibrate
  p.Type("-3").Press(Key::Enter);                   // Continue
  p.Press(Key::Enter);                              // Done
  ASSERT_EQ(p.Start(), Outcome::Ended);

  EXPECT_EQ(p.Log.Stream, CalibrationPatternStream(PatternFrame(SessionStartMono, "Marlet 180+", 24)) +
                              CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180+", 20), Value(-3)) +
                              SessionEndMono);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalprint", "frmCalconf", "end"}));
  EXPECT_EQ(p.Log.Count("settle"), 1u);
  EXPECT_EQ(p.Log.Count("reset"), 1u);
}

TEST(Road, ColourModelAlignsTheHeadsBeforeCalibrating) {
  Program p;
  p.Press(Key::Enter);                // Calibrate with the preselected colour model: the notice
  p.Press(Key::Enter);                // Yes: the alignment pattern
  p.Type("3").Press(Key::Enter);      // Continue: alignment confirmation with 3
  p.Type("-2").Press(Key::Escape);    // Re-Align with -2: a new confirmation
  p.Press(Key::Enter);                // Continue: the calibration pattern, still pending
  p.Type("0").Press(Key::Enter);      // Continue: confirmation with 0
  p.Press(Key::Enter);                // Done
  ASSERT_EQ(p.Start(), Outcome::Ended);

  EXPECT_EQ(p.Log.Stream, ColourPatternStream(AlignmentFrame(SessionStartColour)) +
                              ColourConfirmationStream(AlignmentConfirmationFrame(), Value(3)) +
                              ColourConfirmationStream(AlignmentConfirmationFrame(), Value(-2)) +
                              CalibrationPatternStream(PatternFrame("", "Marlet TINTA", 24)) +
                              CalibrationConfirmationStream(ConfirmationFrame("", "Marlet TINTA", 20), Value(0)) +
                              SessionEndColour);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalnotic", "frmCalcolor", "frmCalclrcf", "frmCalprint",
                          "frmCalconf", "end"}));
  EXPECT_EQ(p.FormNamed(frmCalclrcf).LoadCount(), 2u);  // Re-Align loaded it afresh
  EXPECT_EQ(p.Log.Count("settle"), 1u);
}

TEST(Road, NoOnTheNoticeSkipsTheAlignment) {
  Program p;
  p.Press(Key::Enter);  // Calibrate: the notice
  p.Alt('N');           // Nein
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  EXPECT_EQ(p.Log.Stream, CalibrationPatternStream(PatternFrame(SessionStartColour, "Marlet TINTA", 24)));
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalnotic", "frmCalprint"}));
  EXPECT_EQ(p.FormNamed(frmCalcolor).LoadCount(), 0u);
  EXPECT_FALSE(p.FormNamed(frmCalnotic).Loaded());
}

// The direct-entry road never reaches the colour screens; its confirmation is
// the run's first job and so starts the session, settles and resets the port.
TEST(Road, DirectEntryConfirmationIsTheFirstJob) {
  Program p;
  p.Press(Key::Tab).Press(Key::Down);  // to optPrint, then optValue
  p.Press(Key::Enter);                 // Calibrate
  p.Type("7").Press(Key::Enter);       // Continue
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  const Bytes first = CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(7));
  EXPECT_EQ(p.Log.Stream, first);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalvalue", "frmCalconf"}));
  const std::size_t started = SessionStartColour.size();
  EXPECT_EQ(p.Log.Events, (std::vector<DeviceLog::Event>{{"width", 0},
                                                          {"open", 0},
                                                          {"deliver", started},
                                                          {"settle", started},
                                                          {"reset", started},
                                                          {"close", first.size()}}));

  p.Press(Key::Escape);             // Re-Calibrate: back to direct entry, not to a pattern
  p.Type("-20").Press(Key::Enter);  // a new confirmation, no second start
  p.Press(Key::Enter);              // Done
  ASSERT_EQ(p.Continue(), Outcome::Ended);

  EXPECT_EQ(p.Log.Stream, first +
                              CalibrationConfirmationStream(ConfirmationFrame("", "Marlet TINTA", 20), Value(-20)) +
                              SessionEndColour);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalvalue", "frmCalconf", "frmCalvalue", "frmCalconf", "end"}));
  EXPECT_EQ(p.FormNamed(frmCalnotic).LoadCount() + p.FormNamed(frmCalcolor).LoadCount() +
                p.FormNamed(frmCalclrcf).LoadCount(),
            0u);
}

// frmCalintro is hidden, never unloaded: Go Back finds the model chosen
// before, the list without duplicates, and the print option selected again.
TEST(Road, GoBackKeepsTheModelAndSelectsPrinting) {
  Program p;
  p.Press(Key::Up);                    // "Marlet 2200 /Breit"
  p.Press(Key::Tab).Press(Key::Down);  // optValue
  p.Press(Key::Enter);                 // Calibrate: direct entry
  p.Press(Key::Escape);                // Go Back
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  Form& intro = p.FormNamed(frmCalintro);
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalvalue", "frmCalintro"}));
  EXPECT_EQ(intro.LoadCount(), 1u);
  EXPECT_EQ(intro.Combo(cboModel).Text(), "Marlet 2200 /Breit");
  EXPECT_EQ(intro.Combo(cboModel).ListCount(), 6);
  EXPECT_TRUE(intro.Option(optPrint).Value());
  EXPECT_FALSE(intro.Option(optValue).Value());
  EXPECT_FALSE(p.FormNamed(frmCalvalue).Loaded());
  EXPECT_TRUE(p.Log.Stream.empty());

  p.Press(Key::Enter);  // Calibrate again: now the wide-carriage pattern
  ASSERT_EQ(p.Continue(), Outcome::WaitingForInput);
  EXPECT_EQ(p.Log.Stream, CalibrationPatternStream(PatternFrame(SessionStartMono, "Marlet 2200 /Breit", 49,
                                                                GermanWideLabel)));
  EXPECT_EQ(p.Showing(), "frmCalprint");
}

TEST(Road, ReCalibrateLeadsToDirectEntryAndPrintsOnlyTheNewConfirmation) {
  Program p;
  p.Press(Key::Up).Press(Key::Up).Press(Key::Up).Press(Key::Up);  // "Marlet 180"
  p.Press(Key::Enter);                                            // Calibrate
  p.Type("4").Press(Key::Enter);                                  // confirmation with 4
  p.Alt('N');                                                     // Neu Justieren
  p.Type("1.5").Press(Key::Enter);                                // 1.5 is 2
  ASSERT_EQ(p.Start(), Outcome::WaitingForInput);

  EXPECT_EQ(p.Log.Stream, CalibrationPatternStream(PatternFrame(SessionStartMono, "Marlet 180", 25)) +
                              CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180", 20), Value(4)) +
                              CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180", 20), Value(2)));
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalprint", "frmCalconf", "frmCalvalue", "frmCalconf"}));
  EXPECT_FALSE(p.FormNamed(frmCalprint).Loaded());
}

// The profile is recomputed at Calibrate only: after printing with the colour
// model, a second Calibrate with "Marlet 180" sends no second start command
// and makes the exits silent; without that Calibrate the colour model's end
// command still goes out.
TEST(Road, EndSessionActsOnTheModelConfirmedLast) {
  const Bytes colourStart = CalibrationPatternStream(PatternFrame(SessionStartColour, "Marlet TINTA", 24)) +
                            CalibrationConfirmationStream(ConfirmationFrame("", "Marlet TINTA", 20), Value(4));
  auto backOnTheIntroductionWithMarlet180 = [](Program& p) {
    p.Press(Key::Enter).Alt('N');   // Calibrate, notice No: the pattern
    p.Type("4").Press(Key::Enter);  // confirmation with 4
    p.Press(Key::Escape);           // Re-Calibrate
    p.Press(Key::Escape);           // Go Back
    p.Press(Key::Up).Press(Key::Up).Press(Key::Up).Press(Key::Up);
  };
  {
    Program p;
    backOnTheIntroductionWithMarlet180(p);
    p.Press(Key::Enter);   // Calibrate "Marlet 180"
    p.Press(Key::Escape);  // Abort
    p.Alt('J');            // Ja
    ASSERT_EQ(p.Start(), Outcome::Ended);
    EXPECT_EQ(p.Log.Stream, colourStart + CalibrationPatternStream(PatternFrame("", "Marlet 180", 25)));
    EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "frmCalnotic", "frmCalprint", "frmCalconf", "frmCalvalue",
                            "frmCalintro", "frmCalprint", "frmCalwarn over frmCalprint", "end"}));
  }
  {
    Program p;
    backOnTheIntroductionWithMarlet180(p);
    p.Press(Key::Escape);  // Exit on the introduction, "Marlet 180" chosen but not confirmed
    ASSERT_EQ(p.Start(), Outcome::Ended);
    EXPECT_EQ(p.Log.Stream, colourStart + SessionEndColour);
  }
}

TEST(Road, ExitOnTheIntroductionBeforePrintingSendsNothing) {
  Program p;
  p.Press(Key::Escape);
  ASSERT_EQ(p.Start(), Outcome::Ended);
  EXPECT_TRUE(p.Log.Stream.empty());
  EXPECT_TRUE(p.Log.Events.empty());
  EXPECT_EQ(p.Seen, (Seen{"frmCalintro", "end"}));
}

}  // namespace
}  // namespace marletcal::test
