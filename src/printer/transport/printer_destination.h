#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marletcal {

// Where the print jobs go, as the build names it.
struct PrinterDestination {
  enum class Kind {
    DeviceNode,  // /absolute/path: a device node, file or FIFO
    Socket,      // socket://HOST[:PORT]: a raw TCP printer or print server
    CupsQueue,   // cups:QUEUE, or cups: for the default destination (Queue empty)
    IppPrinter,  // ipp://HOST[:PORT]/RESOURCE, ipps://...: an IPP printer, or a queue on a print server
  };
  Kind Where = Kind::DeviceNode;
  std::string Path;     // DeviceNode
  std::string Host;     // Socket, IppPrinter (an IPv6 address without its brackets)
  std::uint16_t Port = 0;
  std::string Queue;    // CupsQueue
  std::string Resource;    // IppPrinter: /ipp/print, /printers/QUEUE, ...
  bool Encrypted = false;  // ipps://
  std::string Text;     // as the build wrote it
};

inline constexpr std::uint16_t AppSocketPort = 9100;
inline constexpr std::uint16_t IppPort = 631;

// None for anything that is not one of the forms above.
std::optional<PrinterDestination> ParsePrinterDestination(std::string_view text);

}  // namespace marletcal
