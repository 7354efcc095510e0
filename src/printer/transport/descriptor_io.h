#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

#include "printer/transport/printer_failure.h"

namespace marletcal {

// What the devices on a descriptor share: bounded waits, writes and reads
// that go on after a signal, and the system's words for a failure.

using DescriptorClock = std::chrono::steady_clock;

// poll's time-out for what remains of a wait, in whole milliseconds rounded
// up, within poll's range.
int PollTimeOut(DescriptorClock::duration remaining);

// Waits until fd reports one of the events (errors and hang-ups always
// count) or the deadline passes, poll at most `slice` at a time. The events
// seen; 0 at the deadline or after the slice; -1 (errno set) on a failed poll.
int PollUntil(int fd, short events, DescriptorClock::time_point deadline,
              DescriptorClock::duration slice = std::chrono::hours(1));

// One write of as much of bytes as the descriptor takes, repeated after a
// signal; write's result otherwise.
ssize_t WriteSome(int fd, std::string_view bytes);

// Reads and drops whatever is waiting on a non-blocking descriptor.
enum class ReadSide {
  Open,   // nothing more waiting
  Ended,  // the far end sends nothing more
  Failed, // the read failed (errno set)
};
ReadSide DrainReadable(int fd);

// The detail a failure's cause gets from an errno: the system's words for a
// WriteError, nothing for the others (and nothing for 0, which would read
// "Success").
std::string SystemWords(FailureCause cause, int error);

}  // namespace marletcal
