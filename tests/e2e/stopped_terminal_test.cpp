// The program on a terminal that has stopped reading: Ctrl+S typed, then
// nothing read from the pty while the screen is drawn again and again, until
// the program is blocked writing. Every signal that ends it still ends it at
// once, and the tty's modes are as before the run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/eventually.h"

namespace marletcal::e2e {
namespace {

using namespace std::chrono_literals;

using test::Eventually;

// The program on a pty of its own: the test holds the master and reads only
// when asked to.
class ProgramOnPty {
 public:
  ProgramOnPty() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // The program starts once the modes before it are read: one that had
    // already set its own would leave those as the "before".
    int go[2];
    if (pipe(go) != 0) throw std::runtime_error("pipe");
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      close(go[1]);
      char byte = 0;
      if (read(go[0], &byte, 1) != 1) _exit(127);
      close(go[0]);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(MARLETCAL_E2E_BINARY, MARLETCAL_E2E_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(go[0]);
    // The slave's modes as the shell left them, read through a slave of our own.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    tcgetattr(slave_, &before_);
    [[maybe_unused]] const ssize_t told = write(go[1], "g", 1);
    close(go[1]);
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(slave_);
    close(master_);
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  pid_t Pid() const { return pid_; }
  void Type(std::string_view bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what is there; true once `text` has been seen since the last call.
  bool Shows(std::string_view text, std::chrono::milliseconds limit) {
    return Eventually(
        [&] {
          char buffer[4096];
          pollfd readable{master_, POLLIN, 0};
          while (poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) break;
            written_.append(buffer, static_cast<std::size_t>(n));
          }
          const std::size_t at = written_.find(text);
          if (at == std::string::npos) return false;
          written_.erase(0, at + text.size());
          return true;
        },
        limit);
  }
  // The program waits in a write to the terminal that the kernel holds.
  bool BlockedWriting() const {
    std::ifstream file("/proc/" + std::to_string(pid_) + "/syscall");
    long number = -1;
    file >> number;
    return number == SYS_write || number == SYS_writev;
  }
  // The exit status (128 + signal for a signal taken), if it ends in time.
  std::optional<int> WaitForEnd(std::chrono::milliseconds limit) {
    int status = 0;
    if (!Eventually([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) return std::nullopt;
    ended_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  bool ModesAsBefore() const {
    termios after{};
    tcgetattr(slave_, &after);
    return after.c_iflag == before_.c_iflag && after.c_oflag == before_.c_oflag &&
           after.c_lflag == before_.c_lflag && after.c_cflag == before_.c_cflag &&
           std::memcmp(after.c_cc, before_.c_cc, sizeof after.c_cc) == 0;
  }
  tcflag_t InputFlags() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now.c_iflag;
  }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int slave_ = -1;
  termios before_{};
  std::string written_;
  bool ended_ = false;
};

TEST(StoppedTerminal, EveryEndingSignalEndsTheProgramAtOnceAndGivesTheModesBack) {
  // SIGQUIT ends it too, with its default action (a core dump where allowed).
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(testing::Message() << "signal " << signal);
    ProgramOnPty program;
    ASSERT_TRUE(program.Shows("1.02", 60s)) << "the first screen";
    EXPECT_EQ(program.InputFlags() & (IXON | IXOFF), 0u) << "flow control on while the program runs";
    program.Type("\x13");  // Ctrl+S
    // Ctrl+L redraws every cell; unread, the frames fill the pty until the
    // program's write blocks.
    ASSERT_TRUE(Eventually(
        [&] {
          if (program.BlockedWriting()) return true;
          program.Type("\x0c");
          return false;
        },
        60s))
        << "never blocked writing";
    ASSERT_EQ(kill(program.Pid(), signal), 0);
    // A handler held in its write waits for good: only a hang reaches this.
    const std::optional<int> status = program.WaitForEnd(60s);
    ASSERT_TRUE(status) << "still running 60 s after the signal";
    EXPECT_EQ(*status, 128 + signal);
    EXPECT_TRUE(program.ModesAsBefore()) << "stty differs after the run";
  }
}

// Ctrl+S is a key like any other: the screen drawn again after it (Ctrl+L)
// arrives.
TEST(StoppedTerminal, CtrlSDoesNotStopTheScreen) {
  ProgramOnPty program;
  ASSERT_TRUE(program.Shows("1.02", 60s));
  program.Type("\x13\x0c");
  EXPECT_TRUE(program.Shows("1.02", 60s));
  ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
  EXPECT_EQ(program.WaitForEnd(60s), 128 + SIGTERM);
}

}  // namespace
}  // namespace marletcal::e2e
