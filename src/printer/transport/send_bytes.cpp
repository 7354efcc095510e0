/*
 * Runs one status check and one block write, handing back the check's result unless it is Ok or
 * Reopened.
 */
#include "printer/transport/send_bytes.h"

namespace marletcal {

DeviceResult SendBytes(PrinterDevice& device, std::string_view bytes, std::size_t& taken) {
  const DeviceResult status = device.CheckStatus();
  if (status == DeviceResult::Reopened) {
    taken = 0;
  } else if (status != DeviceResult::Ok) {
    return status;
  }
  return device.WriteBlock(bytes, taken);
}

}  // namespace marletcal
