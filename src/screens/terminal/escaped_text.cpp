/*
 * Copies text byte by byte, so a non-ASCII UTF-8 letter becomes one \x group for each of its
 * bytes.
 */
#include "screens/terminal/escaped_text.h"

namespace marletcal {

std::string EscapedText(std::string_view text) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte above 127 would be negative and index Hex out of bounds.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': escaped += "\\\\"; continue;
      case '\n': escaped += "\\n"; continue;
      case '\r': escaped += "\\r"; continue;
      case '\t': escaped += "\\t"; continue;
      default: break;
    }
    if (byte < 0x20 || byte > 0x7E) {
      escaped += "\\x";
      escaped += Hex[byte >> 4];
      escaped += Hex[byte & 0x0F];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace marletcal
