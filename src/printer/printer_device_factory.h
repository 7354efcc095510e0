#pragma once

#include <chrono>
#include <memory>

#include "printer/printer_destination.h"
#include "printer/printer_device.h"

namespace marletcal {

// The device class of the destination, made once at start.
std::unique_ptr<PrinterDevice> MakePrinterDevice(const PrinterDestination& destination,
                                                 std::chrono::milliseconds noProgressTimeOut);

}  // namespace marletcal
