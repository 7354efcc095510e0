#pragma once

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// What the scheduler's own test backend does with a job, named by the queue's
// device URI testprinter:/MODE. Every job it runs is copied whole first, as
// the backend read it (Printed()); only a job of more than 1 KB waits as the
// mode says, the start command's and the end command's go at once.
//   gate: waits until OpenGate(), then says it has sent all and ends.
//   report-hold: says media-empty-report first, sends all, then holds the
//     job 60 s, as a printer printing it slowly does.
//   abort: sends all, waits until OpenGate(), then fails (the queue's error
//     policy abort-job ends the job aborted).
// Each says that it sent all as CUPS's socket and ipp backends do:
// STATE: +cups-waiting-for-job-completed.
enum class TestBackend { None, Installed };

// A private CUPS scheduler for the tests: cupsd in the foreground with its own
// configuration in a temporary folder, a unix socket and a TCP port of its own
// on 127.0.0.1, file devices allowed. When the tests run as root the jobs run
// as lp (cupsd runs no job as root). The queues are raw, their devices the
// tests' own listeners or the test backend. Clients find it through
// CUPS_SERVER=Socket().
class CupsScheduler {
 public:
  explicit CupsScheduler(TestBackend backend = TestBackend::None) : backend_(backend) {
    for (const char* sub : {"spool", "cache", "state", "log", "run", "ppd", "printed", "tmp"})
      std::filesystem::create_directory(dir_ / sub);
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
    // After the hand-over: cupsd runs only programs of its own user's, in
    // folders no one else may write.
    if (backend == TestBackend::Installed) InstallTestBackend();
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
  // The jobs the test backend received, in the order it ran them.
  std::vector<std::string> Printed() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "printed"))
      if (entry.path().extension() == ".job") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> jobs;
    for (const auto& file : files) {
      std::ifstream in(file, std::ios::binary);
      jobs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return jobs;
  }
  // Lets every job that waits in gate mode, and every later one, go on.
  void OpenGate() const { std::ofstream(dir_ / "printed/gate"); }

  std::string Log() const {
    std::string text;
    for (const char* name : {"cupsd.out", "log/error_log", "client.out"}) {
      std::ifstream in(dir_ / name);
      text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

 private:
  // A ServerBin of its own: the system's programs and backends, and the test
  // backend beside them.
  void InstallTestBackend() const {
    const std::filesystem::path system = "/usr/lib/cups", bin = dir_ / "serverbin";
    std::filesystem::create_directories(bin / "backend");
    for (const auto& entry : std::filesystem::directory_iterator(system))
      if (entry.path().filename() != "backend") std::filesystem::create_symlink(entry.path(), bin / entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(system / "backend"))
      std::filesystem::create_symlink(entry.path(), bin / "backend" / entry.path().filename());
    const std::string printed = (dir_ / "printed").string();
    std::ofstream script(bin / "backend/testprinter");
    script << "#!/bin/sh\n"
              "[ $# -eq 0 ] && { echo 'direct testprinter \"Unknown\" \"test printer\"'; exit 0; }\n"
              "mode=${DEVICE_URI#testprinter:/}\n"
              "[ \"$mode\" = report-hold ] && echo 'STATE: +media-empty-report' >&2\n"
              "out='" << printed << "'/$(date +%s%N)\n"
              "cat ${6:+\"$6\"} >\"$out.part\" && mv \"$out.part\" \"$out.job\"\n"
              "[ \"$(wc -c <\"$out.job\")\" -gt 1024 ] || exit 0\n"
              "case $mode in\n"
              "gate) while [ ! -e '" << printed << "/gate' ]; do sleep 0.05; done ;;\n"
              "esac\n"
              "echo 'STATE: +cups-waiting-for-job-completed' >&2\n"
              "case $mode in\n"
              "report-hold) exec sleep 60 ;;\n"
              "abort) while [ ! -e '" << printed << "/gate' ]; do sleep 0.05; done; exit 1 ;;\n"
              "esac\n"
              "exit 0\n";
    script.close();
    std::filesystem::permissions(bin / "backend/testprinter",
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
    std::filesystem::permissions(bin, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
  }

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
    // TempDir apart from the spool: a scheduler that starts cleans it, and
    // the queued jobs' documents must outlive a restart.
    std::ofstream files(dir_ / "cups-files.conf");
    if (root) files << "User lp\nGroup lp\n";
    files << "FileDevice Yes\nServerRoot " << dir_.string() << "\nRequestRoot " << (dir_ / "spool").string()
          << "\nCacheDir " << (dir_ / "cache").string() << "\nStateDir " << (dir_ / "state").string()
          << "\nTempDir " << (dir_ / "tmp").string() << "\nAccessLog " << (dir_ / "log/access_log").string()
          << "\nErrorLog " << (dir_ / "log/error_log").string() << "\nPageLog " << (dir_ / "log/page_log").string()
          << "\n";
    if (backend_ == TestBackend::Installed) files << "ServerBin " << (dir_ / "serverbin").string() << "\n";
  }

  TestBackend backend_;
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
