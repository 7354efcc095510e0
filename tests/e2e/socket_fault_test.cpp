// The socket build's monochrome road against a raw printer of the test's own
// on loopback that closes or resets the connection during the first job,
// stops reading beyond the time-out, or reads slowly. What the printer
// received, connection by connection, is compared with the road's jobs: each
// once and exact, except that a connection which ended before its job's end
// leaves exactly the start of that job, and the job then comes whole again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fault_run.h"
#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "destination_road.h"
#include "printed_run.h"
#include "support/socket_listener.h"

namespace marletcal::e2e {
namespace {

using namespace std::chrono_literals;
using test::SocketListener;

constexpr auto TimeOut = std::chrono::milliseconds(MARLETCAL_PRINTER_TIMEOUT_MS);
const std::string Destination = "socket://127.0.0.1:" + std::to_string(MARLETCAL_E2E_SOCKET_PORT);

// The German builds tell their causes in German.
const std::string ResetCause =
    "Verbindung abgebrochen (der Druckserver hat den Auftrag verworfen; wurde er ausgeschaltet?)";
const std::string ClosedCause =
    "vorzeitig getrennt (der Druckserver hat den Auftrag vorzeitig beendet; war er ausgeschaltet oder belegt?)";
const std::string NoProgressCause = std::to_string(MARLETCAL_PRINTER_TIMEOUT_MS / 1000) +
                                    " s ohne Fortschritt (der Drucker hat nichts angenommen: Papier, Kabel, Strom?)";

const std::string& Confirmation() {
  static const std::string s = test::CalibrationConfirmationStream(test::ConfirmationFrame("", "Marlet 180+", 20),
                                                                   test::Value(-3));
  return s;
}

// Once the pattern has printed: -3, Fortsetzen (the confirmation), Ende; the
// program ends with 0.
void FinishRoad(FaultRun& run, const SocketListener& printer) {
  ASSERT_TRUE(MinusTypedOnceTheJobHasEnded(run))
      << "received " << JobSizes(printer.Connections()) << "\n" << Dump(run.Tmux().Capture());
  run.Type("3");
  ASSERT_TRUE(run.WaitFor("-3 in the text box", [](const PaneScreen& s) { return PatternBoxShows(s, "-3"); }));
  run.Press("Enter");  // Fortsetzen: the confirmation
  ASSERT_TRUE(run.WaitFor("the confirmation screen", Without(ShowsMonoConfirmation), 20s));
  ASSERT_TRUE(OnceTheJobHasEnded(
      run, [&] { run.Press("Enter"); }, [&](const PaneScreen&) { return run.Program().WaitForEnd(0ms).has_value(); }));
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
}

// Standard error holds one line, one of the causes; none: nothing.
void ExpectToldOneOf(const std::string& told, const std::vector<std::string>& causes) {
  if (causes.empty()) {
    EXPECT_EQ(told, "");
    return;
  }
  bool known = false;
  for (const std::string& cause : causes) known = known || told == "marletcal: " + Destination + ": " + cause + "\n";
  EXPECT_TRUE(known) << told;
}

enum class Fault { Close, Reset, Stall, SlowReader };

struct Row {
  const char* Name;
  Fault What;
  // Bytes of the first job the printer reads before the fault; from its
  // end where negative.
  long At;
  int ReceiveBuffer;
  // What standard error may tell, one line; none: nothing.
  std::vector<std::string> Causes;

  std::size_t Offset() const {
    const long size = static_cast<long>(MonoPattern().size());
    return static_cast<std::size_t>(At < 0 ? size + At : At);
  }
  bool EndsTheConnection() const { return What == Fault::Close || What == Fault::Reset; }
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.Name; }

// Instantiated as DestinationRoad/..., so that it shares the socket
// destination's port, one test at a time, with the destinations' roads.
class SocketFault : public testing::TestWithParam<Row> {};

// The road: the pattern (the fault, the dialog, OK), -3 and Fortsetzen for
// the confirmation, Ende for the end command.
TEST_P(SocketFault, PrinterGetsEveryJobOnceOrTheInterruptedJobsStartTwice) {
  const Row& row = GetParam();
  const std::size_t at = row.Offset();
  SocketListener printer(MARLETCAL_E2E_SOCKET_PORT, row.ReceiveBuffer);
  switch (row.What) {
    case Fault::Close: printer.CloseAt(at); break;
    case Fault::Reset: printer.ResetAt(at); break;
    case Fault::Stall: printer.StallAt(at); break;
    case Fault::SlowReader: printer.ReadSlowly(256, 150ms); break;
  }
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_SOCKET_BINARY);
  StartMonoPattern(run);
  if (row.What != Fault::SlowReader) {
    ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern), TimeOut + 10s));
    EXPECT_TRUE(Eventually([&] { return printer.Received().size() >= at; }, 30s));
    EXPECT_EQ(printer.Received().size(), at);
    if (row.What == Fault::Stall) {
      std::this_thread::sleep_for(TimeOut);  // the printer stays stalled beyond the time-out
      printer.Resume();
    }
    run.Press("Enter");  // OK
  }
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern), 20s));
  std::vector<std::string> expected = {MonoPattern(), Confirmation(), test::SessionEndMono};
  if (row.EndsTheConnection()) expected.insert(expected.begin(), MonoPattern().substr(0, at));
  ASSERT_TRUE(printer.WaitForClosed(expected[0].size() + (row.EndsTheConnection() ? MonoPattern().size() : 0), 30s));

  ASSERT_NO_FATAL_FAILURE(FinishRoad(run, printer));

  std::size_t all = 0;
  for (const std::string& job : expected) all += job.size();
  ASSERT_TRUE(printer.WaitForClosed(all, 30s));
  const auto connections = printer.Connections();
  ASSERT_EQ(connections.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(SameStream(connections[i], expected[i])) << "connection " << i;

  ExpectToldOneOf(run.Program().Errors(), row.Causes);
}

constexpr int Small = SocketListener::SmallReceiveBuffer;
// The host acknowledges the whole job before the printer reads a byte.
constexpr int Whole = SocketListener::SystemReceiveBuffer;
const long StartSize = static_cast<long>(test::SessionStartMono.size());

INSTANTIATE_TEST_SUITE_P(
    DestinationRoad, SocketFault,
    testing::Values(
        // At the step boundary before the settle wait: nothing more is sent
        // for a second, so the close is in order.
        Row{"CloseAtAStepBoundary", Fault::Close, StartSize, Small, {ClosedCause}},
        Row{"ResetAtAStepBoundary", Fault::Reset, StartSize, Small, {ResetCause}},
        // A close with bytes the printer has not read is a reset.
        Row{"CloseMidStepAt500", Fault::Close, 500, Small, {ClosedCause, ResetCause}},
        Row{"ResetMidStepAt2000", Fault::Reset, 2000, Small, {ResetCause}},
        Row{"CloseMidStepAt3000", Fault::Close, 3000, Small, {ClosedCause, ResetCause}},
        // All but the form feed.
        Row{"ResetInTheLastStep", Fault::Reset, -1, Small, {ResetCause}},
        Row{"CloseInTheLastStep", Fault::Close, -1, Small, {ClosedCause, ResetCause}},
        Row{"ResetWithTheWholeJobAcknowledged", Fault::Reset, -49, Whole, {ResetCause}},
        // The last bytes may still be on their way when the printer closes:
        // then the close is in order, else it leaves them unread.
        Row{"CloseWithTheWholeJobAcknowledged", Fault::Close, -9, Whole, {ClosedCause, ResetCause}},
        // Stalled where the rest of the job does not fit the printer's
        // buffer (what the host holds for it counts as taken).
        Row{"StallBeyondTheTimeOut", Fault::Stall, 1000, Small, {NoProgressCause}},
        Row{"SlowReader", Fault::SlowReader, 0, Small, {}}),
    [](const testing::TestParamInfo<Row>& row) { return std::string(row.param.Name); });

// Faults that bring no dialog: in the end command, after Ende, where nobody
// can be asked, and a printer that never answers.
enum class EndFault { Reset, Close, ShutWriteAtAccept };

struct EndRow {
  const char* Name;
  EndFault What;
  // Bytes of the end command the printer reads before the fault.
  std::size_t At;
  std::vector<std::string> Causes;
};

void PrintTo(const EndRow& row, std::ostream* out) { *out << row.Name; }

class SocketEndFault : public testing::TestWithParam<EndRow> {};

// The road without a dialog: the pattern, -3 and Fortsetzen, Ende. A
// connection that ends inside the end command leaves its start, and a new
// connection carries the whole command (never the start alone, which the
// printer would take as the whole job); standard error names the cause.
TEST_P(SocketEndFault, EndCommandGoesWholeOnANewConnectionAndHalfCloseIsNoFailure) {
  const EndRow& row = GetParam();
  const std::string& end = test::SessionEndMono;
  SocketListener printer(MARLETCAL_E2E_SOCKET_PORT, Small);
  const std::size_t before = MonoPattern().size() + Confirmation().size();
  switch (row.What) {
    case EndFault::Reset: printer.ResetAt(before + row.At); break;
    case EndFault::Close: printer.CloseAt(before + row.At); break;
    case EndFault::ShutWriteAtAccept: printer.ShutWriteAtAccept(); break;
  }
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_SOCKET_BINARY);
  StartMonoPattern(run);
  ASSERT_NO_FATAL_FAILURE(FinishRoad(run, printer));

  std::vector<std::string> expected = {MonoPattern(), Confirmation(), end};
  if (row.What != EndFault::ShutWriteAtAccept) expected.insert(expected.end() - 1, end.substr(0, row.At));
  std::size_t all = 0;
  for (const std::string& job : expected) all += job.size();
  (void)printer.WaitForClosed(all, 30s);
  const auto connections = printer.Connections();
  const std::string told = run.Program().Errors();
  EXPECT_EQ(connections, expected) << "received " << JobSizes(connections) << ", told: " << told;
  ExpectToldOneOf(told, row.Causes);
}

INSTANTIATE_TEST_SUITE_P(
    DestinationRoad, SocketEndFault,
    testing::Values(EndRow{"ResetInTheEndCommandAt1", EndFault::Reset, 1, {ResetCause}},
                    EndRow{"ResetInTheEndCommandAt5", EndFault::Reset, 5, {ResetCause}},
                    EndRow{"ResetInTheEndCommandAt9", EndFault::Reset, 9, {ResetCause}},
                    // The rest of the command unread at the close makes it a reset.
                    EndRow{"CloseInTheEndCommandAt1", EndFault::Close, 1, {ClosedCause, ResetCause}},
                    EndRow{"CloseInTheEndCommandAt5", EndFault::Close, 5, {ClosedCause, ResetCause}},
                    EndRow{"CloseInTheEndCommandAt9", EndFault::Close, 9, {ClosedCause, ResetCause}},
                    EndRow{"PrinterShutsItsSendingSideAtAccept", EndFault::ShutWriteAtAccept, 0, {}}),
    [](const testing::TestParamInfo<EndRow>& row) { return std::string(row.param.Name); });

}  // namespace
}  // namespace marletcal::e2e
