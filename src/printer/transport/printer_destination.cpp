#include "printer/transport/printer_destination.h"

#include <algorithm>
#include <charconv>

namespace marletcal {
namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

// A CUPS queue name, in the characters the configure step accepts too.
bool IsQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127) return false;
  return std::all_of(name.begin(), name.end(), [](char c) { return IsNameChar(c) || c == '@' || c == '+'; });
}

bool IsIpv6(std::string_view address) {
  return !address.empty() && std::all_of(address.begin(), address.end(), [](char c) {
    return c == ':' || c == '.' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  }) && address.find(':') != std::string_view::npos;
}

// HOST[:PORT], HOST a name, an IPv4 address or a bracketed IPv6 address.
bool ParseHostPort(std::string_view text, std::uint16_t defaultPort, PrinterDestination& into) {
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || !IsIpv6(text.substr(1, close - 1))) return false;
    into.Host = std::string(text.substr(1, close - 1));
    rest = text.substr(close + 1);
  } else {
    const std::size_t colon = text.find(':');
    const std::string_view host = text.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), IsNameChar)) return false;
    into.Host = std::string(host);
    rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon);
  }
  if (rest.empty()) {
    into.Port = defaultPort;
    return true;
  }
  if (rest.front() != ':' || rest.size() < 2 || rest.size() > 6) return false;
  unsigned port = 0;
  const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), port);
  if (error != std::errc() || end != rest.data() + rest.size() || port == 0 || port > 65535) return false;
  into.Port = static_cast<std::uint16_t>(port);
  return true;
}

// An IPP resource: /SEGMENT[/SEGMENT...], each segment of the queue-name
// characters or ~, and none of them . or .. (the configure step takes the
// same).
bool IsResource(std::string_view path) {
  if (path.size() < 2 || path.size() > 1023 || path.front() != '/') return false;
  for (std::size_t at = 1; at <= path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(at, end - at);
    if (segment.empty() || segment == "." || segment == ".." ||
        !std::all_of(segment.begin(), segment.end(), [](char c) { return IsNameChar(c) || c == '@' || c == '+' || c == '~'; }))
      return false;
    at = end + 1;
  }
  return true;
}

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

}  // namespace

std::optional<PrinterDestination> ParsePrinterDestination(std::string_view text) {
  PrinterDestination d;
  d.Where = PrinterDestination::Kind::DeviceNode;
  d.Text = std::string(text);
  if (StartsWith(text, "/")) {
    // The configure step refuses the same: no device needs them, and each would
    // need escaping wherever the path is written out.
    if (text.size() < 2 || text.find_first_of(std::string_view("\0\"\\\n\r\t", 6)) != std::string_view::npos)
      return std::nullopt;
    d.Path = std::string(text);
    return d;
  }
  if (StartsWith(text, "socket://")) {
    d.Where = PrinterDestination::Kind::Socket;
    std::string_view rest = text.substr(9);
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    if (!ParseHostPort(rest, AppSocketPort, d)) return std::nullopt;
    return d;
  }
  if (StartsWith(text, "cups:")) {
    d.Where = PrinterDestination::Kind::CupsQueue;
    d.Queue = std::string(text.substr(5));
    if (!d.Queue.empty() && !IsQueueName(d.Queue)) return std::nullopt;
    return d;
  }
  const bool ipps = StartsWith(text, "ipps://");
  if (ipps || StartsWith(text, "ipp://")) {
    d.Where = PrinterDestination::Kind::IppPrinter;
    d.Encrypted = ipps;
    const std::string_view rest = text.substr(ipps ? 7 : 6);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !ParseHostPort(rest.substr(0, slash), IppPort, d)) return std::nullopt;
    if (!IsResource(rest.substr(slash))) return std::nullopt;
    d.Resource = std::string(rest.substr(slash));
    return d;
  }
  return std::nullopt;
}

}  // namespace marletcal
