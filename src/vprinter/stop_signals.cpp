/*
 * Blocks SIGINT and SIGTERM, so that their default action cannot end the program, and turns them
 * into reads on a signalfd.
 */
#include "vprinter/stop_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace marletcal {

StopSignals::StopSignals() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, &previousMask_);
  fd_ = UniqueFd(signalfd(-1, &stop, SFD_CLOEXEC | SFD_NONBLOCK));
  if (!fd_.Valid()) error_ = {Message::CannotWatchSignals, "", std::strerror(errno)};
}

StopSignals::~StopSignals() {
  fd_.Reset();
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

void StopSignals::Take() {
  signalfd_siginfo taken{};
  // The descriptor is non-blocking, so the read fails and the loop ends once no signal is pending.
  while (::read(fd_.Get(), &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken)) {
  }
}

}  // namespace marletcal
