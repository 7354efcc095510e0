#include "screens/terminal/signal_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace marletcal {
namespace {

constexpr std::array EndingSignals = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array CrashSignals = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// All that the handlers read; written only while the handlers are blocked
// (construction) or before the reset sequence is marked complete.
struct HandlerRecord {
  volatile std::sig_atomic_t Active = 0;
  int TerminalInput = -1;
  int TerminalOutput = -1;
  termios ShellMode{};
  std::array<char, 512> Reset{};
  volatile std::sig_atomic_t ResetLength = 0;
  int WakeRead = -1;
  int WakeWrite = -1;
  struct sigaction Previous[NSIG]{};  // indexed by signal number
  // Marks the signals whose Previous entry is valid; the destructor restores these and leaves the
  // others alone.
  bool Installed[NSIG]{};
};

HandlerRecord Record;

// How long the reset sequence may take to reach a terminal that has stopped
// reading: after that the program ends without it.
constexpr long ResetBudgetMs = 300;

long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

// Writes the reset sequence without ever blocking on a terminal that reads
// nothing: output stopped by XOFF is restarted first, the descriptor is made
// non-blocking for the writes (and put back, since the shell shares it), and
// what has not gone out within the budget is given up. Only async-signal-safe
// calls: it runs in the handlers.
void WriteResetBounded() {
  const int fd = Record.TerminalOutput;
  tcflow(fd, TCOON);
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const long deadline = MonotonicMs() + ResetBudgetMs;
  std::size_t done = 0;
  const auto length = static_cast<std::size_t>(Record.ResetLength);
  while (done < length) {
    const ssize_t n = write(fd, Record.Reset.data() + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) break;  // the terminal is gone
    const long left = deadline - MonotonicMs();
    if (left <= 0) break;
    pollfd writable{fd, POLLOUT, 0};
    if (poll(&writable, 1, static_cast<int>(left)) < 0 && errno != EINTR) break;
  }
  if (flags >= 0 && (flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, flags);
}

void GiveTerminalBack() {
  const int saved = errno;
  WriteResetBounded();
  // At once, not after the output has drained: a stopped reader never drains it.
  tcsetattr(Record.TerminalInput, TCSANOW, &Record.ShellMode);
  errno = saved;
}

extern "C" void OnEndingSignal(int signal) {
  if (Record.Active) GiveTerminalBack();
  // _exit runs no destructors or atexit handlers, which must not run from a signal handler.
  // SIGTERM (15) gives status 143.
  _exit(128 + signal);
}

extern "C" void OnCrashSignal(int signal) {
  if (Record.Active) GiveTerminalBack();
  raise(signal);
}

constexpr char ResizedByte = 'r';
constexpr char ContinuedByte = 'c';

extern "C" void OnWake(int signal) {
  const int saved = errno;
  const char byte = signal == SIGCONT ? ContinuedByte : ResizedByte;
  [[maybe_unused]] const ssize_t n = write(Record.WakeWrite, &byte, 1);  // a full pipe already says it
  errno = saved;
}

enum class Kind { Ending, Crash, Wake };

void Install(int signal, Kind kind) {
  struct sigaction previous {};
  sigaction(signal, nullptr, &previous);
  // An ignored signal is left without an Installed mark, so the destructor passes over it too. The
  // wake signals are taken even if they were ignored, because WakeFd depends on them.
  if (previous.sa_handler == SIG_IGN && kind != Kind::Wake) return;  // e.g. SIGHUP under nohup
  struct sigaction action {};
  if (kind == Kind::Crash) {
    // Not blocked in its own handler and reset to the default, so that the
    // raise there takes the default action at once.
    action.sa_handler = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  } else {
    action.sa_handler = kind == Kind::Ending ? OnEndingSignal : OnWake;
    // Blocks other signals while the handler runs, so that a second ending signal cannot cut into
    // a half-written reset sequence.
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
  }
  sigaction(signal, &action, &Record.Previous[signal]);
  Record.Installed[signal] = true;
}

void Ignore(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, &Record.Previous[signal]);
  Record.Installed[signal] = true;
}

}  // namespace

SignalGuard::SignalGuard(int terminalInput, int terminalOutput, const termios& shellMode) {
  if (Record.Active) throw std::logic_error("only one terminal can be taken over at a time");
  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create the wake-up pipe");
  Record.WakeRead = pipeFds[0];
  Record.WakeWrite = pipeFds[1];
  Record.TerminalInput = terminalInput;
  Record.TerminalOutput = terminalOutput;
  Record.ShellMode = shellMode;
  // Until SetResetSequence is called, an ending signal restores just the tty mode and writes no
  // bytes.
  Record.ResetLength = 0;
  Record.Active = 1;
  for (const int signal : EndingSignals) Install(signal, Kind::Ending);
  for (const int signal : CrashSignals) Install(signal, Kind::Crash);
  Install(SIGWINCH, Kind::Wake);
  Install(SIGCONT, Kind::Wake);
  Ignore(SIGTSTP);
}

SignalGuard::~SignalGuard() {
  // The handlers go first: OnWake writes to WakeWrite, which must stay open for as long as it can
  // still be called.
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!Record.Installed[signal]) continue;
    sigaction(signal, &Record.Previous[signal], nullptr);
    Record.Installed[signal] = false;
  }
  Record.Active = 0;
  Record.ResetLength = 0;
  close(Record.WakeRead);
  close(Record.WakeWrite);
  Record.WakeRead = Record.WakeWrite = -1;
}

void SignalGuard::SetResetSequence(std::string_view bytes) {
  // The length is zeroed before the copy and set after it, since a handler may run in between and
  // would otherwise send a mix of old and new bytes.
  Record.ResetLength = 0;
  const std::size_t length = bytes.size() < Record.Reset.size() ? bytes.size() : Record.Reset.size();
  std::memcpy(Record.Reset.data(), bytes.data(), length);
  Record.ResetLength = static_cast<std::sig_atomic_t>(length);
}

int SignalGuard::WakeFd() const { return Record.WakeRead; }

SignalGuard::Wakeups SignalGuard::TakeWakeups() {
  Wakeups wakeups;
  char buffer[64];
  ssize_t n = 0;
  // The pipe is non-blocking, so read fails once it is empty and the loop ends instead of waiting.
  // Several resizes since the last call merge into one flag.
  while ((n = read(Record.WakeRead, buffer, sizeof buffer)) > 0)
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == ContinuedByte) wakeups.Continued = true;
      if (buffer[i] == ResizedByte) wakeups.Resized = true;
    }
  return wakeups;
}

void SignalGuard::EndAfterHangup() {
  GiveTerminalBack();
  _exit(128 + SIGHUP);
}

}  // namespace marletcal
