// The socket destination against a printer of the test's own on 127.0.0.1:
// one that is not there yet, one that stops reading and reads again, one that
// resets the connection in the middle of a job. What it received is checked
// byte for byte, connection by connection.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "device_doubles.h"
#include "printer/job_trap.h"
#include "printer/printer_channel.h"
#include "printer/socket_printer_device.h"
#include "session/model_profile.h"
#include "session/session.h"
#include "socket_listener.h"

namespace marletcal::test {
namespace {

constexpr std::chrono::milliseconds ShortTimeOut{300};

// A step far bigger than the kernel's buffers between the two ends.
Bytes BigStep(char seed) {
  Bytes step;
  for (std::size_t i = 0; i < 300000; ++i) step.push_back(static_cast<char>(seed + static_cast<char>(i % 61)));
  return step;
}

struct SocketJob {
  explicit SocketJob(std::uint16_t port) : device("127.0.0.1", port, ShortTimeOut) {
    session.Language = "English";
    session.ModelName = "Marlet 120";
    PrepareSession(session);  // for the form feed that ends a job
  }
  DeviceLog log;
  SocketPrinterDevice device;
  RecordingTimer timer{log};
  ScriptedPrompt prompt{log};
  Session session;
  PrinterChannel channel{device, prompt, timer, session};

  // One job of the given steps.
  void Print(const std::vector<Bytes>& steps) {
    JobTrap trap(channel);
    channel.OpenPrinterChannel();
    for (const Bytes& step : steps) channel.Send(step);
    channel.ClosePrinterChannel();
  }
  std::vector<FailureCause> Causes() const {
    std::vector<FailureCause> causes;
    for (const PrinterFailure& f : device.Failures().Seen()) causes.push_back(f.Cause);
    return causes;
  }
};

std::uint16_t FreePort() {
  const SocketListener probe;
  return probe.Port();
}

TEST(SocketPrinterDevice, NobodyListeningFailsTheOpenUntilThePrinterIsThere) {
  const std::uint16_t port = FreePort();
  SocketJob job(port);
  std::unique_ptr<SocketListener> printer;
  job.prompt.OnOk = [&] {
    if (job.prompt.Asks() == 2) printer = std::make_unique<SocketListener>(port);
  };
  const Bytes a = "\x1b@job", b = "line\r\n";
  job.Print({a, b});
  EXPECT_EQ(job.prompt.Asks(), 2);
  ASSERT_TRUE(printer->WaitForClosed(a.size() + b.size() + 1, std::chrono::seconds(2)));
  EXPECT_EQ(printer->Connections(), (std::vector<std::string>{a + b + "\f"}));
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::ConnectionRefused}));
  EXPECT_FALSE(job.device.IsOpen());
}

TEST(SocketPrinterDevice, PrinterThatStopsReadingFailsTheStepAndOkGoesOnWhereItStopped) {
  SocketListener printer;
  printer.StallAt(5000);
  SocketJob job(printer.Port());
  job.prompt.OnOk = [&] { printer.Resume(); };
  const Bytes first = "\x1b@", big = BigStep('A');
  job.Print({first, big});
  EXPECT_EQ(job.prompt.Asks(), 1);
  ASSERT_TRUE(printer.WaitForClosed(first.size() + big.size() + 1, std::chrono::seconds(5)));
  const auto connections = printer.Connections();
  ASSERT_EQ(connections.size(), 1u);  // the connection stayed open
  EXPECT_TRUE(connections[0] == first + big + "\f") << connections[0].size() << " bytes";
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::NoProgress}));
}

TEST(SocketPrinterDevice, ResetInTheMiddleOfAStepSendsThatStepAgainOnANewConnection) {
  SocketListener printer;
  const Bytes first = "\x1b@", big = BigStep('a'), last = "end\r\n";
  const std::size_t resetAt = first.size() + 20000;
  printer.ResetAt(resetAt);
  SocketJob job(printer.Port());
  job.Print({first, big, last});
  EXPECT_EQ(job.prompt.Asks(), 1);
  ASSERT_TRUE(printer.WaitForClosed(resetAt + big.size() + last.size() + 1, std::chrono::seconds(5)));
  const auto connections = printer.Connections();
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_TRUE(connections[0] == (first + big).substr(0, resetAt)) << connections[0].size() << " bytes";
  EXPECT_TRUE(connections[1] == big + last + "\f") << connections[1].size() << " bytes";
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::ConnectionReset}));
}

// The printer stops reading a few kilobytes before the job's end, which the
// kernel may still hold for it when the close comes: the job does not end
// until the printer took every byte (after the time-out it fails with the
// connection still open, and OK waits again).
TEST(SocketPrinterDevice, JobEndsOnlyOnceThePrinterTookItsLastBytes) {
  SocketListener printer;
  const Bytes big = BigStep('0'), tail(4000, 'z');
  printer.StallAt(big.size());
  SocketJob job(printer.Port());
  job.prompt.OnOk = [&] { printer.Resume(); };
  job.Print({big, tail});
  EXPECT_EQ(job.prompt.Asks(), 1);
  ASSERT_TRUE(printer.WaitForClosed(big.size() + tail.size() + 1, std::chrono::seconds(5)));
  const auto connections = printer.Connections();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_TRUE(connections[0] == big + tail + "\f");
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::NoProgress}));
}

}  // namespace
}  // namespace marletcal::test
