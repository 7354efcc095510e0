/*
 * Checks how a run is ended: EndSession and EndAtOnce are both expected to leave by throwing
 * ProgramEnd, and EndSession may first pass the session's end command to a writer. The recording
 * writer stands in for the output and keeps what it was given. The four rows cover each
 * combination of the two flags, with a new session and writer per row so that nothing carries
 * over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hex.h"
#include "session/program_end.h"
#include "session/session.h"
#include "session/session_end.h"

namespace marletcal::test {
namespace {

class RecordingWriter : public SessionEndWriter {
 public:
  void WriteSessionEnd(const Bytes& sessionEndCmd) noexcept override { Sent.push_back(sessionEndCmd); }
  std::vector<Bytes> Sent;
};

TEST(EndSession, SendsSessionEndCmdOnlyAfterPrintingAndWhenTheProfileAsks) {
  struct Case {
    bool PrinterInitDone;
    bool SkipSessionEnd;
    bool Sends;
  };
  const Case cases[] = {
      {false, false, false},
      {false, true, false},
      {true, true, false},
      {true, false, true},
  };
  const Bytes colourEnd = Hex("1B 7C 00 05 00 03 FC 81 13 02");
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "PrinterInitDone " << c.PrinterInitDone << " SkipSessionEnd "
                                    << c.SkipSessionEnd);
    Session s;
    s.PrinterInitDone = c.PrinterInitDone;
    s.SkipSessionEnd = c.SkipSessionEnd;
    s.Cmd.SessionEndCmd = colourEnd;
    RecordingWriter writer;
    EXPECT_THROW(EndSession(s, writer), ProgramEnd);
    EXPECT_EQ(writer.Sent, c.Sends ? std::vector<Bytes>{colourEnd} : std::vector<Bytes>{});
  }
}

TEST(EndAtOnce, EndsTheProgramWithStatusZero) {
  try {
    EndAtOnce();
    // Reached when nothing was thrown. The explicit try is needed because the handler reads the
    // status from the exception.
    FAIL() << "EndAtOnce returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitStatus, 0);
  }
}

}  // namespace
}  // namespace marletcal::test
