#include "printer/write_session_end.h"

#include "printer/send_bytes.h"

namespace marletcal {

void WriteSessionEnd(PrinterDevice& device, const Bytes& sessionEndCmd) noexcept {
  // Without an open device there is nothing to send and nothing to close.
  if (device.Open() != DeviceResult::Ok) return;
  (void)SendBytes(device, sessionEndCmd);
  if (device.Close() != DeviceResult::Ok) device.CloseAtOnce();
}

}  // namespace marletcal
