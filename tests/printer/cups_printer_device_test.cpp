// The CUPS destination against a private scheduler that the test starts,
// with raw queues whose device is a listener of the test (each CUPS job
// arrives there as one connection) or the scheduler's test backend (which
// keeps a job until the test lets it go, or holds it as a slow printer does);
// and against IPP printers that are not CUPS, and addresses with no IPP
// printer behind them. The start command goes as a job of its own before the
// settle wait; a queue that is missing, stopped or not accepting jobs fails
// the open; a job is followed by its state until it is delivered, and handed
// over again only once it ended unfinished. Every test has a client
// environment of its own, so that the machine's CUPS settings cannot change
// what it sees.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <signal.h>


#include "cups_scheduler.h"
#include "device_doubles.h"
#include "garbage_server.h"
#include "golden_streams.h"
#include "ipp_printer.h"
#include "printer/transport/cups_printer_device.h"
#include "printer/job_trap.h"
#include "printer/print_calibration_pattern.h"
#include "printer/printer_channel.h"
#include "printer/transport/write_session_end.h"
#include "session/model_profile.h"
#include "support/language_printing.h"
#include "support/socket_listener.h"

namespace marletcal::test {
namespace {

using namespace std::chrono_literals;
constexpr std::chrono::milliseconds TimeOut{3000};

struct CupsJob {
  explicit CupsJob(const std::string& destination, const CupsScheduler& scheduler)
      : environment(scheduler), device(*ParsePrinterDestination(destination), TimeOut) {
    cupsSetServer(nullptr);  // read CUPS_SERVER again
    session.Language = Language::English;
    session.ModelName = "Marlet 180+";
    PrepareSession(session);
    session.CalPatternPending = true;
    session.PrintTitle = "Calibration Pattern - Marlet 180+";  // 33: 23.5 -> 24 blanks
  }
  Bytes Golden() const { return CalibrationPatternStream({SessionStartMono, EnglishNarrowLabel, session.PrintTitle, 24}); }
  // The causes as the program would tell them, for a failing case's message.
  std::string Told() const {
    std::string text;
    for (const PrinterFailure& f : device.Failures().Seen()) text += DescribeFailure("queue", f, 3) + "\n";
    return text;
  }
  std::vector<FailureCause> Causes() const {
    std::vector<FailureCause> causes;
    for (const PrinterFailure& f : device.Failures().Seen()) causes.push_back(f.Cause);
    return causes;
  }

  CupsClientEnvironment environment;
  CupsPrinterDevice device;
  DeviceLog log;
  RecordingTimer timer{log};
  ScriptedPrompt prompt{log, 6};  // a printer that never works ends the job
  Session session;
  PrinterChannel channel{device, prompt, timer, session};
};

class CallingTimer final : public SettleTimer {
 public:
  explicit CallingTimer(std::function<void()> call) : call_(std::move(call)) {}
  void SettleWait() override { call_(); }

 private:
  std::function<void()> call_;
};

// The first job of a run, by each way of naming a queue: the start command
// arrives as a job of its own, and the rest of the job as the next.
TEST(CupsPrinterDevice, FirstJobArrivesAsTheStartCommandThenTheRest) {
  CupsScheduler scheduler;
  SocketListener printer;
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(printer.Port()));
  ASSERT_TRUE(scheduler.Run("lpadmin -d marlet"));
  const std::string forms[] = {"cups:marlet", "cups:",
                               "ipp://127.0.0.1:" + std::to_string(scheduler.Port()) + "/printers/marlet"};
  std::size_t received = 0;
  for (const std::string& form : forms) {
    CupsJob job(form, scheduler);
    // The printer has the start command by the time the wait begins.
    bool deliveredBeforeTheWait = false;
    CallingTimer timer([&] { deliveredBeforeTheWait = printer.WaitForClosed(received + SessionStartMono.size(), 30s); });
    PrinterChannel channel(job.device, job.prompt, timer, job.session);
    ASSERT_NO_THROW(PrintCalibrationPattern(job.session, channel)) << form << "\n" << job.Told() << scheduler.Log();
    EXPECT_TRUE(deliveredBeforeTheWait) << form;
    const Bytes golden = job.Golden();
    received += golden.size();
    EXPECT_EQ(job.prompt.Asks(), 0) << form;
    ASSERT_TRUE(printer.WaitForClosed(received, 30s)) << form << "\n" << scheduler.Log();
    const auto connections = printer.Connections();
    ASSERT_GE(connections.size(), 2u);
    EXPECT_EQ(connections[connections.size() - 2], SessionStartMono) << form;
    EXPECT_TRUE(connections.back() == golden.substr(SessionStartMono.size())) << form;
  }
}

TEST(CupsPrinterDevice, QueueThatCannotPrintFailsTheOpenUntilItCan) {
  struct Case {
    const char* What;
    const char* Break;
    const char* Repair;
    FailureCause Cause;
  };
  const Case cases[] = {
      {"stopped", "cupsdisable marlet", "cupsenable marlet", FailureCause::QueueStopped},
      {"not accepting", "cupsreject marlet", "cupsaccept marlet", FailureCause::QueueNotAccepting},
      {"missing", "lpadmin -x marlet", "", FailureCause::QueueMissing},
  };
  for (const Case& c : cases) {
    CupsScheduler scheduler;
    SocketListener printer;
    const std::string device = "socket://127.0.0.1:" + std::to_string(printer.Port());
    scheduler.AddRawQueue("marlet", device);
    ASSERT_TRUE(scheduler.Run(c.Break)) << c.What;
    CupsJob job("cups:marlet", scheduler);
    job.prompt.OnOk = [&] {
      if (job.prompt.Asks() != 2) return;  // OK once while it still cannot
      if (c.Repair[0] != '\0') EXPECT_TRUE(scheduler.Run(c.Repair)) << c.What;
      else scheduler.AddRawQueue("marlet", device);
    };
    PrintCalibrationPattern(job.session, job.channel);
    EXPECT_EQ(job.prompt.Asks(), 2) << c.What;
    ASSERT_TRUE(printer.WaitForClosed(job.Golden().size(), 30s)) << c.What;
    EXPECT_TRUE(printer.Received() == job.Golden()) << c.What;
    EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{c.Cause})) << c.What;
  }
}

bool Within(std::chrono::milliseconds time, const std::function<bool()>& holds) {
  for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
    if (holds()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return holds();
}

// The number of jobs the scheduler has for the queue, finished or not.
int JobsOf(const std::string& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  cupsFreeJobs(count, jobs);
  return count;
}

// The state of one of the queue's jobs as the scheduler tells it; pending
// for one it does not know.
ipp_jstate_t StateOfJob(const std::string& queue, int id) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  for (int i = 0; i < count; ++i)
    if (jobs[i].id == id) state = jobs[i].state;
  cupsFreeJobs(count, jobs);
  return state;
}

// The scheduler's printer is not there: the start command's job does not
// complete within the time-out, and the dialog says so. OK follows the same
// job on; with the printer back it arrives once, and no job was handed over
// twice.
TEST(CupsPrinterDevice, JobNotCompletedInTimeIsFollowedOnAndNeverHandedOverTwice) {
  CupsScheduler scheduler;
  ReservedPort port;  // refused until the printer listens on it
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(port.Port()));
  std::unique_ptr<SocketListener> printer;
  CupsJob job("cups:marlet", scheduler);
  job.prompt.OnOk = [&] { printer = std::make_unique<SocketListener>(std::move(port)); };
  PrintCalibrationPattern(job.session, job.channel);
  EXPECT_EQ(job.prompt.Asks(), 1);
  ASSERT_TRUE(printer->WaitForClosed(job.Golden().size(), 40s)) << scheduler.Log();
  const auto connections = printer->Connections();
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_EQ(connections[0], SessionStartMono);
  EXPECT_EQ(JobsOf("marlet"), 2);
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::JobNotCompleted}));
}

// What happens to the pattern's job while the backend has it and has not
// yet said that it sent it all: the printer gets the job once, or, where the
// scheduler ended the backend and ran the job again, twice.
TEST(CupsPrinterDevice, ProblemsInTheMiddleOfAJob) {
  struct Case {
    const char* What;
    const char* Break;
    const char* Repair;  // before the first OK
    int Asks;
    std::vector<FailureCause> Causes;
    int Jobs;            // handed over to the scheduler
    bool ArrivesTwice;
  };
  const Case cases[] = {
      // The scheduler stops the job and restarts it once enabled: the printer
      // gets its start twice, but the program hands it over once.
      {"cupsdisable", "cupsdisable marlet", "cupsenable marlet", 1, {FailureCause::QueueStopped}, 2, true},
      // The queued job prints; only the next job would meet the refusal.
      {"cupsreject", "cupsreject marlet", "", 0, {}, 2, false},
      {"cancel -a", "cancel -a marlet", "", 1, {FailureCause::JobCancelled}, 3, true},
      // The pattern's rest is the scheduler's second job.
      {"held", "lp -i marlet-2 -H hold", "lp -i marlet-2 -H resume", 1, {FailureCause::JobHeld}, 2, true},
  };
  for (const Case& c : cases) {
    CupsScheduler scheduler(TestBackend::Installed);
    scheduler.AddRawQueue("marlet", "testprinter:/gate");
    CupsJob job("cups:marlet", scheduler);
    const Bytes rest = job.Golden().substr(SessionStartMono.size());
    bool broken = false;
    // The backend goes on only after the fault, and after OK where the row
    // has a dialog: a backend that said it sent all has delivered the job.
    job.prompt.OnOk = [&] {
      if (c.Repair[0] != '\0') {
        EXPECT_TRUE(scheduler.Run(c.Repair)) << c.What;
      }
      scheduler.OpenGate();
    };
    std::jthread breaker([&](std::stop_token stop) {
      if (!Within(60s, [&] { return stop.stop_requested() || scheduler.Printed().size() == 2; })) return;
      if (stop.stop_requested()) return;
      broken = scheduler.Run(c.Break);
      if (c.Asks == 0) scheduler.OpenGate();
    });
    EXPECT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << c.What << "\n" << job.Told();
    breaker.join();
    EXPECT_TRUE(broken) << c.What;
    EXPECT_EQ(job.prompt.Asks(), c.Asks) << c.What << "\n" << job.Told();
    EXPECT_EQ(job.Causes(), c.Causes) << c.What << "\n" << job.Told();
    EXPECT_EQ(JobsOf("marlet"), c.Jobs) << c.What;
    const std::vector<std::string> expected =
        c.ArrivesTwice ? std::vector<std::string>{SessionStartMono, rest, rest} : std::vector<std::string>{SessionStartMono, rest};
    EXPECT_TRUE(Within(60s, [&] { return scheduler.Printed() == expected; }))
        << c.What << ": " << scheduler.Printed().size() << " jobs\n" << scheduler.Log();
  }
}

// Exit in the dialog over a job that did not complete: the job is cancelled,
// so that the printer does not print it later.
TEST(CupsPrinterDevice, ExitCancelsTheUnfinishedJob) {
  CupsScheduler scheduler;
  const ReservedPort port;  // nobody listens
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(port.Port()));
  CupsJob job("cups:marlet", scheduler);
  ScriptedPrompt exitAtOnce(job.log, 1);
  PrinterChannel channel(job.device, exitAtOnce, job.timer, job.session);
  EXPECT_THROW(PrintCalibrationPattern(job.session, channel), ProgramEnd);
  ASSERT_GT(job.device.LastJobId(), 0);
  EXPECT_EQ(StateOfJob("marlet", job.device.LastJobId()), IPP_JSTATE_CANCELED) << scheduler.Log();
}

TEST(CupsPrinterDevice, SchedulerNotRunningFailsTheOpen) {
  CupsScheduler scheduler;
  scheduler.Stop();
  CupsJob job("cups:marlet", scheduler);
  EXPECT_EQ(job.device.Open(), DeviceResult::Gone);
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::SchedulerNotRunning}));
  EXPECT_EQ(DescribeFailure("cups:marlet", job.device.Failures().Seen()[0], 30),
            "cups:marlet: scheduler not running (start CUPS, e.g. sudo systemctl start cups)");
}

// The end command is handed over and not waited for: the scheduler delivers
// it once the printer takes it.
TEST(CupsPrinterDevice, EndCommandIsHandedOverWithoutWaitingForThePrinter) {
  CupsScheduler scheduler;
  SocketListener printer;
  printer.StallAt(0);
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(printer.Port()));
  CupsJob job("cups:marlet", scheduler);
  const auto start = std::chrono::steady_clock::now();
  WriteSessionEnd(job.device, job.session.Cmd.SessionEndCmd);
  const auto took = std::chrono::steady_clock::now() - start;
  // Not held until the printer takes it: that would be the end deadline
  // running out with the printer's failure told.
  EXPECT_TRUE(job.device.Failures().Empty()) << job.Told();
  EXPECT_LT(took, 30s);  // a hang
  EXPECT_GT(job.device.LastJobId(), 0);
  printer.Resume();
  ASSERT_TRUE(printer.WaitForClosed(job.session.Cmd.SessionEndCmd.size(), 30s));
  EXPECT_EQ(printer.Received(), job.session.Cmd.SessionEndCmd);
}

// cups: takes the user's own default before the scheduler's, as every CUPS
// client does; one that names a queue the scheduler lacks is told with where
// it was set, and nothing is printed anywhere.
TEST(CupsPrinterDevice, UserDefaultQueueIsTakenOrToldWhereItCameFrom) {
  struct Case {
    const char* What;
    const char* Lpoptions;  // Default in ~/.cups/lpoptions; empty: none
    const char* Lpdest;     // LPDEST; empty: unset
    const char* Printer;    // PRINTER; empty: unset
    const char* PrintsOn;   // the queue whose printer gets the job; empty: none
    const char* Told;
  };
  const Case cases[] = {
      {"lpoptions names the other queue", "other", "", "", "other", ""},
      {"LPDEST before lpoptions", "marlet", "other", "", "other", ""},
      {"PRINTER=lp is the generic name", "", "", "lp", "marlet", ""},
      {"lpoptions names a missing queue", "Marlet_180/draft", "", "", "",
       "queue: default queue missing: ~/.cups/lpoptions: Default Marlet_180 (lpstat -v lists the queues; "
       "lpoptions -d QUEUE sets another default)\n"},
      {"PRINTER names a missing queue", "", "", "gone", "",
       "queue: default queue missing: PRINTER=gone (unset PRINTER or set it to a queue lpstat -v lists)\n"},
      {"LPDEST names a missing queue", "marlet", "gone", "other", "",
       "queue: default queue missing: LPDEST=gone (unset LPDEST or set it to a queue lpstat -v lists)\n"},
  };
  for (const Case& c : cases) {
    CupsScheduler scheduler;
    SocketListener marlet, other;
    scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(marlet.Port()));
    scheduler.AddRawQueue("other", "socket://127.0.0.1:" + std::to_string(other.Port()));
    ASSERT_TRUE(scheduler.Run("lpadmin -d marlet"));  // the scheduler's default
    CupsJob job("cups:", scheduler);
    if (c.Lpoptions[0] != '\0') job.environment.SetUserDefault(c.Lpoptions);
    if (c.Lpdest[0] != '\0') ::setenv("LPDEST", c.Lpdest, 1);
    if (c.Printer[0] != '\0') ::setenv("PRINTER", c.Printer, 1);
    ScriptedPrompt exitAtOnce(job.log, 1);
    PrinterChannel channel(job.device, exitAtOnce, job.timer, job.session);
    if (c.PrintsOn[0] == '\0') {
      EXPECT_THROW(PrintCalibrationPattern(job.session, channel), ProgramEnd) << c.What;
    } else {
      EXPECT_NO_THROW(PrintCalibrationPattern(job.session, channel)) << c.What << "\n" << job.Told();
    }
    const SocketListener& expected = std::string(c.PrintsOn) == "other" ? other : marlet;
    const SocketListener& unexpected = std::string(c.PrintsOn) == "other" ? marlet : other;
    if (c.PrintsOn[0] != '\0') {
      EXPECT_TRUE(expected.WaitForClosed(job.Golden().size(), 30s)) << c.What;
    }
    EXPECT_TRUE(unexpected.Connections().empty()) << c.What;
    EXPECT_EQ(job.Told(), c.Told) << c.What;
  }
}

// An IPP printer that is not CUPS, at its own address: the job names the
// printer as the build wrote it, goes in the one raw format it lists, and
// arrives byte-exact. At a path it has no printer behind, and when it takes
// no raw jobs, the cause says so.
TEST(CupsPrinterDevice, IppPrinterThatIsNotCups) {
  const CupsScheduler scheduler;  // only for a client environment of its own
  {
    IppPrinter printer;
    CupsJob job(printer.Uri("127.0.0.1"), scheduler);
    ASSERT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << job.Told() << printer.Log();
    EXPECT_EQ(job.prompt.Asks(), 0) << job.Told();
    EXPECT_EQ(job.device.DocumentFormat(), "application/vnd.cups-raw");
    EXPECT_EQ(printer.Documents(),
              (std::vector<std::string>{SessionStartMono, job.Golden().substr(SessionStartMono.size())}));
  }
  struct Case {
    const char* What;
    const char* Formats;
    const char* Resource;
    const char* Told;
  };
  const Case cases[] = {
      {"a CUPS queue's path", "application/vnd.cups-raw", "/printers/x",
       "queue: nothing at that address (printers take jobs at ipp://HOST/ipp/print, print servers at "
       "ipp://HOST/printers/QUEUE)\n"},
      {"no raw format", "application/pdf", "/ipp/print",
       "queue: takes no raw jobs (it takes neither application/vnd.cups-raw nor "
       "application/octet-stream; print through a CUPS queue or socket://HOST)\n"},
  };
  for (const Case& c : cases) {
    IppPrinter printer({.Formats = c.Formats});
    CupsJob job("ipp://127.0.0.1:" + std::to_string(printer.Port()) + c.Resource, scheduler);
    ScriptedPrompt exitAtOnce(job.log, 1);
    PrinterChannel channel(job.device, exitAtOnce, job.timer, job.session);
    EXPECT_THROW(PrintCalibrationPattern(job.session, channel), ProgramEnd) << c.What;
    EXPECT_EQ(job.Told(), c.Told) << c.What;
    EXPECT_TRUE(printer.Documents().empty()) << c.What;
  }
}

// Printers that take a minute over the pattern, as a real one printing it
// does: the job counts as delivered once the printer has its bytes, so the
// program goes on while the printer still prints, without a dialog; a
// printer reason of report severity brings none either. A queue's backend
// says so once it has sent the job (CUPS's ipp backend, and the test
// backend after media-empty-report); an IPP printer by its answer to the job.
TEST(CupsPrinterDevice, PrinterTakingAMinuteHasTheJobAndTheProgramGoesOn) {
  CupsScheduler scheduler(TestBackend::Installed);
  const Bytes rest = CupsJob("cups:", scheduler).Golden().substr(SessionStartMono.size());
  {
    SCOPED_TRACE("a queue whose backend reports media-empty-report and holds the job");
    scheduler.AddRawQueue("marlet", "testprinter:/report-hold");
    CupsJob job("cups:marlet", scheduler);
    ASSERT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << job.Told() << scheduler.Log();
    EXPECT_EQ(job.prompt.Asks(), 0) << job.Told();
    EXPECT_EQ(StateOfJob("marlet", job.device.LastJobId()), IPP_JSTATE_PROCESSING);
    EXPECT_EQ(scheduler.Printed(), (std::vector<std::string>{SessionStartMono, rest}));
    EXPECT_TRUE(scheduler.Run("lpstat -l -p marlet | grep -q media-empty-report")) << scheduler.Log();
  }
  {
    SCOPED_TRACE("an IPP printer behind a queue");
    IppPrinter printer({.SecondsPerJob = 60});
    ASSERT_TRUE(scheduler.Run("lpadmin -p slow -v " + printer.Uri() + " -E"));
    CupsJob job("cups:slow", scheduler);
    ASSERT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << job.Told() << scheduler.Log();
    EXPECT_EQ(job.prompt.Asks(), 0) << job.Told();
    EXPECT_EQ(StateOfJob("slow", job.device.LastJobId()), IPP_JSTATE_PROCESSING);
    EXPECT_EQ(printer.Documents(), (std::vector<std::string>{SessionStartMono, rest}));
  }
  {
    SCOPED_TRACE("an IPP printer at its own address");
    IppPrinter printer({.SecondsPerJob = 60});
    CupsJob job(printer.Uri("127.0.0.1"), scheduler);
    ASSERT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << job.Told() << printer.Log();
    EXPECT_EQ(job.prompt.Asks(), 0) << job.Told();
    EXPECT_EQ(printer.Documents(), (std::vector<std::string>{SessionStartMono, rest}));
    // It prints one job at a time: the end command, handed over within the
    // end's deadline, meets it busy, and the end tells so.
    WriteSessionEnd(job.device, job.session.Cmd.SessionEndCmd);
    EXPECT_EQ(job.Told(), "queue: printer busy (it is printing another job; OK asks it again)\n");
    EXPECT_EQ(printer.Documents().size(), 2u);
  }
}

// A job the printer ended unprinted after it had all of it is the
// printer's to report; the program sees it when it hands over the end
// command and tells it at the end.
TEST(CupsPrinterDevice, JobAbortedAfterItsDeliveryIsToldAtTheEnd) {
  CupsScheduler scheduler(TestBackend::Installed);
  scheduler.AddRawQueue("marlet", "testprinter:/abort");
  ASSERT_TRUE(scheduler.Run("lpadmin -p marlet -o printer-error-policy=abort-job"));
  CupsJob job("cups:marlet", scheduler);
  ASSERT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << job.Told() << scheduler.Log();
  EXPECT_EQ(job.prompt.Asks(), 0) << job.Told();
  scheduler.OpenGate();
  ASSERT_TRUE(Within(60s, [&] { return StateOfJob("marlet", job.device.LastJobId()) == IPP_JSTATE_ABORTED; }));
  EXPECT_EQ(job.Told(), "");
  WriteSessionEnd(job.device, job.session.Cmd.SessionEndCmd);
  EXPECT_EQ(job.Told(),
            "queue: job not printed (the printer took it, then ended it unprinted; its panel, or lpstat -l -p QUEUE "
            "for a CUPS queue, says why)\n");
}

// An ipp:// or ipps:// address with something other than an IPP printer
// behind it: the cause names what is there, and the printer, never CUPS.
TEST(CupsPrinterDevice, IppAddressWithoutAnIppPrinterIsToldAsSuch) {
  const CupsScheduler scheduler;  // only for a client environment of its own
  const GarbageServer garbage("garbage\r\n\r\n");
  // Held, not listening: a connection to it is refused.
  const ReservedPort closed;
  const auto at = [](const char* scheme, std::uint16_t port) {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + "/ipp/print";
  };
  struct Case {
    const char* What;
    std::string Destination;
    const char* Told;
  };
  const Case cases[] = {
      {"ipp:// answering garbage", at("ipp", garbage.Port()),
       "queue: printer contact lost (was the printer switched off or restarted, or is it no IPP printer? OK asks it "
       "again)\n"},
      {"ipps:// to a plain server", at("ipps", garbage.Port()),
       "queue: TLS failed (not an ipps printer, or its certificate refused: try ipp://, or if its certificate "
       "changed, remove the old one from ~/.cups/ssl)\n"},
      {"ipp:// to a closed port", at("ipp", closed.Port()),
       "queue: printer unreachable (is it switched on and on this network, and is the port "
       "right? Printers take IPP on port 631)\n"},
  };
  for (const Case& c : cases) {
    CupsJob job(c.Destination, scheduler);
    ScriptedPrompt exitAtOnce(job.log, 1);
    PrinterChannel channel(job.device, exitAtOnce, job.timer, job.session);
    EXPECT_THROW(PrintCalibrationPattern(job.session, channel), ProgramEnd) << c.What;
    EXPECT_EQ(job.Told(), c.Told) << c.What;
  }
}

// A scheduler that stops answering (SIGSTOP) in the middle of a job: the
// dialog names the time that ran out, never a success status; once it goes
// on, OK follows the same job to its end.
TEST(CupsPrinterDevice, SchedulerThatStopsAnsweringIsToldSoAndTheJobFollowedOn) {
  CupsScheduler scheduler(TestBackend::Installed);
  scheduler.AddRawQueue("marlet", "testprinter:/gate");
  CupsJob job("cups:marlet", scheduler);
  // Joined however the job ends: a job that throws is a failure told, never
  // a thread left running.
  std::jthread stopper([&](std::stop_token stop) {
    if (!Within(60s, [&] { return stop.stop_requested() || scheduler.Printed().size() == 2; })) return;
    if (!stop.stop_requested()) ::kill(scheduler.Pid(), SIGSTOP);
  });
  job.prompt.OnOk = [&] {
    ::kill(scheduler.Pid(), SIGCONT);
    scheduler.OpenGate();
  };
  EXPECT_NO_THROW(PrintCalibrationPattern(job.session, job.channel)) << job.Told() << scheduler.Log();
  stopper.join();
  ::kill(scheduler.Pid(), SIGCONT);
  EXPECT_EQ(job.prompt.Asks(), 1);
  EXPECT_EQ(job.Told(), "queue: scheduler not answering (no answer within 3 s; is CUPS stopped or overloaded? sudo "
                        "systemctl restart cups)\n");
  EXPECT_EQ(JobsOf("marlet"), 2);
  EXPECT_EQ(scheduler.Printed(), (std::vector<std::string>{SessionStartMono, job.Golden().substr(SessionStartMono.size())}));
}

// The state message a queue was stopped with reaches the cause escaped: no
// escape sequence of it reaches the terminal.
TEST(CupsPrinterDevice, StateMessageWithEscapeSequencesIsToldEscaped) {
  CupsScheduler scheduler;
  SocketListener printer;
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(printer.Port()));
  ASSERT_TRUE(scheduler.Run("cupsdisable -r \"$(printf 'jam\\033]0;owned\\007\\033[2J')\" marlet"));
  CupsJob job("cups:marlet", scheduler);
  ScriptedPrompt exitAtOnce(job.log, 1);
  PrinterChannel channel(job.device, exitAtOnce, job.timer, job.session);
  EXPECT_THROW(PrintCalibrationPattern(job.session, channel), ProgramEnd);
  EXPECT_EQ(job.Told(), "queue: queue stopped: jam\\x1b]0;owned\\x07\\x1b[2J (enable it with cupsenable QUEUE)\n");
}

}  // namespace
}  // namespace marletcal::test
