// The print path at the device's own speed: the monochrome pattern job as a
// later job of the run (the same bytes as the first job's burst after the
// settle wait) to a FIFO read by cat and to a raw printer on loopback, each
// paired run by run with its floor sending the same bytes: `cat FILE >
// FIFO` and `nc -N 127.0.0.1 PORT < FILE`, timed from spawn to exit as the
// job is from its open to its close. Beside them, the same bytes written
// in-process as cat and nc write them (one open, write and close; one
// connect, send, shutdown and wait for the printer's end), without the
// start of a process.
//
//   print_path_bench RUNS            one line of key=value pairs per run
//   print_path_bench --count KIND    one job to KIND (fifo or socket) between
//                                    two marker calls, close(-77) and
//                                    close(-78), for strace to count the
//                                    system calls of the job alone
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/socket_listener.h"
#include "support/temp_folder.h"
#include "refusing_prompt.h"
#include "timed_settle_timer.h"
#include "printer/transport/linux_printer_device.h"
#include "printer/print_calibration_pattern.h"
#include "printer/printer_channel.h"
#include "printer/transport/socket_printer_device.h"
#include "session/model_profile.h"
#include "session/session.h"

extern char** environ;

namespace marletcal::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds TimeOut{30000};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A process of its own, its standard input or output on a path.
pid_t Spawn(const std::vector<std::string>& argv, int targetFd = -1, const std::string& path = "", int flags = 0) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (targetFd >= 0) posix_spawn_file_actions_addopen(&actions, targetFd, path.c_str(), flags, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failed));
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

Clock::duration TimeProcess(const std::vector<std::string>& argv, int targetFd, const std::string& path, int flags) {
  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(argv, targetFd, path, flags);
  if (Wait(pid) != 0) throw std::runtime_error(argv[0] + " failed");
  return Clock::now() - start;
}

using test::TempFolder;

// The pattern job of the monochrome road, as a later job of the run.
class PatternJob {
 public:
  explicit PatternJob(PrinterDevice& device) : channel_(device, prompt_, timer_, session_) {
    session_.ModelName = "Marlet 180+";
    PrepareSession(session_);
    session_.PrintTitle = "Justierungsmuster - Marlet 180+";
    session_.PrinterInitDone = true;
  }
  Clock::duration Run() {
    session_.CalPatternPending = true;
    const Clock::time_point start = Clock::now();
    PrintCalibrationPattern(session_, channel_);
    return Clock::now() - start;
  }

 private:
  NoSettleWait timer_;
  RefusingPrompt prompt_;
  Session session_;
  PrinterChannel channel_;
};

// A FIFO with cat reading it to /dev/null. A writer of its own that writes
// nothing holds the FIFO open meanwhile, so that cat sees its end only when
// the reader is let go.
class CatReadFifo {
 public:
  explicit CatReadFifo(const std::filesystem::path& fifo) {
    reader_ = Spawn({"cat", fifo.string()}, STDOUT_FILENO, "/dev/null", O_WRONLY);
    const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
    while ((holder_ = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
      if (Clock::now() > until) throw std::runtime_error("cat did not open the FIFO");
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  ~CatReadFifo() {
    ::close(holder_);
    (void)Wait(reader_);
  }
  CatReadFifo(const CatReadFifo&) = delete;
  CatReadFifo& operator=(const CatReadFifo&) = delete;

 private:
  pid_t reader_ = -1;
  int holder_ = -1;
};

// The job's bytes, as the program writes them, to a file for the floors.
std::string JobBytes(const TempFolder& folder) {
  const std::filesystem::path file = folder / "job-capture";
  std::ofstream(file, std::ios::binary).flush();
  LinuxPrinterDevice device(file.string(), TimeOut);
  PatternJob(device).Run();
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool ReceivedThrice(const test::SocketListener& printer, const std::string& job) {
  const std::vector<std::string> connections = printer.Connections();
  if (connections.size() < 3) return false;
  for (std::size_t i = connections.size() - 3; i < connections.size(); ++i) {
    if (connections[i] != job) return false;
  }
  return true;
}

// The bytes as cat writes them: one write of the whole.
Clock::duration RawToFifo(const std::filesystem::path& fifo, const std::string& job) {
  const Clock::time_point start = Clock::now();
  const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0 || ::write(fd, job.data(), job.size()) != static_cast<ssize_t>(job.size()))
    throw std::runtime_error("the raw write to the FIFO failed");
  ::close(fd);
  return Clock::now() - start;
}

// The bytes as nc -N sends them: connect, send, shut the sending side, read
// to the printer's end.
Clock::duration RawToSocket(std::uint16_t port, const std::string& job) {
  const Clock::time_point start = Clock::now();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::send(fd, job.data(), job.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(job.size()) ||
      ::shutdown(fd, SHUT_WR) != 0)
    throw std::runtime_error("the raw send to the printer failed");
  char buffer[256];
  while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
  }
  ::close(fd);
  return Clock::now() - start;
}

void MeasureRuns(int runs) {
  const TempFolder folder("marletcal-print-path");
  const std::string job = JobBytes(folder);
  const std::filesystem::path jobFile = folder / "job";
  std::ofstream(jobFile, std::ios::binary) << job;
  const std::filesystem::path fifo = folder / "fifo";
  if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  test::SocketListener printer(0, test::SocketListener::SystemReceiveBuffer);
  const std::string port = std::to_string(printer.Port());

  for (int run = 1; run <= runs; ++run) {
    Clock::duration fifoJob{}, fifoCat{}, fifoRaw{}, socketJob{}, socketNc{}, socketRaw{};
    {
      const CatReadFifo reader(fifo);
      LinuxPrinterDevice device(fifo.string(), TimeOut);
      fifoJob = PatternJob(device).Run();
    }
    {
      const CatReadFifo reader(fifo);
      fifoCat = TimeProcess({"cat", jobFile.string()}, STDOUT_FILENO, fifo.string(), O_WRONLY);
    }
    {
      const CatReadFifo reader(fifo);
      fifoRaw = RawToFifo(fifo, job);
    }
    {
      SocketPrinterDevice device("127.0.0.1", printer.Port(), TimeOut);
      socketJob = PatternJob(device).Run();
    }
    socketNc = TimeProcess({"nc", "-N", "127.0.0.1", port}, STDIN_FILENO, jobFile.string(), O_RDONLY);
    socketRaw = RawToSocket(printer.Port(), job);
    if (!printer.WaitForClosed(3 * job.size() * static_cast<std::size_t>(run), std::chrono::seconds(5)) ||
        !ReceivedThrice(printer, job))
      throw std::runtime_error("the printer did not get the job's bytes from all three");
    std::printf(
        "run=%d job_bytes=%zu fifo_job_ms=%.3f fifo_cat_ms=%.3f fifo_raw_ms=%.3f socket_job_ms=%.3f "
        "socket_nc_ms=%.3f socket_raw_ms=%.3f\n",
        run, job.size(), Milliseconds(fifoJob), Milliseconds(fifoCat), Milliseconds(fifoRaw), Milliseconds(socketJob),
        Milliseconds(socketNc), Milliseconds(socketRaw));
    std::fflush(stdout);
  }
}

// Marks the job's start and end in a trace.
void Mark(int which) { (void)::close(which); }

void CountOneJob(const std::string& kind) {
  const TempFolder folder("marletcal-print-path");
  if (kind == "fifo") {
    const std::filesystem::path fifo = folder / "fifo";
    if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    const CatReadFifo reader(fifo);
    LinuxPrinterDevice device(fifo.string(), TimeOut);
    PatternJob job(device);
    Mark(-77);
    job.Run();
    Mark(-78);
  } else if (kind == "socket") {
    test::SocketListener printer(0, test::SocketListener::SystemReceiveBuffer);
    SocketPrinterDevice device("127.0.0.1", printer.Port(), TimeOut);
    PatternJob job(device);
    Mark(-77);
    job.Run();
    Mark(-78);
  } else {
    throw std::runtime_error("unknown kind " + kind);
  }
}

}  // namespace
}  // namespace marletcal::bench

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--count") {
      marletcal::bench::CountOneJob(argv[2]);
      return 0;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    if (runs < 1) {
      std::fprintf(stderr, "usage: print_path_bench [RUNS] | --count fifo|socket\n");
      return 2;
    }
    marletcal::bench::MeasureRuns(runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "print_path_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
