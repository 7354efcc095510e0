#pragma once

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/eventually.h"
#include "support/loopback_port.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

namespace marletcal::test {

// A private CUPS scheduler for the tests: cupsd in the foreground with its own
// configuration in a temporary folder, a unix socket and a TCP port of its own
// on 127.0.0.1, file devices allowed. When the tests run as root the jobs run
// as lp (cupsd runs no job as root). The queues are raw, their devices the
// tests' own listeners. Clients find it through CUPS_SERVER=Socket().
class CupsScheduler {
 public:
  CupsScheduler() {
    for (const char* sub : {"spool", "cache", "state", "log", "run", "ppd"}) std::filesystem::create_directory(dir_ / sub);
    const bool root = ::geteuid() == 0;
    WriteConfiguration(root);
    if (root) {
      if (const passwd* lp = ::getpwnam("lp")) {
        ::chmod(dir_.c_str(), 0755);
        // The scheduler runs its jobs as lp, which must own its folders.
        const auto handOver = [&](const std::filesystem::path& path) {
          if (::chown(path.c_str(), lp->pw_uid, lp->pw_gid) != 0)
            throw std::runtime_error("cannot give " + path.string() + " to lp");
        };
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) handOver(entry.path());
        handOver(dir_);
      }
    }
    Start();
  }
  ~CupsScheduler() { Stop(); }
  CupsScheduler(const CupsScheduler&) = delete;
  CupsScheduler& operator=(const CupsScheduler&) = delete;

  std::string Socket() const { return (dir_ / "run/cups.sock").string(); }
  std::uint16_t Port() const { return port_; }
  bool Running() const { return scheduler_ && scheduler_->Started(); }
  pid_t Pid() const { return scheduler_ ? scheduler_->Pid() : -1; }

  // Starts it again after Stop, with its queues. Its TCP port was free when
  // it was chosen; when another program took it meanwhile, the scheduler
  // starts again on another one.
  void Start() {
    for (int attempt = 0;; ++attempt) {
      scheduler_.emplace(std::vector<std::string>{"cupsd", "-f", "-c", (dir_ / "cupsd.conf").string(), "-s",
                                                  (dir_ / "cups-files.conf").string()},
                         dir_ / "cupsd.out", std::vector<std::string>{}, ChildProcess::Output::Append);
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!Answers() && !scheduler_->Exited()) {
        if (std::chrono::steady_clock::now() > end) {
          scheduler_.reset();
          throw std::runtime_error("cupsd did not start within 60 s: " + Log());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (scheduler_->Started() && Eventually([&] { return ListensOn(scheduler_->Pid(), port_); }, std::chrono::seconds(10)))
        return;
      const bool portTaken = Log().find("Address already in use") != std::string::npos || scheduler_->Started();
      scheduler_.reset();
      if (!portTaken) throw std::runtime_error("cupsd did not start: " + Log());
      if (attempt == 4) throw std::runtime_error("cupsd found no free port: " + Log());
      port_ = PortToOffer();
      WriteConfiguration(::geteuid() == 0);
    }
  }
  void Stop() { scheduler_.reset(); }

  // Runs a CUPS client command (lpadmin, cupsenable, ...) against it; true
  // when it succeeded.
  bool Run(const std::string& command) const {
    const CommandResult result = RunShell(command, std::chrono::seconds(60), {"CUPS_SERVER=" + Socket()});
    std::ofstream(dir_ / "client.out", std::ios::app) << "$ " << command << "\n" << result.Output << result.Errors;
    return result.ExitStatus == 0;
  }
  // A raw queue, enabled and accepting jobs.
  void AddRawQueue(const std::string& name, const std::string& deviceUri) const {
    if (!Run("lpadmin -p " + name + " -v " + deviceUri + " -E")) throw std::runtime_error("lpadmin failed: " + Log());
  }
  std::string Log() const {
    std::string text;
    for (const char* name : {"cupsd.out", "log/error_log", "client.out"}) {
      std::ifstream in(dir_ / name);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

 private:
  bool Answers() const {
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = Socket();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    return ok;
  }

  void WriteConfiguration(bool root) const {
    std::ofstream conf(dir_ / "cupsd.conf");
    // The port first: once the socket after it answers, the port is bound
    // or was taken.
    conf << "Listen 127.0.0.1:" << port_ << "\nListen " << Socket()
         << "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
            "JobRetryInterval 1\nMaxJobTime 0\n"
            "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
            "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n";
    std::ofstream files(dir_ / "cups-files.conf");
    if (root) files << "User lp\nGroup lp\n";
    files << "FileDevice Yes\nServerRoot " << dir_.string() << "\nRequestRoot " << (dir_ / "spool").string()
          << "\nCacheDir " << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string()
          << "\nTempDir " << (dir_ / "spool").string() << "\nAccessLog " << (dir_ / "log/access_log").string()
          << "\nErrorLog " << (dir_ / "log/error_log").string() << "\nPageLog " << (dir_ / "log/page_log").string()
          << "\n";
  }

  TempFolder folder_{"cupsd-test"};
  const std::filesystem::path& dir_ = folder_.Path();
  std::uint16_t port_ = PortToOffer();
  // Declared last: it ends before its folder goes.
  std::optional<ChildProcess> scheduler_;
};

// The CUPS client settings of the machine and its user kept out of a test:
// HOME an empty folder of its own (no ~/.cups/lpoptions), CUPS_SERVERROOT
// the same (no system lpoptions or client.conf), no PRINTER or LPDEST, and
// CUPS_SERVER the test's scheduler. Everything is put back at the end.
class CupsClientEnvironment {
 public:
  explicit CupsClientEnvironment(const CupsScheduler& scheduler) {
    for (const char* name : {"HOME", "CUPS_SERVERROOT", "CUPS_SERVER", "PRINTER", "LPDEST"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
    }
    ::setenv("HOME", home_.c_str(), 1);
    ::setenv("CUPS_SERVERROOT", home_.c_str(), 1);
    ::setenv("CUPS_SERVER", scheduler.Socket().c_str(), 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
  }
  ~CupsClientEnvironment() {
    for (const Saved& s : saved_) {
      if (s.Set) ::setenv(s.Name.c_str(), s.Value.c_str(), 1);
      else ::unsetenv(s.Name.c_str());
    }
  }
  CupsClientEnvironment(const CupsClientEnvironment&) = delete;
  CupsClientEnvironment& operator=(const CupsClientEnvironment&) = delete;

  const std::filesystem::path& Home() const { return home_; }
  // The user's own default, as lpoptions -d writes it.
  void SetUserDefault(const std::string& queue) const {
    std::filesystem::create_directories(home_ / ".cups");
    std::ofstream(home_ / ".cups/lpoptions") << "Default " << queue << "\n";
  }

 private:
  struct Saved {
    std::string Name;
    bool Set;
    std::string Value;
  };
  TempFolder folder_{"cups-home"};
  const std::filesystem::path& home_ = folder_.Path();
  std::vector<Saved> saved_;
};

}  // namespace marletcal::test
