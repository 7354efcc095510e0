#include "printer/transport/write_session_end.h"

#include "printer/transport/send_bytes.h"

namespace marletcal {
namespace {

// Nobody can be asked at the end of the run: a failed attempt is tried again
// at once, a few times within the deadline (a socket printer that ended the
// connection gets the whole command on a new one).
constexpr int EndAttempts = 3;

}  // namespace

void WriteSessionEnd(PrinterDevice& device, const Bytes& sessionEndCmd) noexcept {
  const PrinterDevice::Clock::time_point deadline = PrinterDevice::Clock::now() + SessionEndDeadline;
  device.EndBy(deadline);
  // Without an open device there is nothing to send and nothing to close.
  if (device.Open() != DeviceResult::Ok) return;
  std::size_t taken = 0;
  for (int attempt = 1;; ++attempt) {
    DeviceResult result = SendBytes(device, sessionEndCmd, taken);
    // Closed only once the device took the whole command.
    if (result == DeviceResult::Ok) result = device.Close();
    if (result == DeviceResult::Ok) return;
    if (attempt == EndAttempts || PrinterDevice::Clock::now() >= deadline) break;
    if (result == DeviceResult::Gone) {
      // What the device held is lost: the command again from its first byte.
      taken = 0;
      if (device.Open() != DeviceResult::Ok) break;
    }
  }
  // Abandoned: the cause stays recorded for the program to tell.
  device.CloseAtOnce();
}

}  // namespace marletcal
