#pragma once

namespace marletcal {

// Outcome of one device operation.
// Failed: the device is still open and keeps what it took; a repeated step
// goes on from the first byte it did not take.
// Gone: the device is no longer open (it went away, or could not be opened)
// and has lost what it held: the next attempt opens it again and sends the
// step from its first byte.
// Reopened: the status check found another device at the destination and
// opened that one; a step already begun starts again from its first byte.
enum class DeviceResult {
  Ok,
  Failed,
  Gone,
  Reopened,
};

}  // namespace marletcal
