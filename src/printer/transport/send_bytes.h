#pragma once

#include <cstddef>
#include <string_view>

#include "printer/transport/device_result.h"
#include "printer/transport/printer_device.h"

namespace marletcal {

// One attempt of a sending step on the device: the status check, then the
// bytes from bytes[taken] in one block. Counts in `taken` every byte
// the device took, and stops at the first one it did not. A status check that
// reopened the device starts the step again from its first byte.
DeviceResult SendBytes(PrinterDevice& device, std::string_view bytes, std::size_t& taken);

}  // namespace marletcal
