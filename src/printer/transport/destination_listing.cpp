/*
 * Builds the texts that the configure step and the manual page show about printer destinations.
 * They are put together from the DestinationForms table, in the table's order, so a new form
 * appears in them without a change here. The refusal adds advice for device URIs copied from CUPS,
 * and the FILES section depends on the form that takes the value.
 */
#include "printer/transport/destination_listing.h"

#include <algorithm>

#include "printer/transport/destination_forms.h"

namespace marletcal {
namespace {

// `head` padded to `column`, then the lines of `text`, each after the first
// indented to `column`.
std::string BesideHead(std::string_view head, std::size_t column, std::string_view text) {
  std::string out(head);
  // At least two spaces part the head from the text. With the longest syntax, 26 characters, the
  // column is 30, so "  cups:" is padded from 7 to 30.
  out.resize(std::max(out.size() + 2, column), ' ');
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find('\n', at);
    // On the last line end is npos; substr cuts the oversized count to what is left, and the
    // function returns before end + 1 is used.
    out += text.substr(at, end - at);
    out += '\n';
    if (end == std::string_view::npos) return out;
    out += std::string(column, ' ');
    at = end + 1;
  }
}

// The device URIs of CUPS queues, as lpstat -v shows them: the queue is what
// works, or the device node behind a parallel port.
std::string Instead(std::string_view value) {
  constexpr std::string_view parallel = "parallel:";
  // This runs before the prefix is checked, and substr throws for a start past the end, so the
  // start is held to the size of a short value such as "usb:".
  const std::string_view device = value.substr(std::min(value.size(), parallel.size()));
  // Only a path that DeviceNodeForm would take is suggested: it refuses quotes and backslashes.
  // "parallel:/dev/lp0" gives the advice to write /dev/lp0.
  if (value.starts_with(parallel) && device.starts_with("/dev/") && device.find_first_of("\"\\") == std::string_view::npos)
    return "  This is the device of a CUPS queue:\n  write " + std::string(device) +
           ", or cups:QUEUE for the queue.\n";
  for (std::string_view scheme : {"usb://", "lpd://", "dnssd://", "smb://"})
    if (value.starts_with(scheme))
      return "  This is the device of a CUPS queue:\n  write cups:QUEUE with that queue's name.\n";
  return "";
}

}  // namespace

std::string DestinationRefusal(std::string_view value) {
  std::string out = "MARLETCAL_PRINTER_DEVICE is '" + std::string(value) + "', but it must be one of:\n";
  std::size_t syntaxWidth = 0;
  for (const DestinationForm& form : DestinationForms) syntaxWidth = std::max(syntaxWidth, form.Syntax.size());
  for (const DestinationForm& form : DestinationForms)
    if (!form.Syntax.empty()) out += BesideHead("  " + std::string(form.Syntax), 2 + syntaxWidth + 2, form.Meaning);
  out +=
      "  HOST is a name, an IPv4 address or a bracketed IPv6 address;\n"
      "  QUEUE letters, digits and . _ - @ +;\n"
      "  RESOURCE /-separated parts of those characters and ~, none of them . or ..\n";
  // Adds nothing unless the value looks like the device URI of a queue.
  out += Instead(value);
  out +=
      "  For what lpstat -v shows as a printer's device:\n"
      "    usb://... lpd://... dnssd://... smb://...\n"
      "        cups:QUEUE, QUEUE the name after \"device for\"\n"
      "    parallel:/dev/lpN\n"
      "        /dev/lpN\n";
  return out;
}

std::string ManPageDestinationForms() {
  std::string out;
  for (const DestinationForm& form : DestinationForms) out += form.ManPageEntry;
  return out;
}

std::string ManPageFiles(std::string_view value) {
  const std::size_t index = DestinationFormIndex(value);
  // An index equal to the table's size means that no form takes the value; it must be tested
  // before the table is read.
  if (index == DestinationForms.size() || DestinationForms[index].ManPageFiles.empty()) return "";
  std::string files(DestinationForms[index].ManPageFiles);
  constexpr std::string_view placeholder = "@DESTINATION@";
  // The first placeholder is replaced, and the value is escaped on the way in: /dev/my-lp goes in
  // as /dev/my\-lp.
  if (const std::size_t at = files.find(placeholder); at != std::string::npos)
    files.replace(at, placeholder.size(), RoffText(value));
  return ".SH FILES\n" + files;
}

std::string RoffText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // A bare backslash would start a roff escape, while \e prints one. A bare hyphen may be set as
    // a typographic hyphen; \- gives the minus sign that can be copied into a shell.
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  return out;
}

}  // namespace marletcal
