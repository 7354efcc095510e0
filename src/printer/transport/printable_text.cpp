/*
 * Walks the text from its front, copying each printable character whole and escaping a refused
 * byte alone, so that decoding resumes at the very next byte.
 */
#include "printer/transport/printable_text.h"

#include <cstdint>

namespace marletcal {
namespace {

// The length of the UTF-8 sequence at the start of text that encodes a
// printable character (none of U+0080 to U+009F, the C1 controls); 0 when
// it is none.
std::size_t PrintableSequence(std::string_view text) {
  // The first byte is read unchecked, so the text must not be empty.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads 0xc0 and 0xc1 could only start overlong forms, and those above 0xf4 only codes past
  // U+10FFFF.
  if (lead >= 0xc2 && lead <= 0xdf) length = 2, code = lead & 0x1f;
  else if (lead >= 0xe0 && lead <= 0xef) length = 3, code = lead & 0x0f;
  else if (lead >= 0xf0 && lead <= 0xf4) length = 4, code = lead & 0x07;
  else return 0;
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3f);
  }
  // The bytes e0 80 af decode to 0x2f, below 0x800, so they are refused as an overlong slash.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  if (overlong || surrogate || code > 0x10ffff || (code >= 0x80 && code < 0xa0)) return 0;
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxCharacters) {
  constexpr char Hex[] = "0123456789abcdef";
  std::string out;
  std::size_t characters = 0;
  while (!text.empty()) {
    // Tested only while text remains, so a text of exactly maxCharacters gets no dots. An escape
    // counts as one character.
    if (characters == maxCharacters) {
      out += "...";
      break;
    }
    if (const std::size_t length = PrintableSequence(text); length > 0) {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    } else {
      const auto b = static_cast<std::uint8_t>(text.front());
      out += "\\x";
      out += Hex[b >> 4];
      out += Hex[b & 0xf];
      text.remove_prefix(1);
    }
    ++characters;
  }
  return out;
}

}  // namespace marletcal
