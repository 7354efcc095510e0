#include "printer/transport/write_session_end.h"

#include "printer/transport/send_bytes.h"

namespace marletcal {

void WriteSessionEnd(PrinterDevice& device, const Bytes& sessionEndCmd) noexcept {
  device.EndBy(PrinterDevice::Clock::now() + SessionEndDeadline);
  // Without an open device there is nothing to send and nothing to close.
  if (device.Open() != DeviceResult::Ok) return;
  std::size_t taken = 0;
  (void)SendBytes(device, sessionEndCmd, taken);
  if (device.Close() != DeviceResult::Ok) device.CloseAtOnce();
}

}  // namespace marletcal
