// Failure handling: a device double fails at a chosen step; the prompt is
// asked, OK goes on from the first byte not taken (or, after the device had to
// be opened again, sends the block from its first byte), Exit stops at once.
#include <gtest/gtest.h>

#include "golden_streams.h"
#include "printer/print_calibration_confirmation.h"
#include "printer/print_calibration_pattern.h"
#include "printer_fixture.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

using Where = ScriptedDevice::Where;
using Fault = ScriptedDevice::Fault;

// A later calibration confirmation of 7 with the English narrow label, laid
// out by its steps:
//   JobSetupSeq 0..22, title line 22..88, GraphicsResetSeq 88..96,
//   LineSetupSeq 96..116, offset command 116..132, label lines of 82 bytes from
//   132 to 788, form feed 788.
// Nothing waits between them: they go to the device as one block, 0..789.
constexpr const char* ConfirmationTitle = "Calibration Confirmation - Marlet 120";  // 37: 22 blanks
// Built on first use and then shared. The start sequence is empty because the fixture below marks
// the run as already started, so byte 0 is the first of the job set-up and the fault positions
// match the layout above.
const Bytes& ConfirmationStream() {
  static const Bytes s =
      CalibrationConfirmationStream({"", EnglishNarrowLabel, ConfirmationTitle, 22}, {7, "07 00", "  7"});
  return s;
}

struct Confirmation : PrinterFixture {
  explicit Confirmation(int exitAtAsk = 0) : PrinterFixture(Language::English, "Marlet 120", exitAtAsk) {
    session.PrinterInitDone = true;
    session.CalOffset = 7;
    session.PrintTitle = ConfirmationTitle;
  }
  void Print() { PrintCalibrationConfirmation(session, channel); }
};

TEST(JobTrap, OkGoesOnWhereTheDeviceStoppedOrResendsTheBlockAfterAReopen) {
  ASSERT_EQ(ConfirmationStream().size(), 789u);
  struct Case {
    const char* What;
    std::vector<Fault> Faults;
    std::size_t BlockStart, FailedAt;  // the failed block's already-sent prefix
    int Repeats;                       // times it goes out again: only after a reopen
    int Asks;
    std::size_t Opens;
    int Writes;  // one per attempt of the block
  };
  const Case cases[] = {
      {"no failure: the whole job in one write", {}, 0, 0, 0, 0, 1, 1},
      {"write in the offset command", {{Where::Write, 120, DeviceResult::Failed, 1}}, 0, 120, 0, 1, 1, 2},
      {"same byte fails three times", {{Where::Write, 120, DeviceResult::Failed, 3}}, 0, 120, 0, 3, 1, 4},
      {"first byte of the block", {{Where::Write, 0, DeviceResult::Failed, 1}}, 0, 0, 0, 1, 1, 2},
      {"stalls twice in one line",
       {{Where::Write, 140, DeviceResult::Failed, 1}, {Where::Write, 170, DeviceResult::Failed, 1}}, 0, 140, 0, 2, 1, 3},
      {"stalls, then gone in the same line",
       {{Where::Write, 140, DeviceResult::Failed, 1}, {Where::Write, 150, DeviceResult::Gone, 1}}, 0, 150, 1, 2, 2, 3},
      {"device gone in a label line, twice", {{Where::Write, 140, DeviceResult::Gone, 2}}, 0, 140, 2, 2, 3, 3},
      {"gone, and the reopen fails once",
       {{Where::Write, 140, DeviceResult::Gone, 1}, {Where::Open, 1, DeviceResult::Gone, 1}}, 0, 140, 1, 2, 2, 2},
      {"gone at the form feed", {{Where::Write, 788, DeviceResult::Gone, 1}}, 0, 788, 1, 1, 2, 2},
      {"status check of the block, twice", {{Where::Status, 0, DeviceResult::Failed, 2}}, 0, 0, 0, 2, 1, 1},
      {"open fails twice", {{Where::Open, 0, DeviceResult::Gone, 2}}, 0, 0, 0, 2, 1, 1},
      {"line width fails", {{Where::LineWidth, 0, DeviceResult::Failed, 1}}, 0, 0, 0, 1, 1, 1},
      {"close fails", {{Where::Close, 0, DeviceResult::Failed, 1}}, 0, 789, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    Confirmation f;
    for (const Fault& fault : c.Faults) f.device.Fail(fault);
    f.Print();
    EXPECT_EQ(f.log.Stream, WithRepeatedPrefix(ConfirmationStream(), c.BlockStart, c.FailedAt, c.Repeats)) << c.What;
    EXPECT_EQ(f.prompt.Asks(), c.Asks) << c.What;
    EXPECT_EQ(f.log.Count("open"), c.Opens) << c.What;
    EXPECT_EQ(f.log.Count("close"), 1u) << c.What;
    EXPECT_EQ(f.device.Writes(), c.Writes) << c.What;
    EXPECT_FALSE(f.device.IsOpen()) << c.What;
  }
}

// The run's first job has two blocks, the start command and the rest, with
// the settle wait between: a reopen in the second sends it again from
// JobSetupSeq, never the start command.
TEST(JobTrap, ReopenInTheFirstJobResendsOnlyTheBlockAfterTheWait) {
  PrinterFixture f(Language::English, "Marlet 180+");
  f.session.CalPatternPending = true;
  f.session.PrintTitle = "Calibration Pattern - Marlet 180+";
  f.device.Fail({Where::Write, 300, DeviceResult::Gone, 1});
  PrintCalibrationPattern(f.session, f.channel);
  const Bytes golden = CalibrationPatternStream({SessionStartMono, EnglishNarrowLabel, f.session.PrintTitle, 24});
  EXPECT_EQ(f.log.Stream, WithRepeatedPrefix(golden, SessionStartMono.size(), 300, 1));
  EXPECT_EQ(f.device.Writes(), 3);
  EXPECT_EQ(f.log.Count("settle"), 1u);
}

TEST(JobTrap, PromptComesRightAfterTheFailureAndTheReopenBeforeTheRepeat) {
  Confirmation f;
  f.device.Fail({Where::Write, 140, DeviceResult::Gone, 1});
  f.Print();
  const std::vector<DeviceLog::Event> expected = {
      {"width", 0}, {"open", 0}, {"prompt", 140}, {"open", 140}, {"close", 140 + 789}};
  EXPECT_EQ(f.log.Events, expected);
}

// Each ask names the device's latest failure, also when it repeats an
// earlier one; a device that names none gives none.
TEST(JobTrap, EachAskGetsTheDevicesLastFailure) {
  const PrinterFailure missing{.Cause = FailureCause::Missing, .Detail = ""};
  const PrinterFailure denied{.Cause = FailureCause::PermissionDenied, .Detail = ""};
  Confirmation f;
  f.device.Fail({Where::Open, 0, DeviceResult::Gone, 3});
  f.device.Fail({Where::Write, 140, DeviceResult::Failed, 1});
  const std::vector<PrinterFailure> told = {missing, denied, missing};
  // The hook runs after the ask has been counted: ask 1 leads to told[1], ask 2 to told[2]. The
  // limit of 3 keeps the index inside told. Ask 3 sets nothing new, so the fourth ask, from the
  // write at 140, still gets the third cause.
  f.prompt.OnOk = [&] {
    if (f.prompt.Asks() < 3) f.device.Tell(told[static_cast<std::size_t>(f.prompt.Asks())]);
  };
  // Has to come before Print, as the first open fails before the hook has run.
  f.device.Tell(told[0]);
  f.Print();
  const std::vector<std::optional<PrinterFailure>> expected = {missing, denied, missing, missing};
  EXPECT_EQ(f.prompt.Causes, expected);

  Confirmation silent;
  silent.device.Fail({Where::Open, 0, DeviceResult::Gone, 1});
  silent.Print();
  EXPECT_EQ(silent.prompt.Causes, (std::vector<std::optional<PrinterFailure>>{std::nullopt}));
}

TEST(JobTrap, FailedStartCommandIsCompletedAndDeliveredBeforeTheWait) {
  PrinterFixture f(Language::English, "Marlet 180+");
  f.session.CalPatternPending = true;
  f.session.PrintTitle = "Calibration Pattern - Marlet 180+";
  f.device.Fail({Where::Write, 5, DeviceResult::Failed, 1});
  PrintCalibrationPattern(f.session, f.channel);

  const Bytes golden = CalibrationPatternStream({SessionStartMono, EnglishNarrowLabel, f.session.PrintTitle, 24});
  EXPECT_EQ(f.log.Stream, golden);
  const std::vector<DeviceLog::Event> expected = {{"width", 0},   {"open", 0},   {"prompt", 5},
                                                  {"deliver", 10}, {"settle", 10}, {"reset", 10},
                                                  {"close", golden.size()}};
  EXPECT_EQ(f.log.Events, expected);
}

TEST(JobTrap, ExitStopsWithNothingMoreSentAndTheDeviceClosed) {
  struct Case {
    const char* What;
    Fault Failure;
    int ExitAtAsk;
    Bytes Sent;
  };
  const Case cases[] = {
      {"first failure", {Where::Write, 140, DeviceResult::Failed, 1}, 1, ConfirmationStream().substr(0, 140)},
      {"second failure of the same byte", {Where::Write, 140, DeviceResult::Failed, 2}, 2,
       ConfirmationStream().substr(0, 140)},
      {"device gone", {Where::Write, 140, DeviceResult::Gone, 1}, 1, ConfirmationStream().substr(0, 140)},
      {"device gone twice", {Where::Write, 140, DeviceResult::Gone, 2}, 2,
       ConfirmationStream().substr(0, 140) + ConfirmationStream().substr(0, 140)},
      {"close fails", {Where::Close, 0, DeviceResult::Failed, 1}, 1, ConfirmationStream()},
  };
  for (const Case& c : cases) {
    Confirmation f(c.ExitAtAsk);
    f.device.Fail(c.Failure);
    EXPECT_THROW(f.Print(), ProgramEnd) << c.What;
    EXPECT_EQ(f.log.Stream, c.Sent) << c.What;
    EXPECT_FALSE(f.device.IsOpen()) << c.What;
    EXPECT_EQ(f.prompt.Asks(), c.ExitAtAsk) << c.What;
    ASSERT_FALSE(f.log.Events.empty());
    EXPECT_EQ(f.log.Events.back().At, c.Sent.size()) << c.What;  // nothing after the last ask but the close
  }
}

TEST(JobTrap, ExitKeepsWhatTheJobHadDone) {
  PrinterFixture f(Language::English, "Marlet TINTA", 1);
  f.session.CalPatternPending = true;
  f.session.PrintTitle = "Calibration Pattern - Marlet TINTA";
  f.device.Fail({Where::Write, 500, DeviceResult::Failed, 1});
  EXPECT_THROW(PrintCalibrationPattern(f.session, f.channel), ProgramEnd);
  EXPECT_FALSE(f.session.CalPatternPending);
  EXPECT_TRUE(f.session.PrinterInitDone);
  EXPECT_EQ(f.log.Stream.size(), 500u);
  EXPECT_EQ(f.log.Events.back(), (DeviceLog::Event{"close at once", 500}));
}

// The width is set before the open and so is logged; no close follows, since no open succeeded.
TEST(JobTrap, ExitWhileTheOpenFailsSendsNothing) {
  Confirmation f(1);
  f.device.Fail({Where::Open, 0, DeviceResult::Gone, 1});
  EXPECT_THROW(f.Print(), ProgramEnd);
  EXPECT_TRUE(f.log.Stream.empty());
  const std::vector<DeviceLog::Event> expected = {{"width", 0}, {"open failed", 0}, {"prompt", 0}};
  EXPECT_EQ(f.log.Events, expected);
}

}  // namespace
}  // namespace marletcal::test
