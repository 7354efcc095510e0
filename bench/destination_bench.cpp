// Times the printer destinations, in-process: the calibration pattern as the
// run's first job beyond its settle wait through a raw socket printer and
// through a CUPS queue of a private scheduler (both listeners on loopback),
// the scheduler's own latency for a job of one byte, and the end command with
// a printer that takes nothing on each destination (a full FIFO, a print
// server that never answers the connect, a scheduler that is stopped).
// Prints the median of each figure over the runs, and the worst exit.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "printer/cups_scheduler.h"
#include "support/socket_listener.h"
#include "refusing_prompt.h"
#include "timed_settle_timer.h"
#include "printer/transport/cups_printer_device.h"
#include "printer/transport/linux_printer_device.h"
#include "printer/print_calibration_pattern.h"
#include "printer/printer_channel.h"
#include "printer/transport/send_bytes.h"
#include "printer/transport/socket_printer_device.h"
#include "printer/transport/steady_settle_timer.h"
#include "printer/transport/write_session_end.h"
#include "session/model_profile.h"
#include "session/session.h"

namespace marletcal::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds TimeOut{30000};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Session BenchSession() {
  Session session;
  session.ModelName = "Marlet 180+";
  PrepareSession(session);
  session.PrintTitle = "Justierungsmuster - Marlet 180+";
  session.CalPatternPending = true;
  return session;
}

// The first job of a run on the device, its settle wait taken out.
double PatternBeyondWait(PrinterDevice& device) {
  SteadySettleTimer wait;
  TimedSettleTimer timer(wait);
  RefusingPrompt prompt;
  Session session = BenchSession();
  PrinterChannel channel(device, prompt, timer, session);
  const Clock::time_point start = Clock::now();
  PrintCalibrationPattern(session, channel);
  return Milliseconds(Clock::now() - start - timer.Waited());
}

// One byte as a job of its own: open, write, close (which waits until the
// scheduler reports it completed).
double OneByteJob(PrinterDevice& device) {
  const Clock::time_point start = Clock::now();
  std::size_t taken = 0;
  if (device.Open() != DeviceResult::Ok || SendBytes(device, "\x1b", taken) != DeviceResult::Ok ||
      device.Close() != DeviceResult::Ok)
    throw std::runtime_error("the one-byte job failed");
  return Milliseconds(Clock::now() - start);
}

double EndCommand(PrinterDevice& device) {
  const Session session = BenchSession();
  const Clock::time_point start = Clock::now();
  WriteSessionEnd(device, session.Cmd.SessionEndCmd);
  return Milliseconds(Clock::now() - start);
}

// A FIFO whose reader holds it open and reads nothing, its pipe full.
double StuckFifoExit() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("marletcal-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string fifo = (dir / "lp0").string();
  ::mkfifo(fifo.c_str(), 0600);
  const int holder = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  const std::string filler(4096, 'x');
  while (::write(holder, filler.data(), filler.size()) > 0) {}
  LinuxPrinterDevice device(fifo, TimeOut);
  const double took = EndCommand(device);
  ::close(holder);
  std::filesystem::remove_all(dir);
  return took;
}

// A print server whose connection queue is full: the connect is never answered.
double StuckSocketExit() {
  const int server = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(server, 0);
  ::getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
  std::vector<int> waiting;
  for (int i = 0; i < 3; ++i) {
    const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    (void)::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
    waiting.push_back(client);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  SocketPrinterDevice device("127.0.0.1", ntohs(address.sin_port), TimeOut);
  const double took = EndCommand(device);
  for (const int client : waiting) ::close(client);
  ::close(server);
  return took;
}

struct Figures {
  std::vector<double> Socket, Cups, Latency, FifoExit, SocketExit, CupsExit;
};

void MeasureOnce(Figures& f) {
  {
    test::SocketListener printer;
    SocketPrinterDevice device("127.0.0.1", printer.Port(), TimeOut);
    f.Socket.push_back(PatternBeyondWait(device));
  }
  {
    test::CupsScheduler scheduler;
    test::SocketListener printer;
    scheduler.AddRawQueue("bench", "socket://127.0.0.1:" + std::to_string(printer.Port()));
    ::setenv("CUPS_SERVER", scheduler.Socket().c_str(), 1);
    cupsSetServer(nullptr);
    CupsPrinterDevice device(*ParsePrinterDestination("cups:bench"), TimeOut);
    f.Cups.push_back(PatternBeyondWait(device));
    f.Latency.push_back(OneByteJob(device));
    // A scheduler that takes connections and answers nothing.
    ::kill(scheduler.Pid(), SIGSTOP);
    f.CupsExit.push_back(EndCommand(device));
    ::kill(scheduler.Pid(), SIGCONT);
  }
  f.FifoExit.push_back(StuckFifoExit());
  f.SocketExit.push_back(StuckSocketExit());
}

}  // namespace
}  // namespace marletcal::bench

int main(int argc, char** argv) {
  using namespace marletcal::bench;
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (runs < 1) {
    std::fprintf(stderr, "usage: destination_bench [RUNS]\n");
    return 2;
  }
  try {
    Figures f;
    for (int run = 0; run < runs; ++run) MeasureOnce(f);
    const double worstExit = std::max({Median(f.FifoExit), Median(f.SocketExit), Median(f.CupsExit)});
    std::printf("Printer destinations, median of %d runs (ms):\n", runs);
    std::printf("  pattern job beyond its settle wait, socket://      %9.1f\n", Median(f.Socket));
    std::printf("  pattern job beyond its settle wait, cups:QUEUE     %9.1f  (two CUPS jobs)\n", Median(f.Cups));
    std::printf("  the scheduler's own latency, a one-byte CUPS job   %9.1f\n", Median(f.Latency));
    std::printf("  end command, printer taking nothing: device FIFO   %9.1f\n", Median(f.FifoExit));
    std::printf("  end command, printer taking nothing: socket://     %9.1f\n", Median(f.SocketExit));
    std::printf("  end command, printer taking nothing: cups:QUEUE    %9.1f\n", Median(f.CupsExit));
    std::printf("  worst end command with a stuck printer             %9.1f  (its deadline %lld, the exit's limit 2000)\n", worstExit,
                static_cast<long long>(marletcal::SessionEndDeadline.count()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "destination_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
