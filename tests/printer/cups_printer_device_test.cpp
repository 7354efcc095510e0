// The CUPS destination against a private scheduler that the test starts,
// with raw queues whose device is a listener of the test: each CUPS job
// arrives there as one connection. The start command goes as a job of its
// own before the settle wait; a queue that is missing, stopped or not
// accepting jobs fails the open; a job the printer does not take in time is
// cancelled and handed over again, whole.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "cups_scheduler.h"
#include "device_doubles.h"
#include "golden_streams.h"
#include "printer/cups_printer_device.h"
#include "printer/job_trap.h"
#include "printer/print_calibration_pattern.h"
#include "printer/printer_channel.h"
#include "printer/write_session_end.h"
#include "session/model_profile.h"
#include "socket_listener.h"

namespace marletcal::test {
namespace {

using namespace std::chrono_literals;
constexpr std::chrono::milliseconds TimeOut{3000};

struct CupsJob {
  explicit CupsJob(const std::string& destination, const CupsScheduler& scheduler)
      : device(*ParsePrinterDestination(destination), TimeOut) {
    ::setenv("CUPS_SERVER", scheduler.Socket().c_str(), 1);
    cupsSetServer(nullptr);  // read CUPS_SERVER again
    session.Language = "English";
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
    CallingTimer timer([&] { deliveredBeforeTheWait = printer.WaitForClosed(received + SessionStartMono.size(), 2s); });
    PrinterChannel channel(job.device, job.prompt, timer, job.session);
    ASSERT_NO_THROW(PrintCalibrationPattern(job.session, channel)) << form << "\n" << job.Told() << scheduler.Log();
    EXPECT_TRUE(deliveredBeforeTheWait) << form;
    const Bytes golden = job.Golden();
    received += golden.size();
    EXPECT_EQ(job.prompt.Asks(), 0) << form;
    ASSERT_TRUE(printer.WaitForClosed(received, 5s)) << form << "\n" << scheduler.Log();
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
    ASSERT_TRUE(printer.WaitForClosed(job.Golden().size(), 5s)) << c.What;
    EXPECT_TRUE(printer.Received() == job.Golden()) << c.What;
    EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{c.Cause})) << c.What;
  }
}

// The scheduler's printer is not there: the start command's job does not
// complete within the time-out. OK cancels it and hands it over again; with
// the printer back it arrives once.
TEST(CupsPrinterDevice, JobNotCompletedInTimeIsCancelledAndHandedOverAgainWhole) {
  CupsScheduler scheduler;
  std::uint16_t port = 0;
  { const SocketListener probe; port = probe.Port(); }
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(port));
  std::unique_ptr<SocketListener> printer;
  CupsJob job("cups:marlet", scheduler);
  job.prompt.OnOk = [&] { printer = std::make_unique<SocketListener>(port); };
  PrintCalibrationPattern(job.session, job.channel);
  EXPECT_EQ(job.prompt.Asks(), 1);
  ASSERT_TRUE(printer->WaitForClosed(job.Golden().size(), 5s)) << scheduler.Log();
  const auto connections = printer->Connections();
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_EQ(connections[0], SessionStartMono);
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::JobNotCompleted}));
}

// Exit in the dialog over a job that did not complete: the job is cancelled,
// so that the printer does not print it later.
TEST(CupsPrinterDevice, ExitCancelsTheUnfinishedJob) {
  CupsScheduler scheduler;
  std::uint16_t port = 0;
  { const SocketListener probe; port = probe.Port(); }
  scheduler.AddRawQueue("marlet", "socket://127.0.0.1:" + std::to_string(port));
  CupsJob job("cups:marlet", scheduler);
  ScriptedPrompt exitAtOnce(job.log, 1);
  PrinterChannel channel(job.device, exitAtOnce, job.timer, job.session);
  EXPECT_THROW(PrintCalibrationPattern(job.session, channel), ProgramEnd);
  ASSERT_GT(job.device.LastJobId(), 0);
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "marlet", 0, CUPS_WHICHJOBS_ALL);
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  for (int i = 0; i < count; ++i)
    if (jobs[i].id == job.device.LastJobId()) state = jobs[i].state;
  cupsFreeJobs(count, jobs);
  EXPECT_EQ(state, IPP_JSTATE_CANCELED) << scheduler.Log();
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
  EXPECT_LT(took, TimeOut);  // not held until the printer takes it
  EXPECT_GT(job.device.LastJobId(), 0);
  printer.Resume();
  ASSERT_TRUE(printer.WaitForClosed(job.session.Cmd.SessionEndCmd.size(), 5s));
  EXPECT_EQ(printer.Received(), job.session.Cmd.SessionEndCmd);
}

}  // namespace
}  // namespace marletcal::test
