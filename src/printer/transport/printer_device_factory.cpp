/*
 * Picks the device class by the destination's kind and hands the new device to the caller, who
 * owns it.
 */
#include "printer/transport/printer_device_factory.h"

#include "printer/transport/linux_printer_device.h"
#include "printer/transport/socket_printer_device.h"

namespace marletcal {

std::unique_ptr<PrinterDevice> MakeDirectPrinterDevice(const PrinterDestination& destination,
                                                       std::chrono::milliseconds noProgressTimeOut) {
  switch (destination.Where) {
    case PrinterDestination::Kind::DeviceNode:
      return std::make_unique<LinuxPrinterDevice>(destination.Path, noProgressTimeOut);
    case PrinterDestination::Kind::Socket:
      return std::make_unique<SocketPrinterDevice>(destination.Host, destination.Port, noProgressTimeOut);
    // Null here is no failure but a kind without a direct device, so the caller must test for it.
    case PrinterDestination::Kind::CupsQueue:
    case PrinterDestination::Kind::IppPrinter:
      return nullptr;
  }
  // Reached only by a value outside the enumeration.
  return nullptr;
}

}  // namespace marletcal
