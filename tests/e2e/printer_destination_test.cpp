// The program built for a CUPS queue and for a raw socket printer, in tmux,
// with a real private scheduler and listeners of the test on loopback: the
// monochrome road arrives byte-exact, job by job; a stopped queue, a
// scheduler that is not running, a printer that is not there yet and one
// that stops reading each bring the dialog, and the cause is told on
// standard error once the program has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "destination_road.h"
#include "fault_run.h"
#include "fault_screens.h"
#include "printed_run.h"
#include "road_names.h"
#include "support/temp_folder.h"

namespace marletcal::e2e {
namespace {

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
  ASSERT_TRUE(cups.printer.WaitForClosed(MonoPattern().size(), 30s)) << cups.scheduler.Log();

  FinishMonoRoadWithMinus3(run);
  const std::string confirmation = MonoConfirmationMinus3();
  ASSERT_TRUE(cups.printer.WaitForClosed(MonoPattern().size() + confirmation.size() + SessionEndMono.size(), 30s));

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
  ASSERT_TRUE(cups.printer.WaitForClosed(MonoPattern().size(), 30s));
  EXPECT_EQ(cups.printer.Connections(),
            (std::vector<std::string>{SessionStartMono, MonoPattern().substr(SessionStartMono.size())}));
}

// The dialog names the cause on its row, and standard error tells it with
// the hint after the run. In a locale without umlauts each spells them in its
// own way: the row as the screens spell, the line in plain ASCII.
TEST(DestinationRoad, SchedulerNotRunningIsNamedInTheDialogAndToldAfterExit) {
  struct Case {
    const char* Locale;
    const char* Cause;
  };
  for (const Case c : {Case{"C.UTF-8", "CUPS läuft nicht"}, Case{"C", "CUPS laeuft nicht"}}) {
    SCOPED_TRACE(c.Locale);
    CupsPrinter cups;
    cups.scheduler.Stop();
    FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_BINARY, c.Locale);
    StartMonoPattern(run);
    const auto dialog = run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern));
    ASSERT_TRUE(dialog);
    std::string row = dialog->Text(15, 21, 38);
    row.erase(row.find_last_not_of(' ') + 1);
    EXPECT_EQ(row, "cups:" + Queue + ": " + c.Cause) << Dump(*dialog);
    run.Press("M-e");  // Beenden
    EXPECT_EQ(run.Program().WaitForEnd(), 0);
    EXPECT_EQ(run.Program().Errors(), "marletcal: cups:" + Queue + ": " + c.Cause +
                                          " (starten Sie CUPS, z. B. mit sudo systemctl start cups)\n");
    EXPECT_TRUE(run.Program().TtyModeRestored());
  }
}

TEST(DestinationRoad, SocketPrinterNotThereAtFirstPrintsWholeOnceItListens) {
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_SOCKET_BINARY);
  StartMonoPatternUntilTheDialog(run);
  test::SocketListener printer(MARLETCAL_E2E_SOCKET_PORT);
  run.Press("Enter");  // OK
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  ASSERT_TRUE(printer.WaitForClosed(MonoPattern().size(), 30s));
  const auto jobs = printer.Connections();
  ASSERT_EQ(jobs.size(), 1u);  // one connection for the job, the start command in it
  EXPECT_TRUE(jobs[0] == MonoPattern());
  ASSERT_TRUE(OnceTheJobHasEnded(run, [&] { run.Press("Escape"); }, ShowsAbortWarning));  // Abbrechen
  run.Press("M-j");     // Ja: the end command on a connection of its own, then the end
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  ASSERT_TRUE(printer.WaitForClosed(MonoPattern().size() + SessionEndMono.size(), 30s));
  EXPECT_EQ(printer.Connections().back(), SessionEndMono);
  EXPECT_EQ(run.Program().Errors(), "marletcal: " + SocketDestination +
                                        ": Verbindung abgelehnt (der Druckserver läuft, doch an diesem Port nimmt "
                                        "nichts Rohdaten an (meist 9100))\n");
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
  ASSERT_TRUE(printer.WaitForClosed(MonoPattern().size(), 30s));
  const auto jobs = printer.Connections();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_TRUE(jobs[0] == MonoPattern());
}

// One variable of the environment set, or unset, for the guard's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    if (value != nullptr)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A build for the default queue (cups:) prints where the run's CUPS settings
// point: the scheduler's default, the user's lpoptions -d, and above both
// PRINTER (or LPDEST) in the environment; with none of them it says so. Two queues on two listeners; the
// run has a HOME and a client configuration folder of its own and LPDEST only
// where a case sets it, so that nothing of this machine's settings counts.
TEST(DestinationRoad, DefaultQueueBuildPrintsToTheQueueTheEnvironmentChooses) {
  test::CupsScheduler scheduler;
  test::SocketListener office, marlet;
  scheduler.AddRawQueue("office", "socket://127.0.0.1:" + std::to_string(office.Port()));
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(marlet.Port()));
  const test::TempFolder homeFolder("marletcal-home");
  const std::string home = homeFolder.Path().string();
  const ScopedVariable server("CUPS_SERVER", scheduler.Socket().c_str());
  const ScopedVariable ownHome("HOME", home.c_str());
  const ScopedVariable ownClientFolder("CUPS_SERVERROOT", home.c_str());
  {
    SCOPED_TRACE("no default anywhere");
    const ScopedVariable noPrinter("PRINTER", nullptr);
    const ScopedVariable noLpdest("LPDEST", nullptr);
    FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_DEFAULT_BINARY);
    StartMonoPattern(run);
    const auto dialog = run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsMonoPattern));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Text(15, 21, 38), "cups: kein Standarddrucker            ") << Dump(*dialog);
    run.Press("M-e");  // Beenden
    EXPECT_EQ(run.Program().WaitForEnd(), 0);
    EXPECT_EQ(run.Program().Errors(), "marletcal: cups: kein Standarddrucker (legen Sie ihn mit lpoptions -d "
                                      "WARTESCHLANGE fest, oder bauen Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE)\n");
  }
  ASSERT_TRUE(scheduler.Run("lpadmin -d office")) << scheduler.Log();

  struct Case {
    const char* What;
    const char* Printer;      // PRINTER, or unset
    const char* Lpdest;       // LPDEST, or unset
    const char* UserDefault;  // lpoptions -d, or none
    const test::SocketListener& Gets;
    const test::SocketListener& Idle;
  };
  const Case cases[] = {
      {"the scheduler's default", nullptr, nullptr, nullptr, office, marlet},
      {"PRINTER over the scheduler's default", "marlet", nullptr, nullptr, marlet, office},
      {"the user's lpoptions -d", nullptr, nullptr, "marlet", marlet, office},
      {"PRINTER over the user's lpoptions -d", "office", nullptr, "marlet", office, marlet},
      {"LPDEST over PRINTER, as lp takes them", "office", "marlet", nullptr, marlet, office},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    std::filesystem::remove_all(home + "/.cups");
    std::filesystem::remove(home + "/lpoptions");
    if (c.UserDefault != nullptr) {
      ASSERT_EQ(std::system(("lpoptions -d " + std::string(c.UserDefault) + " >/dev/null").c_str()), 0);
      // Root's choice is kept in the client folder, a user's under HOME: both the run's own.
      ASSERT_TRUE(std::filesystem::exists(home + "/lpoptions") || std::filesystem::exists(home + "/.cups/lpoptions"));
    }
    const ScopedVariable printer("PRINTER", c.Printer);
    const ScopedVariable lpdest("LPDEST", c.Lpdest);
    const std::size_t jobsBefore = c.Gets.Connections().size();
    const std::size_t bytesBefore = c.Gets.Received().size();
    const std::size_t idleJobs = c.Idle.Connections().size();
    {
      FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_CUPS_DEFAULT_BINARY);
      StartMonoPattern(run);
      ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern))) << scheduler.Log();
      ASSERT_TRUE(c.Gets.WaitForClosed(bytesBefore + MonoPattern().size(), 30s)) << scheduler.Log();
      ASSERT_TRUE(OnceTheJobHasEnded(run, [&] { run.Press("Escape"); }, ShowsAbortWarning));  // Abbrechen
      run.Press("M-j");  // Ja: the end command, then the end
      EXPECT_EQ(run.Program().WaitForEnd(), 0);
      EXPECT_EQ(run.Program().Errors(), "");
      ASSERT_TRUE(c.Gets.WaitForClosed(bytesBefore + MonoPattern().size() + SessionEndMono.size(), 30s));
    }
    const auto jobs = c.Gets.Connections();
    ASSERT_EQ(jobs.size(), jobsBefore + 3);  // the start command, the rest of the pattern, the end command
    EXPECT_TRUE(jobs[jobsBefore] + jobs[jobsBefore + 1] == MonoPattern());
    EXPECT_EQ(jobs[jobsBefore + 2], SessionEndMono);
    EXPECT_EQ(c.Idle.Connections().size(), idleJobs);
  }
}

}  // namespace
}  // namespace marletcal::e2e
