// The channel's lines and its once-per-run initialisation, and the write of
// the run's end command.
#include <gtest/gtest.h>

#include <stdexcept>

#include "golden_streams.h"
#include "printer/transport/device_session_end_writer.h"
#include "printer/job_trap.h"
#include "printer/transport/write_session_end.h"
#include "printer_fixture.h"
#include "session/session_end.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// Half the space beside the title goes in front of it, and half a blank is rounded to the even
// number. On the 80-column label 31 characters leave 49, so 24.5 becomes 24, while 29 leave 51, so
// 25.5 becomes 26. From the full width on there are no blanks, and the title is still sent uncut.
TEST(SendTitleLine, CentresTheTitleOverTheLabel) {
  struct Case {
    const char* Model;  // picks the label width
    std::size_t TitleLength;
    std::size_t Blanks;
  };
  const Case cases[] = {
      {"Marlet 180+", 30, 25},          {"Marlet 180+", 31, 24},          {"Marlet 180+", 29, 26},
      {"Marlet 180+", 79, 0},           {"Marlet 180+", 80, 0},           {"Marlet 180+", 81, 0},
      {"Marlet 180+", 120, 0},          {"Marlet 2200 /136col", 30, 53},  {"Marlet 2200 /136col", 27, 54},
      {"Marlet 2200 /136col", 25, 56},  {"Marlet 2200 /136col", 137, 0},
  };
  for (const Case& c : cases) {
    PrinterFixture f(Language::English, c.Model);
    f.session.PrintTitle = Bytes(c.TitleLength, 'T');
    JobTrap trap(f.channel);
    f.channel.OpenPrinterChannel();
    f.channel.SendTitleLine();
    f.channel.ClosePrinterChannel();
    // The form feed comes from closing the channel, not from the title line, so it is the last
    // byte of the job.
    EXPECT_EQ(f.log.Stream,
              Hex("1B 55 01") + Bytes(c.Blanks, ' ') + f.session.PrintTitle + Hex("0D 0A 0D 0A") + FormFeed)
        << c.Model << " title " << c.TitleLength;
  }
}

// The value takes three characters with blanks in front: -5 becomes 20 2D 35, a blank, the minus
// sign and the digit, while -20 fills the field.
TEST(SendLabelLine, FillsTheFieldRightAligned) {
  struct Case {
    int Value;
    const char* Field;
  };
  const Case cases[] = {{-20, "2D 32 30"}, {-5, "20 2D 35"}, {0, "20 20 30"}, {7, "20 20 37"}, {20, "20 32 30"}};
  struct Label {
    // The type is qualified because the member has the same name, which would otherwise change
    // what Language means inside the struct.
    marletcal::Language Language;
    const char* Model;
    const Bytes& Text;
  };
  const Label labels[] = {{Language::German, "Marlet 180", GermanNarrowLabel}, {Language::English, "Marlet 2200 /136col", EnglishWideLabel}};
  for (const Label& label : labels) {
    for (const Case& c : cases) {
      PrinterFixture f(label.Language, label.Model);
      JobTrap trap(f.channel);
      f.channel.OpenPrinterChannel();
      f.channel.SendLabelLine(static_cast<std::int16_t>(c.Value));
      f.channel.ClosePrinterChannel();
      const Bytes expected = LabelWith(label.Text, Hex(c.Field)) + Hex("0D 0A") + FormFeed;
      EXPECT_EQ(f.log.Stream, expected) << label.Model << " " << c.Value;
      // The value replaces three bytes of the label text without lengthening it, so CR, LF and the
      // form feed are all that is added.
      EXPECT_EQ(f.log.Stream.size(), label.Text.size() + 3);
    }
  }
}

TEST(FirstJobInit, StartCommandDeliveredThenWaitThenPortResetOncePerRun) {
  PrinterFixture f(Language::English, "Marlet 120");
  {
    // This scope ends without ClosePrinterChannel, so the trap's destructor closes the device at
    // once and no form feed is sent. It has to end before the checks, or the last event would be
    // missing.
    JobTrap trap(f.channel);
    f.channel.OpenPrinterChannel();
    f.channel.FirstJobInit();
    // The second call must add no byte and no event.
    f.channel.FirstJobInit();
  }
  EXPECT_TRUE(f.session.PrinterInitDone);
  EXPECT_EQ(f.log.Stream, SessionStartMono);
  // The number beside an event matches the bytes in the stream by then: 0 at the open, 10 once the
  // start command is out.
  const std::vector<DeviceLog::Event> expected = {
      {"width", 0}, {"open", 0}, {"deliver", 10}, {"settle", 10}, {"reset", 10}, {"close at once", 10}};
  EXPECT_EQ(f.log.Events, expected);
}

TEST(PrinterChannel, StepsNeedAnArmedJobTrap) {
  PrinterFixture f(Language::English, "Marlet 120");
  // Without a trap the step throws before it reaches the device, and a channel takes one trap at a
  // time. The empty log shows that neither attempt opened anything.
  EXPECT_THROW(f.channel.Send(FormFeed), std::logic_error);
  JobTrap trap(f.channel);
  EXPECT_THROW(JobTrap nested(f.channel), std::logic_error);
  EXPECT_TRUE(f.log.Events.empty());
}

TEST(WriteSessionEnd, SendsExactlyTheEndCommand) {
  struct Case {
    const char* Model;
    const Bytes& End;
  };
  const Case cases[] = {{"Marlet TINTA", SessionEndColour}, {"Marlet 180+", SessionEndMono}};
  for (const Case& c : cases) {
    PrinterFixture f(Language::English, c.Model);
    // Written straight to the device with no JobTrap armed, unlike a step of the channel.
    WriteSessionEnd(f.device, f.session.Cmd.SessionEndCmd);
    EXPECT_EQ(f.log.Stream, c.End);
    // The deadline is set first; no width step.
    const std::vector<DeviceLog::Event> expected = {{"end by", 0}, {"open", 0}, {"close", 10}};
    EXPECT_EQ(f.log.Events, expected);
  }
}

TEST(EndSession, SendsTheEndCommandAfterPrintingThenEnds) {
  PrinterFixture f(Language::English, "Marlet TINTA");
  // Stands for a run that has printed; without it EndSession sends nothing.
  f.session.PrinterInitDone = true;
  DeviceSessionEndWriter writer(f.device);
  EXPECT_THROW(EndSession(f.session, writer), ProgramEnd);
  EXPECT_EQ(f.log.Stream, SessionEndColour);
  EXPECT_FALSE(f.device.IsOpen());
}

// Nobody is asked at the end of the run. A failed attempt is tried again at
// once, a few times: from the first byte not taken, or the whole command
// after a reopen; the device closes in order only once it took the whole
// command, and is closed at once when it never did.
TEST(EndSession, FailingPrinterIsTriedAgainWithoutADialog) {
  const Bytes end = SessionEndColour;
  struct Case {
    ScriptedDevice::Fault Fault;
    Bytes Sent;
    // Counts the opens that succeeded: a device gone at each open logs none.
    std::size_t Opens;
    bool Delivered;
  };
  // The last number of a fault is how often it strikes: 1 lets the next try through, 5 outlasts
  // them all. Failed keeps the device open, so a single failure after 3 bytes still gives the
  // command once over one open. Gone needs a reopen and starts over, so four bytes go out three
  // times over three opens.
  const Case cases[] = {
      {{ScriptedDevice::Where::Open, 0, DeviceResult::Gone, 5}, "", 0, false},
      {{ScriptedDevice::Where::Status, 0, DeviceResult::Failed, 5}, "", 1, false},
      {{ScriptedDevice::Where::Status, 0, DeviceResult::Failed, 1}, end, 1, true},
      {{ScriptedDevice::Where::Write, 3, DeviceResult::Failed, 5}, Hex("1B 7C 00"), 1, false},
      {{ScriptedDevice::Where::Write, 3, DeviceResult::Failed, 1}, end, 1, true},
      {{ScriptedDevice::Where::Write, 4, DeviceResult::Gone, 5}, Hex("1B 7C 00 05 1B 7C 00 05 1B 7C 00 05"), 3, false},
      {{ScriptedDevice::Where::Write, 4, DeviceResult::Gone, 1}, Hex("1B 7C 00 05") + end, 2, true},
      {{ScriptedDevice::Where::Close, 0, DeviceResult::Failed, 5}, end, 1, false},
      {{ScriptedDevice::Where::Close, 0, DeviceResult::Failed, 1}, end, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << &c - cases);
    PrinterFixture f(Language::English, "Marlet TINTA");
    f.session.PrinterInitDone = true;
    f.device.Fail(c.Fault);
    DeviceSessionEndWriter writer(f.device);
    EXPECT_THROW(EndSession(f.session, writer), ProgramEnd);
    EXPECT_EQ(f.log.Stream, c.Sent);
    EXPECT_EQ(f.log.Count("open"), c.Opens);
    // A close at once is logged under another name, so this counts orderly closes only. A command
    // sent in full whose close keeps failing still counts as not delivered.
    EXPECT_EQ(f.log.Count("close"), c.Delivered ? 1u : 0u);
    EXPECT_FALSE(f.device.IsOpen());
    EXPECT_EQ(f.prompt.Asks(), 0);  // no dialog at the end of the run
  }
}

TEST(EndSession, NothingWithoutPrintingOrWhenTheModelSkipsIt) {
  PrinterFixture notPrinted(Language::English, "Marlet TINTA");
  DeviceSessionEndWriter writer1(notPrinted.device);
  EXPECT_THROW(EndSession(notPrinted.session, writer1), ProgramEnd);
  EXPECT_TRUE(notPrinted.log.Events.empty());

  // The flag is set here, so it is the model alone that keeps the command back.
  PrinterFixture skipped(Language::English, "Marlet 180");
  skipped.session.PrinterInitDone = true;
  DeviceSessionEndWriter writer2(skipped.device);
  EXPECT_THROW(EndSession(skipped.session, writer2), ProgramEnd);
  EXPECT_TRUE(skipped.log.Events.empty());
}

}  // namespace
}  // namespace marletcal::test
