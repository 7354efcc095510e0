#include "printer/transport/send_bytes.h"

#include <cstdint>

namespace marletcal {

DeviceResult SendBytes(PrinterDevice& device, std::string_view bytes, std::size_t& taken) {
  const DeviceResult status = device.CheckStatus();
  if (status == DeviceResult::Reopened) {
    taken = 0;
  } else if (status != DeviceResult::Ok) {
    return status;
  }
  for (; taken < bytes.size(); ++taken) {
    const DeviceResult written = device.WriteByte(static_cast<std::uint8_t>(bytes[taken]));
    if (written != DeviceResult::Ok) return written;
  }
  return DeviceResult::Ok;
}

}  // namespace marletcal
