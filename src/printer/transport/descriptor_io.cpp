/*
 * Wraps poll, write and recv so that a signal is not taken for a failure: each call cut short by
 * EINTR is made again. Waits are kept by an absolute deadline, so a repeated poll waits for what
 * is left and does not start its time over.
 */
#include "printer/transport/descriptor_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace marletcal {

int PollTimeOut(DescriptorClock::duration remaining) {
  // Rounding down would turn the last 0.4 ms into a time-out of 0, and a caller that loops would
  // spin until its deadline. The lower bound matters as well: poll takes a negative time-out as no
  // limit at all.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60000));
}

int PollUntil(int fd, short events, DescriptorClock::time_point deadline, DescriptorClock::duration slice) {
  for (;;) {
    const DescriptorClock::time_point now = DescriptorClock::now();
    if (now >= deadline) return 0;
    pollfd wanted{fd, events, 0};
    const int ready = ::poll(&wanted, 1, PollTimeOut(std::min<DescriptorClock::duration>(deadline - now, slice)));
    if (ready > 0) return wanted.revents;
    if (ready == 0) return 0;
    // After a signal the loop reads the clock again before it polls.
    if (errno != EINTR) return -1;
  }
}

ssize_t WriteSome(int fd, std::string_view bytes) {
  for (;;) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written >= 0 || errno != EINTR) return written;
  }
}

ReadSide DrainReadable(int fd) {
  char buffer[512];
  for (;;) {
    // MSG_DONTWAIT keeps this read from blocking whatever the mode of the descriptor; the bytes
    // are overwritten by the next round.
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0) return ReadSide::Ended;
    if (errno == EINTR) continue;
    // EAGAIN only says that the queue is empty now, so the connection still counts as open.
    return errno == EAGAIN || errno == EWOULDBLOCK ? ReadSide::Open : ReadSide::Failed;
  }
}

std::string SystemWords(FailureCause cause, int error) {
  return cause == FailureCause::WriteError && error != 0 ? std::strerror(error) : std::string();
}

}  // namespace marletcal
