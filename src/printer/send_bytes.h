#pragma once

#include <string_view>

#include "printer/device_result.h"
#include "printer/printer_device.h"

namespace marletcal {

// One sending step on the device: the status check, then one write per byte,
// in order. Stops at the first byte that does not go out.
DeviceResult SendBytes(PrinterDevice& device, std::string_view bytes);

}  // namespace marletcal
