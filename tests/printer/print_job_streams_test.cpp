// The four print jobs byte for byte, against streams put together from the
// byte tables: as first and as later job of a run, narrow and wide label.
#include <gtest/gtest.h>

#include "golden_streams.h"
#include "printer/print_calibration_confirmation.h"
#include "printer/print_calibration_pattern.h"
#include "printer/print_colour_confirmation.h"
#include "printer/print_colour_pattern.h"
#include "printer_fixture.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

using Event = DeviceLog::Event;

// The frame a job leaves around its bytes.
std::vector<Event> FirstJobEvents(std::size_t sessionStartLength, std::size_t total) {
  // Each event pairs a name with the number of stream bytes sent by then. The session start goes
  // out, is delivered and settles before the reset, all ahead of the job's own bytes; total
  // therefore includes sessionStartLength.
  return {{"width", 0}, {"open", 0}, {"deliver", sessionStartLength}, {"settle", sessionStartLength}, {"reset", sessionStartLength},
          {"close", total}};
}
// With the run already started there is no deliver, settle or reset: the job opens, sends and
// closes.
std::vector<Event> LaterJobEvents(std::size_t total) { return {{"width", 0}, {"open", 0}, {"close", total}}; }

TEST(OffsetLabels, CatalogueLabelsAreTheTablesLines) {
  struct Case {
    // The type is qualified because the member has the same name; an unqualified Language would
    // change its meaning inside the struct.
    marletcal::Language Language;
    const char* Model;
    const Bytes& Label;
    std::size_t Length;
  };
  const Case cases[] = {
      {Language::English, "Marlet 180+", EnglishNarrowLabel, 80},
      {Language::English, "Marlet 2200 /136col", EnglishWideLabel, 136},
      {Language::German, "Marlet TINTA", GermanNarrowLabel, 80},
      {Language::German, "Marlet 2200 /Breit", GermanWideLabel, 136},
  };
  for (const Case& c : cases) {
    PrinterFixture f(c.Language, c.Model);
    // The length is checked on the expected table itself, since title centring and the row sizes
    // below are worked out from 80 or 136 columns.
    EXPECT_EQ(c.Label.size(), c.Length) << c.Model;
    EXPECT_EQ(f.session.OffsetLabel, c.Label) << c.Language << " " << c.Model;
  }
}

TEST(PrintCalibrationPattern, FirstJobOfRunNarrowLabel) {
  PrinterFixture f(Language::English, "Marlet 180+");
  f.session.CalPatternPending = true;
  f.session.PrintTitle = "Calibration Pattern - Marlet 180+";  // 33 characters: (80 - 33) / 2 = 23.5 -> 24
  PrintCalibrationPattern(f.session, f.channel);

  const Bytes expected = CalibrationPatternStream({SessionStartMono, EnglishNarrowLabel, f.session.PrintTitle, 24});
  EXPECT_EQ(f.log.Stream, expected);
  // The 10 is the length of the session start, which stands before the 22 bytes of job set-up.
  EXPECT_EQ(f.log.Events, FirstJobEvents(10, expected.size()));
  // 10 + 22 + title line (3 + 24 + 33 + 4) + 21 rows of 212 + form feed
  EXPECT_EQ(expected.size(), 10u + 22u + 64u + 21u * 212u + 1u);
  // The job clears its own pending flag and records that the run has started; RowOffset is left at
  // the value of the last row printed.
  EXPECT_FALSE(f.session.CalPatternPending);
  EXPECT_TRUE(f.session.PrinterInitDone);
  EXPECT_EQ(f.session.RowOffset, -20);
  EXPECT_EQ(f.prompt.Asks(), 0);
}

TEST(PrintCalibrationPattern, LaterJobWideLabelAndRowExamples) {
  PrinterFixture f(Language::English, "Marlet 2200 /136col");
  f.session.CalPatternPending = true;
  f.session.PrinterInitDone = true;
  f.session.PrintTitle = "Calibration Pattern - Marlet 2200 /136col";  // 41: (136 - 41) / 2 = 47.5 -> 48
  PrintCalibrationPattern(f.session, f.channel);

  const Bytes expected = CalibrationPatternStream({"", EnglishWideLabel, f.session.PrintTitle, 48});
  EXPECT_EQ(f.log.Stream, expected);
  EXPECT_EQ(f.log.Events, LaterJobEvents(expected.size()));

  // The row of -4 exactly as its table gives it, 324 bytes with the wide label.
  const Bytes rowMinus4 =
      Hex("1B 50 1B 78 01 1B 6B 02 1B 28 74 03 00 31 01 00 1B 74 01 12 1B 55 00") +
      Hex("1B 55 00 1B 7C 00 06 00 00 FF 00 00 FC FF") + LabelWith(EnglishWideLabel, " -4") + Hex("0D 0A") +
      LabelWith(EnglishWideLabel, " -4") + Hex("0D 0A") + Hex("1B 4A 17") + Hex("1B 28 47 01 00 31 1B 40");
  // The size is asserted first because the row offsets below multiply by it. The wide label adds 2
  // * (136 - 80) = 112 bytes to the 212 of a narrow row, as each row prints the label line twice.
  ASSERT_EQ(rowMinus4.size(), 324u);
  // Job set-up, then the title line: 3 bytes before the blanks, 48 blanks, 41 title characters and
  // 4 bytes after. No session start is counted, because this is a later job.
  const std::size_t rowsStart = 22 + 3 + 48 + 41 + 4;
  // Rows go from 20 down by 2, so -4 is row (20 + 4) / 2 = 12, counted from 0.
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 12 * 324, 324), rowMinus4);
  // First, middle and last row carry 14 00 / 00 00 / EC FF in their offset command.
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 23, 14), Hex("1B 55 00 1B 7C 00 06 00 00 FF 00 00 14 00"));
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 10 * 324 + 23, 14), Hex("1B 55 00 1B 7C 00 06 00 00 FF 00 00 00 00"));
  // The offset is a 16-bit two's complement number, low byte first: -20 is FFEC, sent as EC FF.
  // The command begins 23 bytes into its row.
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 20 * 324 + 23, 14), Hex("1B 55 00 1B 7C 00 06 00 00 FF 00 00 EC FF"));
  EXPECT_EQ(f.log.Stream.back(), '\x0C');
}

// Without the pending flag the job returns before it touches the device, so not even an open is
// logged. PrinterInitDone stays false, which leaves the start of the run to a later job.
TEST(PrintCalibrationPattern, SendsNothingWhenNotPending) {
  PrinterFixture f(Language::English, "Marlet 180");
  f.session.PrintTitle = "Calibration Pattern - Marlet 180";
  PrintCalibrationPattern(f.session, f.channel);
  EXPECT_TRUE(f.log.Stream.empty());
  EXPECT_TRUE(f.log.Events.empty());
  EXPECT_FALSE(f.session.PrinterInitDone);
}

// The first call clears the pending flag, so the second finds nothing to do and does not open the
// channel again.
TEST(PrintCalibrationPattern, PrintsOncePerArming) {
  PrinterFixture f(Language::English, "Marlet 180");
  f.session.CalPatternPending = true;
  f.session.PrintTitle = "Calibration Pattern - Marlet 180";  // 32: 24 blanks
  PrintCalibrationPattern(f.session, f.channel);
  PrintCalibrationPattern(f.session, f.channel);  // the focus comes back to the box
  EXPECT_EQ(f.log.Stream, CalibrationPatternStream({SessionStartMono, EnglishNarrowLabel, f.session.PrintTitle, 24}));
  EXPECT_EQ(f.log.Count("open"), 1u);
}

TEST(PrintCalibrationConfirmation, FirstJobOfRunThroughDirectEntry) {
  PrinterFixture f(Language::German, "Marlet TINTA");
  f.session.CalOffset = -3;
  // The escape \x84 is a single byte and ends before the t, which is not a hex digit. The title is
  // thus 41 bytes long, the count that both the centring and afterTitle rely on.
  f.session.PrintTitle = "Best\x84tigung der Justierung - Marlet TINTA";  // 41: 39 / 2 = 19.5 -> 20
  PrintCalibrationConfirmation(f.session, f.channel);

  const Bytes expected =
      CalibrationConfirmationStream({SessionStartColour, GermanNarrowLabel, f.session.PrintTitle, 20}, {-3, "FD FF", " -3"});
  EXPECT_EQ(f.log.Stream, expected);
  EXPECT_EQ(f.log.Events, FirstJobEvents(10, expected.size()));
  EXPECT_TRUE(f.session.PrinterInitDone);
  // Steps 7 to 9 exactly as their table gives them.
  const std::size_t afterTitle = 10 + 22 + 3 + 20 + 41 + 4;
  // The 44 bytes are 8 that end the title part, 20 of row set-up and 16 for the offset command
  // with its line end; -3 is FFFD, sent as FD FF.
  EXPECT_EQ(f.log.Stream.substr(afterTitle, 44),
            Hex("1B 28 47 01 00 31 1B 40") + Hex("1B 50 1B 78 01 1B 6B 02 1B 28 74 03 00 31 01 00 1B 74 01 12") +
                Hex("1B 55 00 1B 7C 00 06 00 00 FF 00 00 FD FF 0D 0A"));
}

TEST(PrintCalibrationConfirmation, LaterJobForZeroAndMinusTwentyWideLabel) {
  // Each case gives one offset three ways: the number, its two bytes as sent, and its text in
  // three columns.
  const OffsetCase values[] = {{0, "00 00", "  0"}, {-20, "EC FF", "-20"}, {20, "14 00", " 20"}};
  for (const OffsetCase& v : values) {
    // A new fixture for each value starts with an empty log, so the whole stream can be compared
    // with one job.
    PrinterFixture f(Language::German, "Marlet 2200 /Breit");
    f.session.PrinterInitDone = true;
    f.session.CalOffset = static_cast<std::int16_t>(v.Value);
    f.session.PrintTitle = "Best\x84tigung der Justierung - Marlet 2200 /Breit";  // 47: 89 / 2 = 44.5 -> 44
    PrintCalibrationConfirmation(f.session, f.channel);
    const Bytes expected = CalibrationConfirmationStream({"", GermanWideLabel, f.session.PrintTitle, 44}, v);
    EXPECT_EQ(f.log.Stream, expected) << v.Value;
    EXPECT_EQ(f.log.Events, LaterJobEvents(expected.size())) << v.Value;
  }
}

// Unlike the patterns, the confirmation has no pending flag to clear: each call sends a complete
// job, and the stream is the same job twice.
TEST(PrintCalibrationConfirmation, PrintsAgainAtEveryLoad) {
  PrinterFixture f(Language::English, "Marlet 120");
  f.session.PrinterInitDone = true;
  f.session.CalOffset = 7;
  f.session.PrintTitle = "Calibration Confirmation - Marlet 120";  // 37: 21.5 -> 22
  PrintCalibrationConfirmation(f.session, f.channel);
  PrintCalibrationConfirmation(f.session, f.channel);
  const Bytes one = CalibrationConfirmationStream({"", EnglishNarrowLabel, f.session.PrintTitle, 22}, {7, "07 00", "  7"});
  EXPECT_EQ(f.log.Stream, one + one);
}

TEST(PrintColourPattern, FirstJobOfRun) {
  PrinterFixture f(Language::English, "Marlet TINTA");
  f.session.ColourPatternPending = true;
  // Both patterns are armed, to show that the colour job clears its own flag and leaves the other
  // one standing.
  f.session.CalPatternPending = true;
  f.session.PrintTitle = "Black/Color Alignment Pattern - Marlet TINTA";  // 44: 18 blanks
  PrintColourPattern(f.session, f.channel);

  const Bytes expected = ColourPatternStream({SessionStartColour, EnglishNarrowLabel, f.session.PrintTitle, 18});
  EXPECT_EQ(f.log.Stream, expected);
  EXPECT_EQ(f.log.Events, FirstJobEvents(10, expected.size()));
  // Between the title line and the 17 rows the colour job sends 8 more bytes, which the
  // calibration pattern does not have; rowsStart below counts them too.
  EXPECT_EQ(expected.size(), 10u + 22u + (3u + 18u + 44u + 4u) + 8u + 17u * 220u + 1u);
  EXPECT_FALSE(f.session.ColourPatternPending);
  EXPECT_TRUE(f.session.CalPatternPending);  // the calibration pattern is still to come
  EXPECT_TRUE(f.session.PrinterInitDone);
  EXPECT_EQ(f.session.RowOffset, -8);

  // The row of -2 exactly as its table gives it.
  const Bytes rowMinus2 = Hex("1B 50 1B 78 01 1B 6B 02 1B 28 74 03 00 31 01 00 1B 74 01 12") +
                          Hex("1B 55 01 1B 7C 00 05 00 01 FE 80 FE FF") + Hex("1B 72 00 1B 55 01") +
                          LabelWith(EnglishNarrowLabel, " -2") + Hex("0D 0A") + Hex("1B 72 01 1B 55 01") +
                          LabelWith(EnglishNarrowLabel, " -2") + Hex("0D 0A") + Hex("1B 4A 17") +
                          Hex("1B 28 47 01 00 31 1B 40");
  ASSERT_EQ(rowMinus2.size(), 220u);
  const std::size_t rowsStart = 10 + 22 + 69 + 8;
  // Colour rows go from 8 down by 1, so -2 is row 8 + 2 = 10.
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 10 * 220, 220), rowMinus2);
  // The offset command starts 20 bytes into a colour row, 3 earlier than in a calibration row. The
  // first row carries 8 as 08 00, the last -8 as F8 FF.
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 20, 13), Hex("1B 55 01 1B 7C 00 05 00 01 FE 80 08 00"));
  EXPECT_EQ(f.log.Stream.substr(rowsStart + 16 * 220 + 20, 13), Hex("1B 55 01 1B 7C 00 05 00 01 FE 80 F8 FF"));
}

TEST(PrintColourPattern, LaterJobAndNotPending) {
  PrinterFixture f(Language::German, "Marlet TINTA");
  f.session.PrinterInitDone = true;
  f.session.PrintTitle = "Schwarz/Farbe-Ausrichtungsmuster - Marlet TINTA";  // 47: 16.5 -> 16
  PrintColourPattern(f.session, f.channel);
  // Checked before the flag is set, so the events compared at the end belong to the armed job
  // alone.
  EXPECT_TRUE(f.log.Events.empty());

  f.session.ColourPatternPending = true;
  PrintColourPattern(f.session, f.channel);
  // This second call adds nothing, because the one before it cleared the flag; the stream below is
  // a single job.
  PrintColourPattern(f.session, f.channel);
  const Bytes expected = ColourPatternStream({"", GermanNarrowLabel, f.session.PrintTitle, 16});
  EXPECT_EQ(f.log.Stream, expected);
  EXPECT_EQ(f.log.Events, LaterJobEvents(expected.size()));
}

TEST(PrintColourConfirmation, OffsetCommandsAndLabelPairs) {
  // The two values cover both signs: -8 is FFF8, sent as F8 FF, and its label text is padded to
  // three columns.
  const OffsetCase values[] = {{3, "03 00", "  3"}, {-8, "F8 FF", " -8"}};
  for (const OffsetCase& v : values) {
    PrinterFixture f(Language::English, "Marlet TINTA");
    f.session.PrinterInitDone = true;
    f.session.ColourOffset = static_cast<std::int16_t>(v.Value);
    f.session.PrintTitle = "Black/Color Alignment Confirmation - Marlet TINTA";  // 49: 15.5 -> 16
    PrintColourConfirmation(f.session, f.channel);
    const Bytes expected = ColourConfirmationStream({"", EnglishNarrowLabel, f.session.PrintTitle, 16}, v);
    EXPECT_EQ(f.log.Stream, expected) << v.Value;
    EXPECT_EQ(f.log.Events, LaterJobEvents(expected.size())) << v.Value;
  }
  // The offset command of -8, whole, as its example gives it.
  PrinterFixture f(Language::English, "Marlet TINTA");
  f.session.PrinterInitDone = true;
  f.session.ColourOffset = -8;
  // One character gives (80 - 1) / 2 = 39.5, which goes to the even 40: the 40 and the 1 in
  // afterTitle. A title of another length moves the offset command.
  f.session.PrintTitle = "T";
  PrintColourConfirmation(f.session, f.channel);
  // Set-up, title line, the 8 bytes after it and 20 bytes of row set-up come to 98, where the
  // 13-byte offset command and its line end begin.
  const std::size_t afterTitle = 22 + 3 + 40 + 1 + 4 + 8 + 20;
  EXPECT_EQ(f.log.Stream.substr(afterTitle, 15), Hex("1B 55 01 1B 7C 00 05 00 01 FE 80 F8 FF 0D 0A"));
}

TEST(PrintColourConfirmation, NeverInitialisesTheRun) {
  // Not reachable through the screens, but the job must not start the run itself.
  PrinterFixture f(Language::English, "Marlet TINTA");
  f.session.ColourOffset = 0;
  f.session.PrintTitle = "Black/Color Alignment Confirmation - Marlet TINTA";
  PrintColourConfirmation(f.session, f.channel);
  EXPECT_FALSE(f.session.PrinterInitDone);
  EXPECT_EQ(f.log.Count("settle"), 0u);
  // The stream opens with the job set-up itself, so no session start came before it. The
  // calibration confirmation differs: as first job it starts the run.
  EXPECT_EQ(f.log.Stream.substr(0, 22), JobSetup);
}

TEST(PrintJobs, RunStartsOnceAcrossJobsEvenAfterAnotherModel) {
  PrinterFixture f(Language::English, "Marlet TINTA");
  f.session.CalPatternPending = f.session.ColourPatternPending = true;
  f.session.PrintTitle = "Black/Color Alignment Pattern - Marlet TINTA";
  PrintColourPattern(f.session, f.channel);
  // Marks where the first job ends, so that the second can be compared on its own.
  const std::size_t first = f.log.Stream.size();

  f.session.ModelName = "Marlet 180";  // the user goes back and confirms another model
  // PrepareSession follows the change of model, and PrinterInitDone has to survive it; if it were
  // cleared, the next job would send a second session start and reset in the same run.
  PrepareSession(f.session);
  f.session.PrintTitle = "Calibration Pattern - Marlet 180";
  // Armed after PrepareSession, so the pattern prints whatever that call does with the flag.
  f.session.CalPatternPending = true;
  PrintCalibrationPattern(f.session, f.channel);

  // The only session start is that of the first model, although the second job is for another one.
  EXPECT_EQ(f.log.Stream.substr(0, 10), SessionStartColour);
  EXPECT_EQ(f.log.Stream.substr(first),
            CalibrationPatternStream({"", EnglishNarrowLabel, f.session.PrintTitle, 24}));
  EXPECT_EQ(f.log.Count("settle"), 1u);
  EXPECT_EQ(f.log.Count("reset"), 1u);
}

}  // namespace
}  // namespace marletcal::test
