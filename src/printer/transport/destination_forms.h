#pragma once

// Every printer destination form the build takes, each declared here once:
// its prefix, its parser, whether it prints through libcups, the device it
// makes, and its lines in the configure step's refusal and the manual page.
// The configure step runs a small program built from this table, and main
// picks its form from it at compile time; a new form is one struct here (and
// its device).

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "printer/transport/cups_printer_device.h"
#include "printer/transport/linux_printer_device.h"
#include "printer/transport/printer_destination.h"
#include "printer/transport/printer_device.h"
#include "printer/transport/socket_printer_device.h"

namespace marletcal {

// One form as the tables outside the program read it.
struct DestinationForm {
  std::string_view Prefix = {};
  bool WholeText = false;  // the text is the prefix alone
  // Printed through libcups: only a build for such a form links it.
  bool ThroughCups = false;
  // The whole text, prefix included, into the fields of the form.
  bool (*Parse)(std::string_view text, PrinterDestination& into) = nullptr;
  // The form and what it means, as the configure step lists them, the
  // meaning in lines (\n) that fit beside the forms; an empty Syntax is told
  // in the lines of the form before.
  std::string_view Syntax = {};
  std::string_view Meaning = {};
  // roff: the form's entry in the manual page's list of destinations, and the
  // FILES entries of a build for it (@DESTINATION@ stands for the build's
  // destination); "" for none.
  std::string_view ManPageEntry = {};
  std::string_view ManPageFiles = {};
};

// The pieces of syntax the forms share.
namespace destination_syntax {
bool IsQueueName(std::string_view name);
// HOST[:PORT], HOST a name, an IPv4 address or a bracketed IPv6 address.
bool ParseHostPort(std::string_view text, std::uint16_t defaultPort, PrinterDestination& into);
// /SEGMENT[/SEGMENT...] of the queue-name characters or ~, none . or ..
bool IsResource(std::string_view path);
bool ParseIpp(std::string_view text, bool encrypted, PrinterDestination& into);
}  // namespace destination_syntax

struct DeviceNodeForm {
  static bool Parse(std::string_view text, PrinterDestination& into) {
    // A quote, backslash or line break would have to be escaped wherever the
    // path is written out (the program, its manual page, the package's
    // rules): no device needs one.
    if (text.size() < 2 || text.front() != '/' ||
        text.find_first_of(std::string_view("\0\"\\\n\r\t", 6)) != std::string_view::npos)
      return false;
    into.Where = PrinterDestination::Kind::DeviceNode;
    into.Path = std::string(text);
    return true;
  }
  static constexpr DestinationForm Row{
      .Prefix = "/",
      .Parse = &Parse,
      .Syntax = "/absolute/path",
      .Meaning = "a device node, file or FIFO (/dev/lp0,\n/dev/usb/lp0), no quote or backslash",
      .ManPageEntry = ".TP\n.I /absolute/path\na device node, file or FIFO\n.RI ( /dev/lp0 ,\n.IR /dev/usb/lp0 );\n",
      .ManPageFiles = ".TP\n.I @DESTINATION@\nthe printer device of this build, opened for writing while a pattern "
                      "prints;\nthe program reads no file of its own and writes nothing else.\n",
  };
  static std::unique_ptr<PrinterDevice> MakeDevice(const PrinterDestination& d, std::chrono::milliseconds timeOut) {
    return std::make_unique<LinuxPrinterDevice>(d.Path, timeOut);
  }
};

struct SocketForm {
  static bool Parse(std::string_view text, PrinterDestination& into) {
    std::string_view rest = text.substr(Row.Prefix.size());
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    into.Where = PrinterDestination::Kind::Socket;
    return destination_syntax::ParseHostPort(rest, AppSocketPort, into);
  }
  static constexpr DestinationForm Row{
      .Prefix = "socket://",
      .Parse = &Parse,
      .Syntax = "socket://HOST[:PORT]",
      .Meaning = "a raw TCP printer or print server\n(port 9100 unless given)",
      .ManPageEntry = ".TP\n\\fBsocket://\\fIHOST\\fR[\\fB:\\fIPORT\\fR]\na raw TCP printer or print server "
                      "(AppSocket, port 9100 unless given);\n.I HOST\nis a name, an IPv4 address or a bracketed "
                      "IPv6 address;\n",
  };
  static std::unique_ptr<PrinterDevice> MakeDevice(const PrinterDestination& d, std::chrono::milliseconds timeOut) {
    return std::make_unique<SocketPrinterDevice>(d.Host, d.Port, timeOut);
  }
};

// The forms that libcups prints: one device for them all.
struct PrintedByCups {
  static std::unique_ptr<PrinterDevice> MakeDevice(const PrinterDestination& d, std::chrono::milliseconds timeOut) {
    return std::make_unique<CupsPrinterDevice>(d, timeOut);
  }
};

inline constexpr std::string_view CupsClientFiles =
    ".TP\n.I /etc/cups/client.conf\n.TQ\n.I ~/.cups/client.conf\nthe client configuration of libcups: which "
    "scheduler to ask.\n.PP\nThe program reads no file of its own and writes nothing to disk.\n";

struct CupsQueueForm : PrintedByCups {
  static bool Parse(std::string_view text, PrinterDestination& into) {
    into.Where = PrinterDestination::Kind::CupsQueue;
    into.Queue = std::string(text.substr(Row.Prefix.size()));
    return destination_syntax::IsQueueName(into.Queue);
  }
  static constexpr DestinationForm Row{
      .Prefix = "cups:",
      .ThroughCups = true,
      .Parse = &Parse,
      .Syntax = "cups:QUEUE",
      .Meaning = "a queue of the local CUPS scheduler\n(lpstat -v lists them)",
      .ManPageEntry = ".TP\n.BI cups: QUEUE\na queue of the local CUPS scheduler, by the name\n.B lpstat \\-v\nshows;\n",
      .ManPageFiles = CupsClientFiles,
  };
};

struct CupsDefaultForm : PrintedByCups {
  static bool Parse(std::string_view, PrinterDestination& into) {
    into.Where = PrinterDestination::Kind::CupsQueue;
    return true;
  }
  static constexpr DestinationForm Row{
      .Prefix = "cups:",
      .WholeText = true,
      .ThroughCups = true,
      .Parse = &Parse,
      .Syntax = "cups:",
      .Meaning = "the CUPS default destination (lpoptions -d)",
      .ManPageEntry = ".TP\n.B cups:\nthe user's default CUPS queue, chosen each time the program runs:\n"
                      ".B lpoptions \\-d\n.I QUEUE\nsets it for good,\n.BI PRINTER= QUEUE\n.B marletcal\n"
                      "for one run (see\n.BR ENVIRONMENT );\nwithout either, the scheduler's default;\n",
      .ManPageFiles = ".TP\n.I /etc/cups/client.conf\n.TQ\n.I ~/.cups/client.conf\nthe client configuration of "
                      "libcups: which scheduler to ask.\n.TP\n.I /etc/cups/lpoptions\n.TQ\n.I ~/.cups/lpoptions\n"
                      "the default queue, as\n.B lpoptions \\-d\nsets it.\n.PP\nThe program reads no file of its "
                      "own and writes nothing to disk.\n",
  };
};

struct IppForm : PrintedByCups {
  static bool Parse(std::string_view text, PrinterDestination& into) {
    return destination_syntax::ParseIpp(text.substr(Row.Prefix.size()), false, into);
  }
  static constexpr DestinationForm Row{
      .Prefix = "ipp://",
      .ThroughCups = true,
      .Parse = &Parse,
      .Syntax = "ipp://HOST[:PORT]/RESOURCE",
      .Meaning = "an IPP printer (ipp://HOST/ipp/print)\nor a queue on a print server\n"
                 "(ipp://HOST/printers/QUEUE); ipps:// encrypted",
      .ManPageEntry = ".TP\n\\fBipp://\\fIHOST\\fR[\\fB:\\fIPORT\\fR]\\fB/\\fIRESOURCE\\fR, \\fBipps://\\fR...\n"
                      "an IPP printer at its own address (most take jobs at\n.BR /ipp/print ),\nor a queue or class "
                      "on a print server\n.RB ( /printers/ \\fIQUEUE\\fR,\n.BR /classes/ \\fICLASS\\fR).\n",
      .ManPageFiles = CupsClientFiles,
  };
};

struct IppsForm : PrintedByCups {
  static bool Parse(std::string_view text, PrinterDestination& into) {
    return destination_syntax::ParseIpp(text.substr(Row.Prefix.size()), true, into);
  }
  // Told with ipp://.
  static constexpr DestinationForm Row{
      .Prefix = "ipps://",
      .ThroughCups = true,
      .Parse = &Parse,
      .ManPageFiles = CupsClientFiles,
  };
};

using DestinationFormTypes = std::tuple<DeviceNodeForm, SocketForm, CupsQueueForm, CupsDefaultForm, IppForm, IppsForm>;

inline constexpr auto DestinationForms = std::apply(
    [](auto... form) { return std::array<DestinationForm, sizeof...(form)>{decltype(form)::Row...}; },
    DestinationFormTypes{});

constexpr bool FormTakes(const DestinationForm& form, std::string_view text) {
  return text.starts_with(form.Prefix) && (form.WholeText ? text.size() == form.Prefix.size()
                                                          : text.size() > form.Prefix.size());
}

// The index of the one form whose prefix the text has; the number of forms
// for none.
constexpr std::size_t DestinationFormIndex(std::string_view text) {
  for (std::size_t i = 0; i < DestinationForms.size(); ++i)
    if (FormTakes(DestinationForms[i], text)) return i;
  return DestinationForms.size();
}

// A text is taken by one form at most, so that a build's form is known from
// its prefix alone.
constexpr bool FormsClash(const DestinationForm& a, const DestinationForm& b) {
  if (a.WholeText && b.WholeText) return a.Prefix == b.Prefix;
  if (a.WholeText) return FormTakes(b, a.Prefix);
  if (b.WholeText) return FormTakes(a, b.Prefix);
  return a.Prefix.starts_with(b.Prefix) || b.Prefix.starts_with(a.Prefix);
}

consteval bool PrefixesApart() {
  for (std::size_t i = 0; i < DestinationForms.size(); ++i)
    for (std::size_t j = i + 1; j < DestinationForms.size(); ++j)
      if (FormsClash(DestinationForms[i], DestinationForms[j])) return false;
  return true;
}
static_assert(PrefixesApart());

// A form says it prints through libcups exactly when it makes the CUPS device.
static_assert(std::apply([](auto... form) {
  return ((decltype(form)::Row.ThroughCups == std::is_base_of_v<PrintedByCups, decltype(form)>) && ...);
}, DestinationFormTypes{}));

// The form of a destination fixed at build time, as a type: only its device
// is compiled into the program (and so only a CUPS build links libcups).
template <std::size_t Index>
using DestinationFormAt = std::tuple_element_t<Index, DestinationFormTypes>;

}  // namespace marletcal
