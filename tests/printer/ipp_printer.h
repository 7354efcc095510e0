#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/loopback_port.h"
#include "support/temp_folder.h"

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
      : fixedPort_(options.Port != 0), port_(fixedPort_ ? options.Port : PortToOffer()), formats_(options.Formats) {
    std::filesystem::create_directory(dir_ / "spool");
    {
      std::ofstream command(dir_ / "print");
      command << "#!/bin/sh\nif [ \"$(wc -c <\"$1\")\" -gt 1024 ]; then echo \"$1\" >>'" << (dir_ / "printing").string()
              << "'; sleep " << options.SecondsPerJob << "; fi\n";
    }
    std::filesystem::permissions(dir_ / "print", std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                     std::filesystem::perms::group_exec |
                                                     std::filesystem::perms::others_read |
                                                     std::filesystem::perms::others_exec);
    bus_.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                          "--address=unix:path=" + (dir_ / "bus").string()},
                 dir_ / "dbus.out");
    WaitFor([&] { return std::filesystem::exists(dir_ / "bus"); }, *bus_, "dbus-daemon");
    Start();
  }
  ~IppPrinter() {
    Stop();
    bus_.reset();
  }
  IppPrinter(const IppPrinter&) = delete;
  IppPrinter& operator=(const IppPrinter&) = delete;

  std::uint16_t Port() const { return port_; }
  // Its own address: ipp://localhost:PORT/ipp/print.
  std::string Uri(const std::string& host = "localhost") const {
    return "ipp://" + host + ":" + std::to_string(port_) + "/ipp/print";
  }

  // It binds its port itself: when another program took the port first, it
  // starts again on another one, or, on a port the test was given, says so.
  void Start() {
    for (int attempt = 0;; ++attempt) {
      printer_.emplace(std::vector<std::string>{"ippeveprinter", "-n", "localhost", "-p", std::to_string(port_), "-r",
                                                "off", "-k", "-d", (dir_ / "spool").string(), "-f", formats_, "-c",
                                                (dir_ / "print").string(), "-v", "marlet-ipp"},
                       dir_ / "ippeveprinter.out",
                       std::vector<std::string>{"DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (dir_ / "bus").string()},
                       ChildProcess::Output::Append);
      if (WaitFor([&] { return ListensOn(printer_->Pid(), port_); }, *printer_, "ippeveprinter")) return;
      printer_.reset();
      if (fixedPort_)
        throw std::runtime_error("ippeveprinter cannot listen on 127.0.0.1:" + std::to_string(port_) +
                                 ", which another program has (another run of these tests?): " + Log());
      if (attempt == 4) throw std::runtime_error("ippeveprinter found no free port: " + Log());
      port_ = PortToOffer();
    }
  }
  void Stop() { printer_.reset(); }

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
  // How many documents larger than 1 KB it has begun to print.
  int SlowJobsBegun() const {
    std::ifstream in(dir_ / "printing");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }
  std::string Log() const {
    std::ifstream in(dir_ / "ippeveprinter.out");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  // True once ready; false when the process ended first (its port taken);
  // a start that takes a minute is a hang.
  bool WaitFor(const std::function<bool()>& ready, ChildProcess& process, const char* what) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ready()) {
      if (process.Exited()) return false;
      if (std::chrono::steady_clock::now() > end) throw std::runtime_error(std::string(what) + " did not start: " + Log());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  TempFolder folder_{"ippeve-test"};
  const std::filesystem::path& dir_ = folder_.Path();
  bool fixedPort_;
  std::uint16_t port_;
  std::string formats_;
  // Declared after the folder: they end before it goes.
  std::optional<ChildProcess> bus_;
  std::optional<ChildProcess> printer_;
};

}  // namespace marletcal::test
