#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marletcal {

// Where the print jobs go, as the build names it (the forms are in
// destination_forms.h).
struct PrinterDestination {
  enum class Kind {
    DeviceNode,  // a device node, file or FIFO
    Socket,      // a raw TCP printer or print server
    CupsQueue,   // a queue of the local scheduler, or its default destination (Queue empty)
    IppPrinter,  // an IPP printer, or a queue on a print server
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

// None for anything that no form takes.
std::optional<PrinterDestination> ParsePrinterDestination(std::string_view text);

}  // namespace marletcal
