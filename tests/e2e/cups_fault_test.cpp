// Faults of a CUPS queue in the middle of the pattern's job, with the build
// for the queue in tmux, a private scheduler and the queue's printer a
// listener of the test (each CUPS job one connection). The printer stops
// reading 1,000 bytes into the pattern, the fault comes, and the printer
// reads on. Each row compares what the printer received with the stream:
// the start command's job, then the pattern's rest once, or, where the
// scheduler itself ended the job that the printer had begun, the part it
// had sent and then the rest whole. The program never hands over a job the
// scheduler still holds.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "destination_road.h"
#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "printer/ipp_printer.h"

namespace marletcal::e2e {
namespace {

using namespace std::chrono_literals;
using test::SessionStartMono;

const std::string Queue = MARLETCAL_E2E_CUPS_QUEUE;
const std::string Told = "marletcal: cups:" + Queue + ": ";

struct CupsFaultRow {
  const char* Name;
  std::function<void(CupsPrinter&)> Break;
  std::function<void(CupsPrinter&)> Repair;  // before OK; none: the row expects no dialog
  bool ArrivesTwice;
  std::string Errors;  // standard error at the end
};

void PrintTo(const CupsFaultRow& row, std::ostream* out) { *out << row.Name; }

std::function<void(CupsPrinter&)> Command(const std::string& command) {
  return [command](CupsPrinter& cups) { ASSERT_TRUE(cups.scheduler.Run(command)) << cups.scheduler.Log(); };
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
    {"CancelAll", Command("cancel -a " + Queue), [](CupsPrinter&) {}, true,
     Told + "Auftrag abgebrochen (OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken)\n"},
};

class CupsFault : public testing::TestWithParam<CupsFaultRow> {};

TEST_P(CupsFault, InTheMiddleOfThePattern) {
  const CupsFaultRow& row = GetParam();
  CupsPrinter cups;
  const std::size_t stallAt = SessionStartMono.size() + 1000;
  cups.printer.StallAt(stallAt);
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(Eventually([&] { return cups.printer.Stalled(); }, 10s)) << cups.scheduler.Log();
  // The scheduler takes the job from the printer while it answers the
  // command, so the printer reads on at once: a backend that has not gone
  // yet adds at most more of the same job's start.
  row.Break(cups);
  cups.printer.Resume();

  if (row.Repair) {
    ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern)));
    row.Repair(cups);
    run.Press("Enter");  // OK
    ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", Without(ShowsMonoPattern)));
  }
  bool dialogSeen = false;
  ASSERT_TRUE(WaitForTheJobToEnd(run, 20s, dialogSeen)) << Dump(run.Tmux().Capture());
  EXPECT_FALSE(dialogSeen) << "a dialog after OK, or in a row that expects none";
  const std::string rest = MonoPatternRest();
  const std::size_t cut = row.ArrivesTwice ? 1 : 0;
  ASSERT_TRUE(Eventually([&] { return cups.printer.Connections().size() == 2 + cut; }, 10s))
      << cups.printer.Connections().size() << " connections\n" << cups.scheduler.Log();
  ASSERT_TRUE(cups.printer.WaitForClosed(cups.printer.Received().size(), 10s));
  const auto jobs = cups.printer.Connections();
  RecordProperty("printer_received", JobSizes(jobs));
  ASSERT_EQ(jobs.size(), 2 + cut) << cups.scheduler.Log();
  EXPECT_EQ(jobs[0], SessionStartMono);
  if (row.ArrivesTwice) {
    // Twice: exactly what the scheduler had sent of the job before it ended it.
    EXPECT_TRUE(rest.starts_with(jobs[1])) << jobs[1].size() << " bytes";
    EXPECT_GE(jobs[1].size(), 1000u);
  }
  EXPECT_TRUE(jobs.back() == rest) << jobs.back().size() << " of " << rest.size() << " bytes";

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
// same job, which the restarted scheduler keeps pending with its printer
// idle (or holds), so the dialog says it did not complete (or is held); Exit
// cancels it. The printer got what the backend had sent before the restart,
// once.
TEST(CupsFaultRestart, SchedulerRestartedInTheMiddleOfThePattern) {
  CupsPrinter cups;
  cups.printer.StallAt(SessionStartMono.size() + 1000);
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(Eventually([&] { return cups.printer.Stalled(); }, 10s)) << cups.scheduler.Log();
  cups.scheduler.Stop();
  cups.printer.Resume();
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
  const auto jobs = cups.printer.Connections();
  RecordProperty("printer_received", JobSizes(jobs));
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], SessionStartMono);
  EXPECT_TRUE(MonoPatternRest().starts_with(jobs[1])) << jobs[1].size() << " bytes";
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

// A queue whose printer (an IPP printer behind CUPS's own ipp backend) takes
// 40 s for the pattern, as a printer printing it does: the screens hold, no
// dialog comes while the printer prints, and the printer gets each job once.
// Until the backend has handed the job over, the short time-out of this
// build holds for the scheduler: on a loaded machine it may pass, and OK
// follows the same job on.
TEST(CupsFaultSlow, PrinterBehindAQueueTaking40sIsWaitedFor) {
  constexpr int PrintSeconds = 40;
  test::IppPrinter printer({.SecondsPerJob = PrintSeconds});
  CupsPrinter cups(printer.Uri());
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY);
  StartMonoPattern(run);
  const auto start = std::chrono::steady_clock::now();
  // The printer's time, then the backend's looks at the job (at growing
  // intervals), the scheduler's and the program's own: a minute more is a
  // hang.
  const auto deadline = std::chrono::seconds(PrintSeconds) + 60s;
  int dialogs = 0;
  for (;; ++dialogs) {
    bool dialogSeen = false;
    if (WaitForTheJobToEnd(run, deadline, dialogSeen)) break;
    const std::string state = Dump(run.Tmux().Capture()) + cups.scheduler.Log() + printer.Log();
    ASSERT_TRUE(dialogSeen) << "the job did not end within " << deadline.count() << " s\n" << state;
    ASSERT_EQ(printer.SlowJobsBegun(), 0) << "a dialog while the printer printed\n" << state;
    ASSERT_LT(dialogs, 3) << state;
    run.Press("Enter");  // OK
    ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", Without(ShowsMonoPattern)));
  }
  const auto took = std::chrono::steady_clock::now() - start;
  RecordProperty("pattern_took_ms", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
  RecordProperty("printer_received", JobSizes(printer.Documents()));
  EXPECT_GE(took, std::chrono::seconds(PrintSeconds));
  EXPECT_EQ(printer.Documents(), (std::vector<std::string>{SessionStartMono, MonoPatternRest()}));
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
  RecordProperty("dialogs_before_printing", std::to_string(dialogs));
}

}  // namespace
}  // namespace marletcal::e2e
