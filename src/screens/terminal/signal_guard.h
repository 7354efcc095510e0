#pragma once

#include <termios.h>

#include <string_view>

namespace marletcal {

// While it lives, the terminal is given back whenever the program is ended
// by a signal: SIGTERM, SIGHUP and SIGINT (also in the middle of a print job)
// write the reset sequence, restore the saved tty mode and end the program
// with status 128 + signal; crash signals (SIGQUIT among them) do the same
// and then take their default action. Giving back never blocks: on a
// terminal that has stopped reading, the reset sequence is given up after a
// moment and the tty mode restored all the same. Resizes, and continuing after a stop (SIGSTOP, then
// SIGCONT), wake WakeFd(). Suspending (Ctrl+Z) is switched off, since a
// stopped program would leave the printer halfway through a job.
// Signals that were ignored when the program started stay ignored.
//
// A signal handler receives no context, so what it needs is kept in one
// fixed, process-wide record; only one guard may exist at a time.
class SignalGuard {
 public:
  SignalGuard(int terminalInput, int terminalOutput, const termios& shellMode);
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // The bytes that put the terminal back as the shell had it (attributes,
  // cursor, mouse reporting, keypad, normal screen). Longer sequences are cut.
  void SetResetSequence(std::string_view bytes);

  struct Wakeups {
    bool Resized = false;
    bool Continued = false;
  };
  // Readable after the terminal was resized or the program continued.
  int WakeFd() const;
  // Drains the wake-up pipe: what arrived since the last call.
  Wakeups TakeWakeups();

  // The terminal went away: give back what can be given and end as on SIGHUP.
  [[noreturn]] void EndAfterHangup();
};

}  // namespace marletcal
