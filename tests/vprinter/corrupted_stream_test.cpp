// Streams with one fault each: the fault is reported at its byte, with the
// bytes around it, and the printer goes on with the rest of the stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreted_stream.h"
#include "printer/byte_tables.h"
#include "printer/golden_streams.h"

namespace marletcal::test {
namespace {

// The run start, the job set-up, the title and the calibration pattern's
// first row, then the form feed. Offsets from the tables: run start 0 (10
// bytes), job set-up 10 (22), title 32 (3 + 24 + 31 + 4 = 62), row 94:
// line set-up and two direction commands (26 bytes), the offset command at
// 120: LEN at 123, CODE at 125, complement at 126, value at 129.
Bytes OneRowPattern() {
  const JobFrame frame{SessionStartMono, GermanNarrowLabel, "Justierungsmuster - Marlet 180+", 24};
  return SessionStartMono + JobSetup + TitleLine(frame) + CalibrationRow(GermanNarrowLabel, CalibrationRows[0]) +
         FormFeed;
}

TEST(CorruptedStream, TheOneRowPatternIsUnderstood) {
  const Bytes stream = OneRowPattern();
  ASSERT_EQ(stream.substr(120, 11), Hex("1B 7C 00 06 00 00 FF 00 00 14 00"));
  InterpretedStream printed({stream});
  EXPECT_TRUE(printed.Summary.Findings.empty());
  EXPECT_EQ(printed.Described(),
            (std::vector<std::string>{"run start, mono set", "bidirectional offset 20", "sheet 1, 80 columns"}));
}

struct Corruption {
  const char* Name;
  std::size_t At;     // the byte changed
  const char* Bytes;  // its new value, and following ones
  std::size_t ReportedAt;
  const char* Says;
  const char* Around;
  std::vector<std::string> Summary;  // what was still understood
};

class CorruptedByte : public ::testing::TestWithParam<Corruption> {};

TEST_P(CorruptedByte, IsReportedAtItsOffsetAndTheRestIsUnderstood) {
  const Corruption& c = GetParam();
  Bytes stream = OneRowPattern();
  const Bytes changed = Hex(c.Bytes);
  stream.replace(c.At, changed.size(), changed);

  InterpretedStream printed({stream});
  ASSERT_EQ(printed.Summary.Findings.size(), 1u) << DescribeFinding(printed.Summary.Findings.back());
  const StreamFinding& f = printed.Summary.Findings[0];
  EXPECT_EQ(f.Connection, 1u);
  EXPECT_EQ(f.Offset, c.ReportedAt);
  EXPECT_NE(f.What.find(c.Says), std::string::npos) << f.What;
  EXPECT_NE(f.Context.find(c.Around), std::string::npos) << f.Context;
  EXPECT_EQ(printed.Described(), c.Summary);
}

INSTANTIATE_TEST_SUITE_P(
    OneFault, CorruptedByte,
    ::testing::Values(
        Corruption{"FlippedComplementOfTheOffset", 126, "FE", 126,
                   "complement byte FE does not match code 00 (expected FF)", "1B 7C 00 06 00 00 [FE] 00 00 14 00",
                   {"run start, mono set", "sheet 1, 80 columns"}},
        Corruption{"FlippedComplementOfTheRunStart", 6, "FC", 6, "complement byte FC does not match code 02",
                   "1B 7C 00 05 00 02 [FC] 01 07 01 1B 40",
                   {"bidirectional offset 20", "sheet 1, 80 columns"}},
        Corruption{"OffsetLenOneTooLong", 123, "07", 123, "LEN 7 does not fit code 0 (expected 6)",
                   "1B 7C 00 [07] 00 00 FF", {"run start, mono set", "sheet 1, 80 columns"}},
        Corruption{"RunStartLenOfAnOffset", 3, "06", 3, "LEN 6 does not fit code 2 (expected 5)", "1B 7C 00 [06] 00",
                   {"bidirectional offset 20", "sheet 1, 80 columns"}},
        Corruption{"UnknownCode", 5, "04 FB", 5, "code 04 not understood", "1B 7C 00 05 00 [04] FB",
                   {"bidirectional offset 20", "sheet 1, 80 columns"}},
        Corruption{"NonZeroByteTwo", 122, "01", 122, "byte 2 is 01, not 00", "1B 7C [01] 06",
                   {"run start, mono set", "sheet 1, 80 columns"}},
        Corruption{"RunCommandNeitherStartNorEnd", 9, "05", 9, "run command 05 is neither start nor end",
                   "01 07 [05] 1B 40", {"bidirectional offset 20", "sheet 1, 80 columns"}},
        Corruption{"SignByteOutOfRange", 130, "01", 129, "bidirectional offset 276 outside -20..20", "[14] 01",
                   {"run start, mono set", "sheet 1, 80 columns"}},
        Corruption{"UnknownEscape", 10, "1B 5A", 10, "command ESC 5A not understood", "[1B] 5A",
                   {"run start, mono set", "bidirectional offset 20", "sheet 1, 80 columns"}},
        Corruption{"DirectionParameter", 94 + 20 + 2, "02", 116, "print direction 02 not understood",
                   "1B 55 [02] 1B 55 00",
                   {"run start, mono set", "bidirectional offset 20", "sheet 1, 80 columns"}},
        Corruption{"StrayNul", 32 + 3, "00", 35, "control byte 00 not understood", "1B 55 01 [00] 20",
                   {"run start, mono set", "bidirectional offset 20", "sheet 1, 80 columns"}}),
    [](const ::testing::TestParamInfo<Corruption>& corruption) { return std::string(corruption.param.Name); });

struct CutOff {
  const char* Name;
  std::size_t Keep;  // bytes of the connection that arrive
  std::size_t ReportedAt;
  const char* Says;
};

class CutOffCommand : public ::testing::TestWithParam<CutOff> {};

// A connection that ends inside a command: the command is reported at its
// first byte; the next connection starts afresh.
TEST_P(CutOffCommand, IsReportedAtItsFirstByte) {
  const CutOff& c = GetParam();
  const Bytes stream = OneRowPattern();
  InterpretedStream printed({stream.substr(0, c.Keep), SessionEndMono});
  ASSERT_EQ(printed.Summary.Findings.size(), 1u);
  EXPECT_EQ(printed.Summary.Findings[0].Connection, 1u);
  EXPECT_EQ(printed.Summary.Findings[0].Offset, c.ReportedAt);
  EXPECT_NE(printed.Summary.Findings[0].What.find(c.Says), std::string::npos) << printed.Summary.Findings[0].What;
  EXPECT_NE(printed.Summary.Findings[0].Context.find("[end]"), std::string::npos);
  std::vector<std::string> second;
  for (const SummaryEntry& e : printed.Summary.Entries)
    if (e.Connection == 2 && e.What != SummaryEntry::Kind::Sheet) second.push_back(DescribeEntry(e));
  EXPECT_EQ(second, (std::vector<std::string>{"run end, mono set"}));
}

INSTANTIATE_TEST_SUITE_P(
    AtTheEndOfAConnection, CutOffCommand,
    ::testing::Values(CutOff{"RunStartAfterEightBytes", 8, 0, "cut off by the end of the connection (8 of 10 bytes)"},
                      CutOff{"ExtendedHead", 3, 0, "(3 of 5 bytes)"},
                      CutOff{"LoneEscape", 11, 10, "(1 of 2 bytes)"},
                      CutOff{"CharacterTableData", 20 + 6, 20, "(6 of 8 bytes)"},
                      CutOff{"OffsetWithoutItsSignByte", 130, 120, "(10 of 11 bytes)"},
                      CutOff{"AdvanceWithoutItsCount", 94 + 20 + 6 + 11 + 2 * 82 + 2, 94 + 20 + 6 + 11 + 2 * 82,
                             "(2 of 3 bytes)"}),
    [](const ::testing::TestParamInfo<CutOff>& cut) { return std::string(cut.param.Name); });

// A sheet that no form feed ejected is still delivered at the end, and the
// summary says so.
TEST(CorruptedStream, ASheetWithoutFormFeedIsDeliveredAsNeverEjected) {
  const Bytes stream = OneRowPattern();
  InterpretedStream printed({stream.substr(0, stream.size() - 1)});
  EXPECT_TRUE(printed.Summary.Findings.empty());
  ASSERT_EQ(printed.Output.Sheets.size(), 1u);
  EXPECT_FALSE(printed.Output.Sheets[0].Sheet.Ejected);
  EXPECT_EQ(DescribeEntry(printed.Summary.Entries.back()), "sheet 1, 80 columns, never ejected (no form feed)");
}

// The wide label on a narrow carriage: the 81st character does not fit.
TEST(CorruptedStream, ALineLongerThanTheCarriageIsReportedOncePerLine) {
  const JobFrame frame{"", GermanWideLabel, "T", 0};
  const Bytes stream = JobSetup + TitleLine(frame) + LabelLine(GermanWideLabel, " 20") +
                       LabelLine(GermanWideLabel, " 20") + FormFeed;
  InterpretedStream printed({stream}, FaultModel{}, NarrowCarriageColumns);
  const std::size_t firstLine = 22 + 3 + 1 + 4;
  ASSERT_EQ(printed.Summary.Findings.size(), 2u);
  EXPECT_EQ(printed.Summary.Findings[0].Offset, firstLine + 80);
  EXPECT_EQ(printed.Summary.Findings[1].Offset, firstLine + 138 + 80);
  EXPECT_EQ(printed.Summary.Findings[0].What, "line longer than the carriage (80 columns)");

  InterpretedStream wide({stream});
  EXPECT_TRUE(wide.Summary.Findings.empty());
  EXPECT_EQ(wide.Output.Sheets.at(0).Columns, 136);
}

}  // namespace
}  // namespace marletcal::test
