#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace marletcal {

// Code page 437 is the encoding of the catalogue and of every text the
// program shows or prints; these map its bytes to what they look like.

// The glyph a code page 437 byte stands for on the text display. Byte 0 is
// the blank cell.
char32_t Cp437ToUnicode(std::uint8_t byte);

// A plain ASCII look-alike of the byte's glyph, for terminals that cannot
// show Unicode: box drawing becomes + - | =, shades . : #, accented letters
// their base letter.
char Cp437ToAscii(std::uint8_t byte);

// The printable code page 437 byte (0x20-0x7E, 0x80-0xFF) that shows the
// given character, if there is one.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// UTF-8 text as code page 437 bytes, one per character; '?' for a character
// the code page cannot show and for a byte that is not UTF-8.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace marletcal
