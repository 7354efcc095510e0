// The stream check accepts the printer's golden job streams and refuses each
// kind of damage that it exists to find.
#include "printer_stream_check.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "printer/golden_streams.h"

namespace marletcal::fuzz {
namespace {

using namespace marletcal::test;

StreamTexts Texts() {
  return {{GermanNarrowLabel, GermanWideLabel},
          {"Justierungsmuster - Marlet 180+", "Best\x84tigung der Justierung - Marlet 180+",
           "Justierungsmuster - Marlet 2200 /Breit"}};
}

const JobFrame FirstPattern{SessionStartMono, GermanNarrowLabel, "Justierungsmuster - Marlet 180+", 24};
const JobFrame LaterConfirmation{"", GermanNarrowLabel, "Best\x84tigung der Justierung - Marlet 180+", 20};

// A pattern, a confirmation with -3 and the session end: a whole run.
Bytes WholeRun() {
  return CalibrationPatternStream(FirstPattern) +
         CalibrationConfirmationStream(LaterConfirmation, OffsetCase{-3, "FD FF", " -3"}) + SessionEndMono;
}

std::string Check(const Bytes& stream, bool endedInsideJob = false) {
  return CheckPrinterStream(CapturedStream{stream, {}, endedInsideJob}, Texts());
}

// The stream with `count` bytes at `at` given as `with`, built by appending:
// replace and insert with a literal draw a false -Wrestrict from g++ 12 at -O3.
Bytes Spliced(const Bytes& stream, std::size_t at, std::size_t count, std::string_view with) {
  Bytes out = stream.substr(0, at);
  out.append(with);
  out.append(stream, at + count);
  return out;
}

TEST(PrinterStreamCheck, AcceptsWholeRuns) {
  EXPECT_EQ(Check(""), "");
  EXPECT_EQ(Check(WholeRun()), "");
  const JobFrame wide{SessionStartMono, GermanWideLabel, "Justierungsmuster - Marlet 2200 /Breit", 49};
  EXPECT_EQ(Check(CalibrationPatternStream(wide)), "");
}

TEST(PrinterStreamCheck, RefusesDamagedStreams) {
  const Bytes run = WholeRun();
  const std::size_t firstOffset = run.find(BidiOffsetPrefix);
  const std::size_t firstLabel = run.find(LabelWith(GermanNarrowLabel, " 20"));
  const std::size_t title = run.find("Justierungsmuster");
  struct Damage {
    const char* What;
    Bytes Stream;
  };
  const Damage damages[] = {
      {"complement byte", Spliced(run, firstOffset + 6, 1, "\xFE")},
      {"length byte", Spliced(run, firstOffset + 3, 1, "\x05")},
      {"offset outside -20..20", Spliced(run, firstOffset + 9, 2, Hex("15 00"))},
      {"label value not the one sent", Spliced(run, firstLabel + GermanNarrowLabel.find("###"), 3, " 18")},
      {"label line one byte short", Spliced(run, firstLabel + 2, 1, "")},
      {"title not centred", Spliced(run, title, 0, " ")},
      {"unknown command", Spliced(run, firstOffset - 3, 3, Hex("1B 55 02"))},
      {"no session start", run.substr(SessionStartMono.size())},
      {"session end inside the run", SessionEndMono + run},
      {"form feed missing", Bytes(run).erase(run.size() - SessionEndMono.size() - 1, 1)},
      {"job cut short", run.substr(0, firstLabel)},
  };
  for (const Damage& d : damages) EXPECT_NE(Check(d.Stream), "") << d.What;
}

TEST(PrinterStreamCheck, AJobGivenUpMayStopBetweenSteps) {
  const Bytes run = WholeRun();
  const std::size_t cut = run.find(LabelWith(GermanNarrowLabel, " 20"));
  EXPECT_EQ(Check(run.substr(0, cut), true), "");
  EXPECT_NE(Check(run.substr(0, cut + 5), true), "");  // inside a label line
}

// A step that failed and was left (Exit, or the end command) may stop
// part-way, where the device said it began; nowhere else.
TEST(PrinterStreamCheck, AStepLeftPartWayMayEndTheStreamWhereItBegan) {
  const Bytes run = WholeRun();
  const std::size_t step = run.find(LabelWith(GermanNarrowLabel, " 20"));
  const Bytes cut = run.substr(0, step + 5);
  EXPECT_EQ(CheckPrinterStream(CapturedStream{cut, {}, true, step}, Texts()), "");
  EXPECT_NE(CheckPrinterStream(CapturedStream{cut, {}, true, step + 1}, Texts()), "");
  EXPECT_NE(CheckPrinterStream(CapturedStream{cut, {}, true}, Texts()), "");
}

TEST(PrinterStreamCheck, AnInterruptedStepMustBeRepeatedFromItsFirstByte) {
  const Bytes run = WholeRun();
  const std::size_t step = run.find(LabelWith(GermanNarrowLabel, " 20"));
  const Bytes repeated = WithRepeatedPrefix(run, step, step + 30, 1);
  EXPECT_EQ(CheckPrinterStream(CapturedStream{repeated, {{step, 30}}, false}, Texts()), "");
  // Bytes noted as taken before a failure, but not sent again after it.
  EXPECT_NE(CheckPrinterStream(CapturedStream{run, {{step, 30}}, false}, Texts()), "");
  // Unnoted, the repeated bytes are a broken label line.
  EXPECT_NE(Check(repeated), "");
}

}  // namespace
}  // namespace marletcal::fuzz
