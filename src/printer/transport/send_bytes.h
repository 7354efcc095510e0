#pragma once

#include <cstddef>
#include <string_view>

#include "printer/transport/device_result.h"
#include "printer/transport/printer_device.h"

namespace marletcal {

// One attempt of a sending step on the device: the status check, then the
// device's writes, in order, from bytes[taken]. Counts in `taken` every byte
// the device took, and stops at the first one it did not. A status check that
// reopened the device starts the step again from its first byte.
DeviceResult SendBytes(PrinterDevice& device, std::string_view bytes, std::size_t& taken);

}  // namespace marletcal
