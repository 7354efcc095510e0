#include "screens/terminal/screen_spelling.h"

#include <string>

#include "cp437/code_page_437.h"

namespace marletcal {

std::string_view LongSpelling(std::uint8_t cp437, bool german) {
  if (!german) return {};
  switch (cp437) {
    case 0x84: return "ae";
    case 0x94: return "oe";
    case 0x81: return "ue";
    case 0xE1: return "ss";
    case 0x8E: return "Ae";
    case 0x99: return "Oe";
    case 0x9A: return "Ue";
    default: return {};
  }
}

// Line drawing is 0xB3-0xDA: verticals, horizontals, and the corners, tees
// and crosses where lines meet. The double horizontal stays apart from the
// single one, so that the focused button's frame shows which Enter presses.
char ShortSpelling(std::uint8_t cp437) {
  switch (cp437) {
    case 0xB3:
    case 0xBA: return '|';
    case 0xC4: return '-';
    case 0xCD: return '=';
    default: break;
  }
  if (cp437 >= 0xB4 && cp437 <= 0xDA) return '+';
  if (cp437 == 0xE1) return 's';  // sharp s
  return Cp437ToAscii(cp437);
}

namespace {

bool Blank(const Cell& cell) { return cell.Char == ' ' || cell.Char == 0; }

// One text of a row: [start, end) holds no two blanks in a row; the blanks
// after it up to `limit` (the end of its colour, or of the row) are its room.
void SpellText(const CellBuffer& screen, CellBuffer& shown, int row, int start, int end, int room,
               const ShowableGlyphs& showable, bool german) {
  std::string spelt;
  int extra = 0;
  for (int column = start; column < end; ++column) {
    const std::uint8_t c = screen.At(column, row).Char;
    if (showable[c]) continue;
    extra += static_cast<int>(LongSpelling(c, german).size()) - (LongSpelling(c, german).empty() ? 0 : 1);
  }
  const bool longer = extra > 0 && extra <= room;
  int to = start;
  for (int column = start; column < end; ++column) {
    const Cell cell = screen.At(column, row);
    std::string_view letters;
    char one = static_cast<char>(cell.Char);
    if (!showable[cell.Char]) {
      letters = longer ? LongSpelling(cell.Char, german) : std::string_view{};
      one = ShortSpelling(cell.Char);
    }
    if (letters.empty()) {
      shown.Put(to++, row, showable[cell.Char] ? cell.Char : static_cast<std::uint8_t>(one), cell.Attr);
    } else {
      for (const char letter : letters) shown.Put(to++, row, static_cast<std::uint8_t>(letter), cell.Attr);
    }
  }
}

}  // namespace

CellBuffer SpellForTerminal(const CellBuffer& screen, const ShowableGlyphs& showable, bool german) {
  CellBuffer shown = screen;
  for (int row = 0; row < ScreenRows; ++row) {
    int column = 0;
    while (column < ScreenColumns) {
      const std::uint8_t attr = screen.At(column, row).Attr;
      int colourEnd = column;
      while (colourEnd < ScreenColumns && screen.At(colourEnd, row).Attr == attr) ++colourEnd;
      // The texts of this run of one colour, one after the other.
      int at = column;
      while (at < colourEnd) {
        if (Blank(screen.At(at, row))) {
          ++at;
          continue;
        }
        int end = at;
        while (end < colourEnd && (!Blank(screen.At(end, row)) ||
                                   (end + 1 < colourEnd && !Blank(screen.At(end + 1, row)))))
          ++end;
        int next = end;
        while (next < colourEnd && Blank(screen.At(next, row))) ++next;
        const int blanks = next - end;
        const bool somethingFollows = next < ScreenColumns;
        const int room = somethingFollows ? blanks - 1 : blanks;
        SpellText(screen, shown, row, at, end, room, showable, german);
        at = next;
      }
      column = colourEnd;
    }
  }
  return shown;
}

ShowableGlyphs AsciiGlyphs() {
  ShowableGlyphs showable{};
  for (std::size_t c = 0x20; c < 0x7F; ++c) showable[c] = true;
  return showable;
}

std::string PlainText(std::string_view utf8, const ShowableGlyphs& showable, bool german) {
  std::string plain;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
    if (i + length > utf8.size()) length = utf8.size() - i;
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    i += length;
    const std::uint8_t c = UnicodeToCp437(code).value_or('?');
    if (showable[c]) {
      plain += static_cast<char>(c);
    } else if (const std::string_view letters = LongSpelling(c, german); !letters.empty()) {
      plain += letters;
    } else {
      plain += ShortSpelling(c);
    }
  }
  return plain;
}

}  // namespace marletcal
