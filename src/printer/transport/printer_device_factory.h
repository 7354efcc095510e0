#pragma once

#include <chrono>
#include <memory>

#include "printer/transport/printer_destination.h"
#include "printer/transport/printer_device.h"

namespace marletcal {

// The device class of a destination that the program writes to itself (a
// device node or a socket), made once at start; nullptr for a CUPS queue,
// whose class only a CUPS build links (see CupsPrinterDevice).
std::unique_ptr<PrinterDevice> MakeDirectPrinterDevice(const PrinterDestination& destination,
                                                       std::chrono::milliseconds noProgressTimeOut);

}  // namespace marletcal
