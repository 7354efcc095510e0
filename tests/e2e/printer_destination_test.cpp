// The program built for a CUPS queue and for a raw socket printer, in tmux,
// with a real private scheduler and listeners of the test on loopback: the
// monochrome road arrives byte-exact, job by job; a stopped queue, a
// scheduler that is not running, a printer that is not there yet and one
// that stops reading each bring the dialog, and the cause is told on
// standard error once the program has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "destination_road.h"
#include "fault_run.h"
#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "printed_run.h"

namespace marletcal::e2e {
namespace {

using namespace std::chrono_literals;
using test::CalibrationPatternStream;
using test::PatternFrame;
using test::SessionEndMono;
using test::SessionStartMono;

constexpr auto TimeOut = std::chrono::milliseconds(MARLETCAL_PRINTER_TIMEOUT_MS);
const std::string Queue = MARLETCAL_E2E_CUPS_QUEUE;
const std::string SocketDestination = "socket://127.0.0.1:" + std::to_string(MARLETCAL_E2E_SOCKET_PORT);

// The start command arrives as a job of its own, the settle wait after it,
// then the rest of the pattern; the confirmation is one job, and the end
// command one more, which the scheduler delivers after the program ended.
TEST(DestinationRoad, CupsQueueMonochromeRoadArrivesJobByJob) {
  CupsPrinter cups;
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  ASSERT_TRUE(cups.printer.WaitForClosed(MonoPattern().size(), 10s)) << cups.scheduler.Log();

  FinishMonoRoadWithMinus3(run);
  const std::string confirmation = MonoConfirmationMinus3();
  ASSERT_TRUE(cups.printer.WaitForClosed(MonoPattern().size() + confirmation.size() + SessionEndMono.size(), 10s));

  const auto jobs = cups.printer.Connections();
  ASSERT_EQ(jobs.size(), 4u);
  EXPECT_EQ(jobs[0], SessionStartMono);
  EXPECT_TRUE(jobs[1] == MonoPattern().substr(SessionStartMono.size()));
  EXPECT_TRUE(jobs[2] == confirmation);
  EXPECT_EQ(jobs[3], SessionEndMono);
  const auto times = cups.printer.ConnectionTimes();
  EXPECT_GE(times[1].Accepted - times[0].Ended, 1s) << "the settle wait came before the start command arrived";
}

TEST(DestinationRoad, CupsQueueStoppedAtTheFirstJobPrintsWholeOnceEnabled) {
  CupsPrinter cups;
  ASSERT_TRUE(cups.scheduler.Run("cupsdisable " + Queue));
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPatternUntilTheDialog(run);
  EXPECT_TRUE(cups.printer.Connections().empty());

  ASSERT_TRUE(cups.scheduler.Run("cupsenable " + Queue));
  run.Press("Enter");  // OK
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  ASSERT_TRUE(cups.printer.WaitForClosed(MonoPattern().size(), 10s));
  EXPECT_EQ(cups.printer.Connections(),
            (std::vector<std::string>{SessionStartMono, MonoPattern().substr(SessionStartMono.size())}));
}

TEST(DestinationRoad, SchedulerNotRunningIsToldAfterExit) {
  CupsPrinter cups;
  cups.scheduler.Stop();
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPatternUntilTheDialog(run);
  run.Press("M-e");  // Beenden
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(),
            "marletcal: cups:" + Queue + ": scheduler not running (start CUPS, e.g. sudo systemctl start cups)\n");
  EXPECT_TRUE(run.Program().TtyModeRestored());
}

TEST(DestinationRoad, SocketPrinterNotThereAtFirstPrintsWholeOnceItListens) {
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_SOCKET_BINARY);
  StartMonoPatternUntilTheDialog(run);
  test::SocketListener printer(MARLETCAL_E2E_SOCKET_PORT);
  run.Press("Enter");  // OK
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  ASSERT_TRUE(printer.WaitForClosed(MonoPattern().size(), 10s));
  const auto jobs = printer.Connections();
  ASSERT_EQ(jobs.size(), 1u);  // one connection for the job, the start command in it
  EXPECT_TRUE(jobs[0] == MonoPattern());
  ASSERT_TRUE(OnceTheJobHasEnded(run, [&] { run.Press("Escape"); }, ShowsAbortWarning));  // Abbrechen
  run.Press("M-j");     // Ja: the end command on a connection of its own, then the end
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  ASSERT_TRUE(printer.WaitForClosed(MonoPattern().size() + SessionEndMono.size(), 5s));
  EXPECT_EQ(printer.Connections().back(), SessionEndMono);
  EXPECT_EQ(run.Program().Errors(), "marletcal: " + SocketDestination +
                                        ": connection refused (the print server is on, but nothing takes raw jobs on "
                                        "that port (usually 9100))\n");
}

// The printer stops reading in the middle of the pattern: the dialog comes
// after the time-out; it reads again, and OK goes on where it stopped, on
// the same connection.
TEST(DestinationRoad, SocketPrinterThatStopsReadingGetsEveryByteOnce) {
  test::SocketListener printer(MARLETCAL_E2E_SOCKET_PORT);
  printer.StallAt(1000);
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_SOCKET_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern), TimeOut + 10s));
  EXPECT_EQ(printer.Received().size(), 1000u);
  printer.Resume();
  run.Press("Enter");  // OK
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  ASSERT_TRUE(printer.WaitForClosed(MonoPattern().size(), 10s));
  const auto jobs = printer.Connections();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0] == MonoPattern());
}

}  // namespace
}  // namespace marletcal::e2e
