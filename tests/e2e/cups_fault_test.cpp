// Faults of a CUPS queue in the middle of the pattern's job, with the build
// for the queue in tmux and a private scheduler whose test backend keeps the
// pattern's job, read whole, until the test lets it go: a job whose backend
// has said it sent all is delivered, and no fault of the queue concerns the
// program after that. Each row compares what the backend received, run by
// run, with the stream: the start command's job, then the pattern's rest
// once, or twice where the scheduler itself ended the backend and ran the
// job again. The program never hands over a job the scheduler still holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "destination_road.h"
#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "printer/cups_scheduler.h"
#include "printer/ipp_printer.h"

namespace marletcal::e2e {
namespace {

using namespace std::chrono_literals;
using test::SessionStartMono;

const std::string Queue = MARLETCAL_E2E_CUPS_QUEUE;
const std::string Told = "marletcal: cups:" + Queue + ": ";

// The end-to-end build's queue on the test backend, in the given mode, and
// no CUPS setting of the machine or its user in the way.
struct TestBackendQueue {
  explicit TestBackendQueue(const std::string& mode) {
    scheduler.AddRawQueue(MARLETCAL_E2E_CUPS_QUEUE, "testprinter:/" + mode);
  }
  test::CupsScheduler scheduler{test::TestBackend::Installed};
  test::CupsClientEnvironment environment{scheduler};
};

struct CupsFaultRow {
  const char* Name;
  std::function<void(TestBackendQueue&)> Break;
  std::function<void(TestBackendQueue&)> Repair;  // before OK; none: the row expects no dialog
  bool ArrivesTwice;
  std::string Errors;  // standard error at the end
};

void PrintTo(const CupsFaultRow& row, std::ostream* out) { *out << row.Name; }

std::function<void(TestBackendQueue&)> Command(const std::string& command) {
  return [command](TestBackendQueue& cups) { ASSERT_TRUE(cups.scheduler.Run(command)) << cups.scheduler.Log(); };
}

const CupsFaultRow Rows[] = {
    // The scheduler stops the job that was printing and starts it again
    // once the queue is enabled: the printer gets its start twice.
    {"Cupsdisable", Command("cupsdisable " + Queue), Command("cupsenable " + Queue), true,
     Told + "Warteschlange angehalten (aktivieren Sie sie mit cupsenable WARTESCHLANGE)\n"},
    // A queue that refuses new jobs still prints the queued one; only the
    // end command, the run's next job, meets the refusal.
    {"Cupsreject", Command("cupsreject " + Queue), nullptr, false,
     Told + "nimmt keine Aufträge an (geben Sie sie mit cupsaccept WARTESCHLANGE frei)\n"},
    // Cancelled by someone else: OK hands it over again, whole.
    {"CancelAll", Command("cancel -a " + Queue), [](TestBackendQueue&) {}, true,
     Told + "Auftrag abgebrochen (OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken)\n"},
};

class CupsFault : public testing::TestWithParam<CupsFaultRow> {};

TEST_P(CupsFault, InTheMiddleOfThePattern) {
  const CupsFaultRow& row = GetParam();
  TestBackendQueue cups("gate");
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  // The backend has the pattern's rest and waits.
  ASSERT_TRUE(Eventually([&] { return cups.scheduler.Printed().size() == 2; }, 60s)) << cups.scheduler.Log();
  row.Break(cups);

  if (row.Repair) {
    ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern)));
    row.Repair(cups);
    cups.scheduler.OpenGate();
    run.Press("Enter");  // OK
    ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", Without(ShowsMonoPattern)));
  } else {
    cups.scheduler.OpenGate();
  }
  bool dialogSeen = false;
  ASSERT_TRUE(WaitForTheJobToEnd(run, 60s, dialogSeen)) << Dump(run.Tmux().Capture());
  EXPECT_FALSE(dialogSeen) << "a dialog after OK, or in a row that expects none";
  const std::string rest = MonoPatternRest();
  const std::vector<std::string> expected = row.ArrivesTwice ? std::vector<std::string>{SessionStartMono, rest, rest}
                                                             : std::vector<std::string>{SessionStartMono, rest};
  EXPECT_TRUE(Eventually([&] { return cups.scheduler.Printed() == expected; }, 60s)) << cups.scheduler.Log();
  RecordProperty("printer_received", JobSizes(cups.scheduler.Printed()));

  run.Press("Escape");  // Abbrechen
  ASSERT_TRUE(run.WaitFor("the abort warning", ShowsAbortWarning));
  run.Press("M-j");  // Ja
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  // A queue stopped without a reason carries the scheduler's own message
  // "Paused" until the stop of its job replaces it: the program tells the
  // one it read.
  const std::string told = run.Program().Errors();
  std::string paused = row.Errors;
  if (const std::size_t at = paused.find("angehalten ("); at != std::string::npos)
    paused.insert(at + std::string("angehalten").size(), ": Paused");
  EXPECT_TRUE(told == row.Errors || told == paused) << told;
}

// The scheduler stopped (as systemctl restart does) in the middle of the
// pattern and started again: the connection to it was lost, OK follows the
// same job, which the restarted scheduler keeps undelivered (pending, or its
// backend run again and waiting; or now and then on a loaded machine held),
// so the dialog says it did not complete (or is held); Exit cancels it. The
// backend got the pattern's rest once before the restart, and at most once
// more after it.
TEST(CupsFaultRestart, SchedulerRestartedInTheMiddleOfThePattern) {
  TestBackendQueue cups("gate");
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(Eventually([&] { return cups.scheduler.Printed().size() == 2; }, 60s)) << cups.scheduler.Log();
  cups.scheduler.Stop();
  cups.scheduler.Start();
  ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern)));
  run.Press("Enter");  // OK
  ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", Without(ShowsMonoPattern)));
  ASSERT_TRUE(run.WaitFor("the dialog again", NotRespondingOver(ShowsMonoPattern)));
  run.Press("M-e");  // Beenden
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  // The lost connection is seen only when a look at the job fell into the
  // restart. The restarted scheduler keeps the job pending, told as not
  // completed, or now and then on a loaded machine holds it, which
  // the program tells as such.
  const std::string notCompleted = Told + "nach " + std::to_string(MARLETCAL_PRINTER_TIMEOUT_MS / 1000) +
                                   " s nicht gedruckt (ist der Drucker an? lpstat -l -p WARTESCHLANGE)\n";
  const std::string held =
      Told + "Auftrag zurückgehalten (geben Sie ihn mit lp -i AUFTRAG -H resume frei (lpstat -o listet die Aufträge))\n";
  const std::string lost = Told + "CUPS-Verbindung verloren (wurde CUPS neu gestartet? OK fragt erneut)\n";
  const std::string told = run.Program().Errors();
  EXPECT_TRUE(told == lost + notCompleted || told == notCompleted || told == lost + held || told == held) << told;
  const auto jobs = cups.scheduler.Printed();
  RecordProperty("printer_received", JobSizes(jobs));
  ASSERT_GE(jobs.size(), 2u);
  ASSERT_LE(jobs.size(), 3u);
  EXPECT_EQ(jobs[0], SessionStartMono);
  for (std::size_t i = 1; i < jobs.size(); ++i) EXPECT_TRUE(jobs[i] == MonoPatternRest()) << i;
}

// A queue stopped with a state message that holds escape sequences: the
// message reaches standard error escaped, and nothing of it sets the title
// or clears the screen.
TEST(CupsFaultMessage, StateMessageWithEscapesIsToldEscaped) {
  CupsPrinter cups;
  ASSERT_TRUE(cups.scheduler.Run("cupsdisable -r \"$(printf 'jam\\033]0;owned\\007\\033[2J')\" " + Queue));
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPatternUntilTheDialog(run);
  run.Press("M-e");  // Beenden
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(),
            Told + "Warteschlange angehalten: jam\\x1b]0;owned\\x07\\x1b[2J (aktivieren Sie sie mit cupsenable WARTESCHLANGE)\n");
  RecordProperty("printer_received", JobSizes(cups.printer.Connections()));
  EXPECT_TRUE(cups.printer.Connections().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CupsFault, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<CupsFaultRow>& row) { return row.param.Name; });

// Queues whose printer takes 60 s over the pattern, as a printer printing
// it does: a backend that reports media-empty-report, reads the job and
// holds it, and an IPP printer behind CUPS's own ipp backend. Each backend
// says once it has sent all: the job is delivered, the screen takes keys
// again while the scheduler's job is still printing, and the printer gets
// each job once. Until the backend has said so, the short time-out of this
// build holds for the scheduler: on a loaded machine it may pass first, and
// OK follows the same job on.
void ThePatternGoesOnWhileThePrinterPrints(const test::CupsScheduler& scheduler,
                                           const std::function<std::vector<std::string>()>& received) {
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  int dialogs = 0;
  for (;; ++dialogs) {
    bool dialogSeen = false;
    // A hang: the backend's start and hand-over take seconds at most.
    if (WaitForTheJobToEnd(run, 40s, dialogSeen)) break;
    const std::string state = Dump(run.Tmux().Capture()) + scheduler.Log();
    ASSERT_TRUE(dialogSeen) << "the job did not end\n" << state;
    ASSERT_LT(dialogs, 5) << state;
    run.Press("Enter");  // OK
    ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", Without(ShowsMonoPattern)));
  }
  // The pattern is the queue's second job, and the printer still prints it.
  EXPECT_TRUE(scheduler.Run("lpstat -W not-completed -o " + Queue + " | grep -q '^" + Queue + "-2 '"))
      << scheduler.Log();
  testing::Test::RecordProperty("printer_received", JobSizes(received()));
  testing::Test::RecordProperty("dialogs_before_delivery", std::to_string(dialogs));
  EXPECT_EQ(received(), (std::vector<std::string>{SessionStartMono, MonoPatternRest()}));
  run.Press("Escape");  // Abbrechen
  ASSERT_TRUE(run.WaitFor("the abort warning", ShowsAbortWarning));
  run.Press("M-j");  // Ja
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  // Each dialog told its cause: the job not printed within the time-out.
  const std::string notCompleted = Told + "nach " + std::to_string(MARLETCAL_PRINTER_TIMEOUT_MS / 1000) +
                                   " s nicht gedruckt (ist der Drucker an? lpstat -l -p WARTESCHLANGE)\n";
  std::string told = run.Program().Errors();
  int causes = 0;
  for (; told.starts_with(notCompleted); ++causes) told.erase(0, notCompleted.size());
  EXPECT_EQ(told, "") << run.Program().Errors();
  EXPECT_TRUE(dialogs == 0 ? causes == 0 : causes >= 1 && causes <= dialogs) << run.Program().Errors();
}

TEST(CupsFaultSlow, BackendReportingMediaEmptyAndHolding60sHasThePattern) {
  TestBackendQueue cups("report-hold");
  ThePatternGoesOnWhileThePrinterPrints(cups.scheduler, [&] { return cups.scheduler.Printed(); });
}

TEST(CupsFaultSlow, IppPrinterBehindTheQueueTaking60sHasThePattern) {
  test::IppPrinter printer({.SecondsPerJob = 60});
  CupsPrinter cups(printer.Uri());
  ThePatternGoesOnWhileThePrinterPrints(cups.scheduler, [&] { return printer.Documents(); });
}

}  // namespace
}  // namespace marletcal::e2e
