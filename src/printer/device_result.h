#pragma once

namespace marletcal {

// Outcome of one device operation. Gone means the device is no longer open
// (it went away, or could not be opened): the next attempt must open it again.
enum class DeviceResult {
  Ok,
  Failed,
  Gone,
};

}  // namespace marletcal
