// The interpreter fed a connection in pieces, as it arrives: the same
// findings, offsets and context as in one piece, and a summary of bounded
// size however long the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interpreted_stream.h"
#include "printer/byte_tables.h"
#include "printer/golden_streams.h"

namespace marletcal::test {
namespace {

// Everything the summary would print about the stream.
std::string Printed(const StreamSummary& summary, std::size_t bytes) {
  // The connection number is fixed at 1 so that two summaries of the same stream can be compared
  // as plain text, which covers the findings, their offsets and the bytes quoted around them.
  return FormatConnection(summary, 1, bytes) + FormatTotals(summary);
}

// Shared by the two tests that compare two ways of reading one stream. The name serves the failure
// messages.
struct PieceCase {
  const char* Name;
  Bytes Stream;
};

// The reference is the stream interpreted in one go. Each piece size then gets a new head, summary
// and output, so nothing is carried over from the size before.
TEST(StreamedInput, PiecesOfAnySizeGiveWhatOnePieceGives) {
  const JobFrame frame{SessionStartMono, GermanNarrowLabel, "Justierungsmuster - Marlet 180+", 24};
  const Bytes pattern = CalibrationPatternStream(frame);
  // The streams put errors where a cut could hide them. In the second one code 02 is followed by
  // FC where its complement is FD, and the last command stops right after its length bytes.
  const PieceCase cases[] = {
      {"the calibration pattern", pattern + SessionEndMono},
      {"a bad complement and a cut-off run command", Hex("1B 7C 00 05 00 02 FC 01 07 01 41 0D 0A 1B 7C 00 05 00")},
      {"unknown commands and control bytes", Hex("1B 5A 01 07 41 42 1B 28 74 03 00 09 01 00 1B 28 47 02 00 01 01 00 0C")},
      {"a line past the carriage", Bytes(200, 'x') + "\r\n" + Bytes(150, 'y')},
      {"a long ESC ( command", Hex("1B 28 51 00 01") + Bytes(256, 'q') + Hex("1B 28 51 FF FF") + Bytes(100, 'q')},
      {"the pattern cut in the middle", pattern.substr(0, pattern.size() / 2)},
  };
  for (const PieceCase& c : cases) {
    InterpretedStream whole({c.Stream});
    const std::string expected = Printed(whole.Summary, c.Stream.size());
    // Size 1 puts a cut at each byte boundary. Size 7 splits a 10-byte run command over at least
    // two feeds, and 4096 takes the short streams whole.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{25}, std::size_t{4096}}) {
      PrintHead head({}, WideCarriageColumns, Paper::Letter);
      StreamSummary summary;
      KeptSheets output;
      StreamInterpreter interpreter(head, summary, output);
      // The calls that InterpretConnection stands for in the reference are made by hand here:
      // start, any number of feeds, end. EndOfInput follows once the last connection is closed.
      interpreter.StartConnection();
      const auto bytes = AsBytes(c.Stream);
      // The last piece is usually shorter, and the min keeps subspan inside the stream. With 352
      // bytes and pieces of 25, the last one has 2.
      for (std::size_t at = 0; at < bytes.size(); at += piece)
        interpreter.Feed(bytes.subspan(at, std::min(piece, bytes.size() - at)));
      interpreter.EndConnection();
      interpreter.EndOfInput();
      // The count must cover the whole connection and still be readable after it has ended.
      EXPECT_EQ(interpreter.ConnectionBytes(), c.Stream.size()) << c.Name;
      EXPECT_EQ(Printed(summary, c.Stream.size()), expected) << c.Name << ", pieces of " << piece;
      EXPECT_EQ(output.Sheets.size(), whole.Output.Sheets.size()) << c.Name << ", pieces of " << piece;
    }
  }
}

// Checking without pictures counts the characters instead of placing them:
// the same findings, entries and sheets, wherever a sheet or line ends.
TEST(StreamedInput, CountingTheCharactersFindsWhatPlacingThemFinds) {
  const JobFrame frame{SessionStartMono, GermanNarrowLabel, "Justierungsmuster - Marlet 180+", 24};
  Bytes overprinted;
  // One block more than the limit holds, so the sheet overflows whatever the limit is. Each block
  // returns the carriage and feeds by 0 dots, which keeps all the text on one line of one sheet.
  for (std::size_t i = 0; i < SheetGlyphLimit / 100 + 1; ++i) overprinted += Bytes(100, 'o') + Hex("0D 1B 4A 00");
  Bytes fed;
  // Line lengths run from 0 to 89 and start again, so the stream mixes empty lines, lines that fit
  // and lines that are too long for the narrow carriage.
  for (int i = 0; i < 200; ++i) fed += Bytes(static_cast<std::size_t>(i % 90), 'f') + "\r\n";
  const PieceCase cases[] = {
      {"the calibration pattern twice", CalibrationPatternStream(frame) + CalibrationPatternStream(frame)},
      {"a sheet filled past its limit, then more", overprinted + "\x0C" + Bytes(5, 'n')},
      {"lines past the carriage, over three sheets", fed},
      {"text up to the end of the input", Bytes(300, 'z') + "\r" + Bytes(10, 'z')},
  };
  for (const PieceCase& c : cases) {
    // Index 0 holds the run that places the characters and index 1 the run that counts them.
    std::string printed[2];
    std::vector<std::string> sheets[2];
    for (const PrintHead::Characters kept : {PrintHead::Characters::Placed, PrintHead::Characters::Counted}) {
      const auto k = static_cast<std::size_t>(kept == PrintHead::Characters::Counted);
      PrintHead head({}, NarrowCarriageColumns, Paper::A4, kept);
      StreamSummary summary;
      KeptSheets output;
      StreamInterpreter interpreter(head, summary, output);
      interpreter.InterpretConnection(AsBytes(c.Stream));
      interpreter.EndOfInput();
      printed[k] = Printed(summary, c.Stream.size());
      // The glyphs are left out of the comparison, since placing them or not is the difference
      // between the two runs. Number, extent and ejection have to agree.
      for (const KeptSheets::Kept& s : output.Sheets)
        sheets[k].push_back(std::to_string(s.Sheet.Number) + " widest " + std::to_string(s.Sheet.WidestColumns) +
                            " lowest " + std::to_string(s.Sheet.LowestDot) + (s.Sheet.Ejected ? " ejected" : ""));
    }
    EXPECT_EQ(printed[1], printed[0]) << c.Name;
    EXPECT_EQ(sheets[1], sheets[0]) << c.Name;
    // Without this, two runs that delivered no sheet at all would count as equal.
    EXPECT_FALSE(sheets[0].empty()) << c.Name;
  }
}

TEST(StreamedInput, FindingsAndEntriesBeyondTheLimitAreCountedByKind) {
  struct Case {
    const char* Name;
    Bytes Stream;
    std::size_t Findings;
    std::size_t Offsets;
  };
  // A complete offset command with the value 0. It is valid, so it adds an entry to the summary
  // but no finding.
  const Bytes offset = BidiOffsetPrefix + Hex("00 00");
  std::string offsets;
  // Well past the limit, so the entries beyond it must be counted without being kept.
  for (std::size_t i = 0; i < 2 * ListedLimit + 5; ++i) offsets += offset;
  const Case cases[] = {
      {"zero bytes", Bytes(3 * ListedLimit + 1, '\0'), 3 * ListedLimit + 1, 0},
      {"offset commands", offsets, 0, 2 * ListedLimit + 5},
      {"both, alternating", [&] {
         // Each round adds one entry and one finding. Both lists arrive at the limit together, and
         // neither may push the other out.
         Bytes s;
         for (std::size_t i = 0; i < ListedLimit; ++i) s += offset + Bytes(1, '\x07');
         return s;
       }(), ListedLimit, ListedLimit},
  };
  for (const Case& c : cases) {
    InterpretedStream printed({c.Stream});
    EXPECT_EQ(printed.Summary.FindingCount(), c.Findings) << c.Name;
    EXPECT_EQ(printed.Summary.Count(SummaryEntry::Kind::BidiOffset), c.Offsets) << c.Name;
    // The bound holds for both lists together, which is what keeps the memory for an endless
    // stream fixed.
    EXPECT_LE(printed.Summary.Findings.size() + printed.Summary.Entries.size(), 2 * ListedLimit) << c.Name;
    const std::string totals = FormatTotals(printed.Summary);
    EXPECT_NE(totals.find("problems: " + std::to_string(c.Findings) + "\n"), std::string::npos) << c.Name << totals;
    const std::size_t listedFindings = std::min(c.Findings, ListedLimit);
    const std::string connection = FormatConnection(printed.Summary, 1, c.Stream.size());
    // With 3 * ListedLimit + 1 zero bytes, ListedLimit are listed and the line must give the other
    // 2 * ListedLimit + 1 as a count of their kind.
    if (c.Findings > ListedLimit) {
      EXPECT_NE(connection.find(std::to_string(c.Findings - listedFindings) + " control byte not understood"),
                std::string::npos)
          << c.Name;
    }
    // Taken from what was really kept, so the test does not fix how many entries are listed, only
    // that listed and unlisted ones add up to the total.
    const std::size_t listed = printed.Summary.Entries.size();
    if (c.Offsets > listed) {
      EXPECT_NE(totals.find("and " + std::to_string(c.Offsets - listed) + " more not listed"), std::string::npos)
          << c.Name << totals;
    }
  }
}

TEST(StreamedInput, AFeedPastTheBottomOfThePaperGoesOnOnTheNextSheet) {
  struct Case {
    Paper Sheets;
    Bytes Feed;
    int FeedDots;
  };
  const Case cases[] = {
      {Paper::Letter, "\n", LineFeedDots},
      {Paper::A4, "\n", LineFeedDots},
      {Paper::Letter, Hex("1B 4A FF"), 255},
      {Paper::A4, Hex("1B 4A 07"), 7},
  };
  for (const Case& c : cases) {
    const int printable = PaperLengthDots(c.Sheets) - 2 * SheetMarginDots;
    // The division rounds down, so the last sheet may stay partly empty. That is why the check for
    // a full sheet leaves it out.
    const int lines = 3 * printable / c.FeedDots;  // some three sheets' worth
    Bytes stream;
    // The carriage return after the single character keeps each line one column wide, so no line
    // can run past the carriage and add a finding.
    for (int i = 0; i < lines; ++i) stream += "x\r" + c.Feed;
    InterpretedStream printed({stream}, {}, std::nullopt, c.Sheets);
    const std::string name = "paper " + std::to_string(PaperLengthDots(c.Sheets)) + ", feed " + std::to_string(c.FeedDots);
    EXPECT_TRUE(printed.Summary.Findings.empty()) << name;
    ASSERT_GE(printed.Output.Sheets.size(), 3u) << name;
    std::size_t glyphs = 0;
    for (const KeptSheets::Kept& kept : printed.Output.Sheets) {
      // The same as LowestDot <= printable: the lowest dot is measured without the margins, so
      // both are added before comparing with the paper.
      EXPECT_LE(kept.Sheet.LowestDot + 2 * SheetMarginDots, PaperLengthDots(c.Sheets)) << name;
      glyphs += kept.Sheet.Glyphs.size();
      // Each sheet is filled to its bottom before the next begins.
      if (&kept != &printed.Output.Sheets.back()) {
        EXPECT_GT(kept.Sheet.LowestDot + c.FeedDots, printable) << name << ", sheet " << kept.Sheet.Number;
      }
    }
    // One character was sent per line, so a lost or doubled line at a sheet change shows in this
    // sum.
    EXPECT_EQ(glyphs, static_cast<std::size_t>(lines)) << name << ": every character printed once";
  }
}

TEST(StreamedInput, OverprintingStopsAtTheSheetsLimitWithOneFinding) {
  Bytes stream;
  for (std::size_t i = 0; i < SheetGlyphLimit / 100 + 1; ++i) stream += Bytes(100, 'o') + Hex("0D 1B 4A 00");
  // The form feed ends the full sheet, and the five characters after it show that the limit counts
  // per sheet and not per stream.
  stream += '\x0C';
  stream += Bytes(5, 'n');
  InterpretedStream printed({stream});
  ASSERT_EQ(printed.Output.Sheets.size(), 2u);
  EXPECT_EQ(printed.Output.Sheets[0].Sheet.Glyphs.size(), SheetGlyphLimit);
  EXPECT_EQ(printed.Output.Sheets[1].Sheet.Glyphs.size(), 5u) << "the next sheet takes characters again";
  ASSERT_EQ(printed.Summary.Findings.size(), 1u);
  EXPECT_EQ(printed.Summary.Findings[0].Kind, FindingKind::SheetFull);
  // 100 characters, the carriage return and the three bytes of the zero feed.
  const std::size_t block = 100 + 4;
  // The first character that no longer fits. Were the limit 250, it would be two blocks of 104
  // bytes plus 50 characters, so byte 258.
  EXPECT_EQ(printed.Summary.Findings[0].Offset, SheetGlyphLimit / 100 * block + SheetGlyphLimit % 100);
}

}  // namespace
}  // namespace marletcal::test
