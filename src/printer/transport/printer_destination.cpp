/*
 * Turns a destination's text into its fields by looking up the form that takes it and letting that
 * form's parser fill a fresh result. The syntax helpers accept only listed characters, and the
 * parsing ones write into the result as they go. A refused parse can leave it half filled, so the
 * entry point then drops it and returns none.
 */
#include "printer/transport/printer_destination.h"

#include <algorithm>
#include <charconv>

#include "printer/transport/destination_forms.h"

namespace marletcal {
namespace destination_syntax {
namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

bool IsQueueChar(char c) { return IsNameChar(c) || c == '@' || c == '+'; }

bool IsIpv6(std::string_view address) {
  return !address.empty() && std::all_of(address.begin(), address.end(), [](char c) {
    return c == ':' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }) && address.find(':') != std::string_view::npos;
}

}  // namespace

bool IsQueueName(std::string_view name) {
  return !name.empty() && name.size() <= 127 && std::all_of(name.begin(), name.end(), IsQueueChar);
}

bool ParseHostPort(std::string_view text, std::uint16_t defaultPort, PrinterDestination& into) {
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || !IsIpv6(text.substr(1, close - 1))) return false;
    into.Host = std::string(text.substr(1, close - 1));
    rest = text.substr(close + 1);
  } else {
    const std::size_t colon = text.find(':');
    // Without a colon the count is npos, and the host is the whole text.
    const std::string_view host = text.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsNameChar)) return false;
    into.Host = std::string(host);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (rest.empty()) {
    into.Port = defaultPort;
    return true;
  }
  // The colon is still in front, so two to six characters mean one to five digits.
  if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return false;
  unsigned port = 0;
  // The end check refuses "631x". The range check must precede the cast, which would turn 65537
  // into 1.
  const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), port);
  if (error != std::errc() || end != rest.data() + rest.size() || port == 0 || port > 65535) return false;
  into.Port = static_cast<std::uint16_t>(port);
  return true;
}

bool IsResource(std::string_view path) {
  if (path.size() < 2 || path.size() > 1023 || path.front() != '/') return false;
  // The bound includes the size itself, so that a trailing slash is refused: in "/a/" the last
  // round starts at 3 and finds an empty segment.
  for (std::size_t at = 1; at <= path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(at, end - at);
    if (segment.empty() || segment == "." || segment == ".." ||
        !std::all_of(segment.begin(), segment.end(), [](char c) { return IsQueueChar(c) || c == '~'; }))
      return false;
    at = end + 1;
  }
  return true;
}

// HOST[:PORT]/RESOURCE: any resource, an IPP printer's own (/ipp/print) or a
// server's queue or class (/printers/QUEUE, /classes/CLASS).
bool ParseIpp(std::string_view rest, bool encrypted, PrinterDestination& into) {
  into.Where = PrinterDestination::Kind::IppPrinter;
  into.Encrypted = encrypted;
  // The first slash ends the host part and stays with the resource, which must begin with it.
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos || !ParseHostPort(rest.substr(0, slash), IppPort, into)) return false;
  if (!IsResource(rest.substr(slash))) return false;
  into.Resource = std::string(rest.substr(slash));
  return true;
}

}  // namespace destination_syntax

std::optional<PrinterDestination> ParsePrinterDestination(std::string_view text) {
  const std::size_t index = DestinationFormIndex(text);
  if (index == DestinationForms.size()) return std::nullopt;
  PrinterDestination d;
  d.Text = std::string(text);
  if (!DestinationForms[index].Parse(text, d)) return std::nullopt;
  return d;
}

}  // namespace marletcal
