/*
 * Checks the device once, then writes byte by byte and hands back the first result other than Ok;
 * an empty block still reports the device's status.
 */
#include "printer/send_bytes.h"

#include <cstdint>

namespace marletcal {

DeviceResult SendBytes(PrinterDevice& device, std::string_view bytes) {
  if (const DeviceResult status = device.CheckStatus(); status != DeviceResult::Ok) return status;
  for (const char byte : bytes) {
    const DeviceResult written = device.WriteByte(static_cast<std::uint8_t>(byte));
    if (written != DeviceResult::Ok) return written;
  }
  return DeviceResult::Ok;
}

}  // namespace marletcal
