#pragma once

#include <cstdint>
#include <optional>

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

}  // namespace marletcal
