#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cups_scheduler.h"
#include "free_port.h"

namespace marletcal::test {

struct IppPrinterOptions {
  int SecondsPerJob = 0;
  // It refuses a document sent as application/octet-stream that it cannot
  // recognise, so the raw format goes beside it.
  std::string Formats = "application/octet-stream,application/vnd.cups-raw";
  std::uint16_t Port = 0;  // 0: a free one
};

// An IPP printer that is not CUPS: ippeveprinter on a port of loopback,
// named localhost, taking raw jobs only and keeping every
// document it receives in a folder of its own. Its print command sleeps for
// SecondsPerJob on a document larger than 1 KB, as a printer printing a
// pattern takes its time, and at once on a smaller one. It needs a D-Bus for
// its start-up even without advertising: a private session bus in the same
// folder.
class IppPrinter {
 public:
  explicit IppPrinter(IppPrinterOptions options = {})
      : port_(options.Port != 0 ? options.Port : FreeLoopbackPort()), formats_(options.Formats) {
    const int secondsPerJob = options.SecondsPerJob;
    std::string pattern = (std::filesystem::temp_directory_path() / "ippeve-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::filesystem::create_directory(dir_ / "spool");
    {
      std::ofstream command(dir_ / "print");
      command << "#!/bin/sh\nif [ \"$(wc -c <\"$1\")\" -gt 1024 ]; then sleep " << secondsPerJob << "; fi\n";
    }
    std::filesystem::permissions(dir_ / "print", std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
    const std::string bus = "unix:path=" + (dir_ / "bus").string();
    bus_ = Spawn({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + bus}, "dbus.out", {});
    WaitFor([&] { return std::filesystem::exists(dir_ / "bus"); }, "dbus-daemon");
    Start();
  }
  ~IppPrinter() {
    Stop();
    End(bus_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  IppPrinter(const IppPrinter&) = delete;
  IppPrinter& operator=(const IppPrinter&) = delete;

  std::uint16_t Port() const { return port_; }
  // Its own address: ipp://localhost:PORT/ipp/print.
  std::string Uri(const std::string& host = "localhost") const {
    return "ipp://" + host + ":" + std::to_string(port_) + "/ipp/print";
  }

  void Start() {
    printer_ = Spawn({"ippeveprinter", "-n", "localhost", "-p", std::to_string(port_), "-r", "off", "-k", "-d",
                      (dir_ / "spool").string(), "-f", formats_, "-c", (dir_ / "print").string(),
                      "-v", "marlet-ipp"},
                     "ippeveprinter.out", {"DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (dir_ / "bus").string()});
    WaitFor([&] { return Answers(); }, "ippeveprinter");
  }
  void Stop() { End(printer_); }

  // The documents it received, in the order of their job ids.
  std::vector<std::string> Documents() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "spool"))
      // Beside each document (.dat) the print command's empty output (.prn).
      if (entry.is_regular_file() && entry.path().extension() != ".prn") files.push_back(entry.path());
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
      return std::stoi(a.filename().string()) < std::stoi(b.filename().string());
    });
    std::vector<std::string> documents;
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      documents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return documents;
  }
  std::string Log() const {
    std::ifstream in(dir_ / "ippeveprinter.out");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  pid_t Spawn(const std::vector<std::string>& argv, const char* log, const std::vector<std::string>& environment) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int out = ::open((dir_ / log).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      for (const std::string& assignment : environment) ::putenv(const_cast<char*>(assignment.c_str()));
      std::vector<char*> args;
      for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    return pid;
  }
  void WaitFor(const std::function<bool()>& ready, const char* what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error(std::string(what) + " did not start: " + Log());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  static void End(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
  }
  bool Answers() const {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
  }

  std::filesystem::path dir_;
  std::uint16_t port_;
  std::string formats_;
  pid_t bus_ = -1;
  pid_t printer_ = -1;
};

}  // namespace marletcal::test
