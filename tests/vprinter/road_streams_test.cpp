// The streams the whole program prints on its roads, each connection as the
// device received it: understood to the last byte, and summarised as the road
// went.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/program_harness.h"
#include "interpreted_stream.h"
#include "printer/byte_tables.h"

namespace marletcal::test {
namespace {

using Lines = std::vector<std::string>;

// Built from the same table as the pattern, in table order, so the expected summary follows the
// table when its rows change. The first line is offset 20 and the last is -20, 21 lines in all.
Lines CalibrationPatternOffsets() {
  Lines lines;
  for (const OffsetCase& row : CalibrationRows) lines.push_back("bidirectional offset " + std::to_string(row.Value));
  return lines;
}

// The colour counterpart: 17 lines in the order of ColourRows, where for example index 3 is 5 and
// index 10 is -2.
Lines ColourPatternOffsets() {
  Lines lines;
  for (const OffsetCase& row : ColourRows) lines.push_back("black/colour offset " + std::to_string(row.Value));
  return lines;
}

// Splices whole lists and single lines into one expected summary, keeping the order of the
// arguments. An initialiser list alone cannot take the lines returned by a function in its middle.
Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One walk through the program and what the printer must make of it. SheetColumns has one entry
// per delivered sheet, in order, so it checks the number of sheets as well as their widths.
struct RoadCase {
  const char* Name;
  std::vector<std::string> Keys;  // "up", "down", "tab", "enter", "esc", "alt-N", or text to type
  std::size_t Connections;
  Lines Summary;
  std::vector<int> SheetColumns;
};

// A word that matches no key name is typed as text, so a misspelt name such as "entr" would reach
// the program as four letters. After "alt-" one character counts, the fifth of the word.
void Script(Program& p, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    if (k == "up") p.Press(Key::Up);
    else if (k == "down") p.Press(Key::Down);
    else if (k == "tab") p.Press(Key::Tab);
    else if (k == "enter") p.Press(Key::Enter);
    else if (k == "esc") p.Press(Key::Escape);
    else if (k.starts_with("alt-")) p.Alt(k[4]);
    else p.Type(k);
  }
}

class RoadStream : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadStream, IsUnderstoodAndSummarisedAsTheRoadWent) {
  const RoadCase& road = GetParam();
  Program p;
  // The whole script is handed over before Start, so it must lead to the program's end by itself:
  // nothing can be added while the program runs.
  Script(p, road.Keys);
  ASSERT_EQ(p.Start(), Program::Outcome::Ended);

  // The log is cut at each "open" event, so a command that straddled two openings of the device
  // would show up as a finding here.
  const std::vector<Bytes> connections = ConnectionsOf(p.Log);
  InterpretedStream printed(connections);
  // Each finding becomes a failure with its own text, which tells more than a wrong count would.
  // The comparisons below still run.
  for (const StreamFinding& f : printed.Summary.Findings) ADD_FAILURE() << DescribeFinding(f);
  EXPECT_EQ(printed.Summary.Connections, road.Connections);
  EXPECT_EQ(printed.Described(), road.Summary);
  std::vector<int> columns;
  for (const KeptSheets::Kept& k : printed.Output.Sheets) {
    // A sheet can also be delivered because the input ended. This makes sure that the stream
    // itself ejected the paper.
    EXPECT_TRUE(k.Sheet.Ejected);
    columns.push_back(k.Columns);
  }
  EXPECT_EQ(columns, road.SheetColumns);
}

// In these cases the connections come to the sheets plus one for a run end: 5 + 1 = 6 for
// ColourWithReAlign and 2 + 1 = 3 for DirectEntryTwice, but 2 + 0 = 2 for the wide carriage. A new
// case needs all three expectations changed together.
INSTANTIATE_TEST_SUITE_P(
    Roads, RoadStream,
    ::testing::Values(
        RoadCase{"Monochrome",
                 {"up", "up", "up", "enter", "-3", "enter", "enter"},  // "Marlet 180+", pattern, -3, Done
                 3,
                 Join({{"run start, mono set"},
                       CalibrationPatternOffsets(),
                       {"sheet 1, 80 columns", "bidirectional offset -3", "sheet 2, 80 columns", "run end, mono set"}}),
                 {80, 80}},
        RoadCase{"ColourWithReAlign",
                 {"enter", "enter", "3", "enter", "-2", "esc", "enter", "0", "enter", "enter"},
                 6,
                 Join({{"run start, colour set"},
                       ColourPatternOffsets(),
                       {"sheet 1, 80 columns", "black/colour offset 3", "sheet 2, 80 columns",
                        "black/colour offset -2", "sheet 3, 80 columns"},
                       CalibrationPatternOffsets(),
                       {"sheet 4, 80 columns", "bidirectional offset 0", "sheet 5, 80 columns",
                        "run end, colour set"}}),
                 {80, 80, 80, 80, 80}},
        RoadCase{"WideCarriageWithoutRunEnd",
                 {"up", "enter", "20", "enter", "enter"},  // "Marlet 2200 /Breit": no run end
                 2,
                 Join({{"run start, mono set"},
                       CalibrationPatternOffsets(),
                       {"sheet 1, 136 columns", "bidirectional offset 20", "sheet 2, 136 columns"}}),
                 {136, 136}},
        RoadCase{"DirectEntryTwice",
                 {"tab", "down", "enter", "7", "enter", "esc", "-20", "enter", "enter"},
                 3,
                 {"run start, colour set", "bidirectional offset 7", "sheet 1, 80 columns",
                  "bidirectional offset -20", "sheet 2, 80 columns", "run end, colour set"},
                 {80, 80}}),
    [](const ::testing::TestParamInfo<RoadCase>& road) { return std::string(road.param.Name); });

// The connections of one run may come as one file, as a capture device
// appends them: the same summary, one connection.
TEST(RoadStream, OneCaptureFileOfAWholeRunIsOneConnection) {
  Program p;
  // The same keys as the Monochrome case, which makes three connections when its stream is cut at
  // the openings.
  Script(p, {"up", "up", "up", "enter", "-3", "enter", "enter"});
  ASSERT_EQ(p.Start(), Program::Outcome::Ended);

  // The log's stream goes in uncut as the single element of the list, so the run commands and both
  // sheets arrive in one connection.
  InterpretedStream printed({p.Log.Stream});
  EXPECT_TRUE(printed.Summary.Findings.empty());
  EXPECT_EQ(printed.Summary.Connections, 1u);
  EXPECT_EQ(printed.Described(),
            Join({{"run start, mono set"},
                  CalibrationPatternOffsets(),
                  {"sheet 1, 80 columns", "bidirectional offset -3", "sheet 2, 80 columns", "run end, mono set"}}));
}

}  // namespace
}  // namespace marletcal::test
