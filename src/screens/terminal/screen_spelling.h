#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screens/toolkit/cell_buffer.h"

namespace marletcal {

// Which code page 437 characters the terminal can show as they are.
using ShowableGlyphs = std::array<bool, 256>;

// How a character the terminal cannot show is spelt, keeping the word: in
// German the umlauts and sharp s as two letters (ae oe ue ss, Ae Oe Ue),
// other accented letters as the bare letter, line drawing as + - = |, every
// other character as its plain look-alike.
std::string_view LongSpelling(std::uint8_t cp437, bool german);
char ShortSpelling(std::uint8_t cp437);

// The screen as the terminal shows it: every character it cannot show spelt
// in plain letters. A longer spelling takes the blanks after its text on the
// line (a run of one colour, words one blank apart), keeping one blank before
// whatever follows on the line; where there is no room for all of a text's
// longer spellings, that text keeps the bare letters, so nothing else moves.
CellBuffer SpellForTerminal(const CellBuffer& screen, const ShowableGlyphs& showable, bool german);

// UTF-8 text as code page 437 bytes the terminal shows, every character it
// cannot show spelt in plain letters (the longer spellings always).
std::string PlainText(std::string_view utf8, const ShowableGlyphs& showable, bool german);

// Only the printable ASCII characters.
ShowableGlyphs AsciiGlyphs();

}  // namespace marletcal
