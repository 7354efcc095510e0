// The socket destination against a printer of the test's own on 127.0.0.1:
// one that is not there yet, one that stops reading and reads again, reads
// slowly, or closes or resets the connection before the job's end. What it
// received is checked byte for byte, connection by connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "byte_tables.h"
#include "device_doubles.h"
#include "printer/job_trap.h"
#include "printer/printer_channel.h"
#include "printer/transport/send_bytes.h"
#include "printer/transport/socket_printer_device.h"
#include "printer/transport/write_session_end.h"
#include "session/model_profile.h"
#include "session/session.h"
#include "support/eventually.h"
#include "support/language_printing.h"
#include "support/socket_listener.h"

namespace marletcal::test {
namespace {

using namespace std::chrono_literals;
constexpr std::chrono::milliseconds ShortTimeOut{300};

// A step far bigger than the kernel's buffers between the two ends.
Bytes BigStep(char seed, std::size_t size = 300000) {
  Bytes step;
  for (std::size_t i = 0; i < size; ++i) step.push_back(static_cast<char>(seed + static_cast<char>(i % 61)));
  return step;
}

struct SocketJob {
  explicit SocketJob(std::uint16_t port, SettleTimer* settle = nullptr)
      : device("127.0.0.1", port, ShortTimeOut), channel{device, prompt, settle ? *settle : timer, session} {
    session.Language = Language::English;
    session.ModelName = "Marlet 120";
    PrepareSession(session);  // for the form feed that ends a job
  }
  DeviceLog log;
  SocketPrinterDevice device;
  RecordingTimer timer{log};
  ScriptedPrompt prompt{log};
  Session session;
  PrinterChannel channel;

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

// At each settle wait, what the printer has received in all once it holds
// at least what the wait expects and nothing more waits unread (what the
// device sent before the wait has then all been read on loopback).
class ReceivedAtSettle final : public SettleTimer {
 public:
  explicit ReceivedAtSettle(const SocketListener& printer) : printer_(printer) {}
  void SettleWait() override {
    const std::size_t least = Received.size() < AtLeast.size() ? AtLeast[Received.size()] : 0;
    (void)Eventually([&] { return printer_.Received().size() >= least && printer_.Unread() == 0; }, 10s);
    Received.push_back(printer_.Received().size());
  }
  // What each wait waits for at least.
  std::vector<std::size_t> AtLeast;
  std::vector<std::size_t> Received;

 private:
  const SocketListener& printer_;
};

TEST(SocketPrinterDevice, NobodyListeningFailsTheOpenUntilThePrinterIsThere) {
  // Held, not listening: refused, and no one else's until the printer is there.
  ReservedPort port;
  SocketJob job(port.Port());
  std::unique_ptr<SocketListener> printer;
  job.prompt.OnOk = [&] {
    if (job.prompt.Asks() == 2) printer = std::make_unique<SocketListener>(std::move(port));
  };
  const Bytes a = "\x1b@job", b = "line\r\n";
  job.Print({a, b});
  EXPECT_EQ(job.prompt.Asks(), 2);
  ASSERT_TRUE(printer->WaitForClosed(a.size() + b.size() + 1, 30s));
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
  ASSERT_TRUE(printer.WaitForClosed(first.size() + big.size() + 1, 30s));
  const auto connections = printer.Connections();
  ASSERT_EQ(connections.size(), 1u);  // the connection stayed open
  EXPECT_TRUE(connections[0] == first + big + "\f") << connections[0].size() << " bytes";
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::NoProgress}));
}

// A printer takes one connection as one job: once the connection ended
// before the printer had every byte, OK sends the whole job again on a new
// one, whatever the printer's host had acknowledged of the old one (with the
// system's receive buffer, all of it, before the printer read a byte).
TEST(SocketPrinterDevice, ConnectionEndedBeforeTheJobsEndCarriesTheWholeJobAgain) {
  const Bytes first = "\x1b@", body = BigStep('a', 4500), last = "end\r\n";
  const Bytes whole = first + body + last + "\f";
  enum class End { Close, Reset };
  struct Case {
    const char* What;
    End How;
    std::size_t At;
    int ReceiveBuffer;
  };
  const Case cases[] = {
      {"reset at a step boundary", End::Reset, first.size(), SocketListener::SmallReceiveBuffer},
      {"reset mid-step", End::Reset, 1000, SocketListener::SmallReceiveBuffer},
      {"reset in the last step", End::Reset, whole.size() - 1, SocketListener::SmallReceiveBuffer},
      {"close mid-step", End::Close, 2000, SocketListener::SmallReceiveBuffer},
      {"close in the last step", End::Close, whole.size() - 3, SocketListener::SmallReceiveBuffer},
      {"reset, every byte acknowledged", End::Reset, whole.size() - 50, SocketListener::SystemReceiveBuffer},
      {"close, every byte acknowledged", End::Close, whole.size() - 9, SocketListener::SystemReceiveBuffer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SocketListener printer(0, c.ReceiveBuffer);
    if (c.How == End::Reset) printer.ResetAt(c.At);
    else printer.CloseAt(c.At);
    SocketJob job(printer.Port());
    job.Print({first, body, last});
    EXPECT_EQ(job.prompt.Asks(), 1);
    ASSERT_TRUE(printer.WaitForClosed(c.At + whole.size(), 30s));
    const auto connections = printer.Connections();
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_TRUE(connections[0] == whole.substr(0, c.At)) << connections[0].size() << " bytes";
    EXPECT_TRUE(connections[1] == whole) << connections[1].size() << " bytes";
    // A close with bytes the printer did not read is a reset.
    ASSERT_EQ(job.Causes().size(), 1u);
    if (c.How == End::Reset) EXPECT_EQ(job.Causes()[0], FailureCause::ConnectionReset);
    else EXPECT_NE(job.Causes()[0], FailureCause::NoProgress);
    EXPECT_FALSE(job.device.IsOpen());
  }
}

// The printer ends the connection at the first byte after the run's settle
// wait: the new connection carries the start command, waits again before
// anything more goes out, and then the rest.
TEST(SocketPrinterDevice, JobSentAgainWaitsAgainWhereItsSettleWaitCame) {
  const Bytes rest = BigStep('k', 3000);
  SocketListener printer;
  ReceivedAtSettle settle(printer);
  SocketJob job(printer.Port(), &settle);
  const Bytes start = job.session.Cmd.SessionStartCmd;
  ASSERT_FALSE(start.empty());
  settle.AtLeast = {start.size(), start.size() + 1 + start.size()};
  printer.CloseAt(start.size() + 1);
  {
    JobTrap trap(job.channel);
    job.channel.OpenPrinterChannel();
    job.channel.FirstJobInit();
    job.channel.Send(rest);
    job.channel.ClosePrinterChannel();
  }
  EXPECT_EQ(job.prompt.Asks(), 1);
  // At the second wait the new connection holds the start command, nothing more.
  EXPECT_EQ(settle.Received, (std::vector<std::size_t>{start.size(), start.size() + 1 + start.size()}));
  ASSERT_TRUE(printer.WaitForClosed(start.size() * 2 + 1 + rest.size() + 1, 30s));
  EXPECT_EQ(printer.Connections(), (std::vector<std::string>{start + rest[0], start + rest + "\f"}));
  ASSERT_EQ(job.Causes().size(), 1u);
  EXPECT_NE(job.Causes()[0], FailureCause::NoProgress);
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
  ASSERT_TRUE(printer.WaitForClosed(big.size() + tail.size() + 1, 30s));
  const auto connections = printer.Connections();
  ASSERT_EQ(connections.size(), 1u);
  EXPECT_TRUE(connections[0] == big + tail + "\f");
  EXPECT_EQ(job.Causes(), (std::vector<FailureCause>{FailureCause::NoProgress}));
}

// A printer that keeps the connection open after the last byte, neither
// closing nor resetting it: the job counts as delivered after a short wait,
// and the printer sees the job end.
TEST(SocketPrinterDevice, PrinterThatKeepsTheConnectionOpenGetsTheJobDelivered) {
  const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(server, 1), 0);
  ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
  SocketPrinterDevice device("127.0.0.1", ntohs(address.sin_port), ShortTimeOut);
  ASSERT_EQ(device.Open(), DeviceResult::Ok);
  const int printer = ::accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
  ASSERT_GE(printer, 0);
  std::size_t taken = 0;
  const Bytes job = "\x1b@job\f";
  ASSERT_EQ(SendBytes(device, job, taken), DeviceResult::Ok);
  EXPECT_EQ(device.Close(), DeviceResult::Ok);
  EXPECT_FALSE(device.IsOpen());
  Bytes received;
  char buffer[64];
  for (ssize_t got; (got = ::recv(printer, buffer, sizeof buffer, 0)) > 0;) received.append(buffer, static_cast<std::size_t>(got));
  EXPECT_EQ(received, job);  // and then the end of the connection
  EXPECT_TRUE(device.Failures().Empty());
  ::close(printer);
  ::close(server);
}

// A print server that shuts its own sending side as it accepts (it never
// answers) still reads: its end of sending is no failure, and every job,
// the end command too, goes through once.
TEST(SocketPrinterDevice, PrinterThatNeverSendsGetsEveryJobOnce) {
  SocketListener printer;
  printer.ShutWriteAtAccept();
  SocketJob job(printer.Port());
  const Bytes first = "\x1b@one", second = BigStep('h', 20000);
  job.Print({first});
  job.Print({second});
  WriteSessionEnd(job.device, SessionEndMono);
  ASSERT_TRUE(printer.WaitForClosed(first.size() + second.size() + 2 + SessionEndMono.size(), 30s));
  EXPECT_EQ(printer.Connections(), (std::vector<std::string>{first + "\f", second + "\f", SessionEndMono}));
  EXPECT_EQ(job.prompt.Asks(), 0);
  EXPECT_TRUE(job.device.Failures().Empty());
}

// A connection that ends inside the end command leaves the printer its
// start; the command then goes whole on a new connection, and the cause is
// kept for standard error. A printer that ends every connection gets no
// prefix closed in order: the last connection is reset.
TEST(SocketPrinterDevice, EndCommandCutShortGoesWholeOnANewConnection) {
  const Bytes end = SessionEndMono;
  struct Case {
    const char* What;
    bool Reset;
    std::size_t At;
  };
  const Case cases[] = {{"reset after 1", true, 1},  {"reset after 5", true, 5},  {"reset after 9", true, 9},
                        {"close after 1", false, 1}, {"close after 5", false, 5}, {"close after 9", false, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SocketListener printer;
    if (c.Reset) printer.ResetAt(c.At);
    else printer.CloseAt(c.At);
    SocketPrinterDevice device("127.0.0.1", printer.Port(), ShortTimeOut);
    WriteSessionEnd(device, end);
    ASSERT_TRUE(printer.WaitForClosed(c.At + end.size(), 30s));
    EXPECT_EQ(printer.Connections(), (std::vector<std::string>{end.substr(0, c.At), end}));
    EXPECT_FALSE(device.IsOpen());
    ASSERT_EQ(device.Failures().Seen().size(), 1u);
    const FailureCause cause = device.Failures().Seen()[0].Cause;
    EXPECT_TRUE(cause == FailureCause::ConnectionReset || (!c.Reset && cause == FailureCause::ConnectionClosed))
        << static_cast<int>(cause);
  }
}

// A printer that reads a little at a time takes far longer than the time-out
// for the job, but acknowledges more within every time-out: no failure.
TEST(SocketPrinterDevice, SlowReaderIsNoStall) {
  SocketListener printer;
  printer.ReadSlowly(512, 25ms);
  const Bytes big = BigStep('s', 30000);
  SocketJob job(printer.Port());
  const auto start = std::chrono::steady_clock::now();
  job.Print({big});
  EXPECT_GT(std::chrono::steady_clock::now() - start, ShortTimeOut * 2) << "the printer read too fast to tell";
  EXPECT_EQ(job.prompt.Asks(), 0);
  ASSERT_TRUE(printer.WaitForClosed(big.size() + 1, 30s));
  EXPECT_EQ(printer.Connections(), (std::vector<std::string>{big + "\f"}));
  EXPECT_TRUE(job.device.Failures().Empty());
}

// At the end of the run the end deadline, not the printer time-out, bounds a
// stalled printer, and the cause names the time that ran out.
TEST(SocketPrinterDevice, EndOfRunCutsTheWaitShortAndNamesTheTimeThatRanOut) {
  SocketListener printer;
  printer.StallAt(1000);
  SocketPrinterDevice device("127.0.0.1", printer.Port(), 30s);
  const auto start = std::chrono::steady_clock::now();
  WriteSessionEnd(device, BigStep('e'));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, SessionEndDeadline);
  EXPECT_LT(took, 15s);  // half the printer time-out
  EXPECT_FALSE(device.IsOpen());
  ASSERT_EQ(device.Failures().Seen().size(), 1u);
  EXPECT_EQ(DescribeFailure("socket://printer", device.Failures().Seen()[0], 30),
            "socket://printer: no progress within 1 s (the printer took nothing: paper, cable, power?)");
  // The printer must not take the start it got for the whole command.
  printer.Resume();
  ASSERT_TRUE(printer.WaitForClosed(1000, 30s));
  ASSERT_EQ(printer.ConnectionTimes().size(), 1u);
  EXPECT_TRUE(printer.ConnectionTimes()[0].EndedByReset);
}

}  // namespace
}  // namespace marletcal::test
