/*
 * Supplies the expected bytes from which the printer tests build whole job streams. Rows of hex
 * pairs become byte strings through Hex, so commands with zero bytes keep their full length. The
 * label lines carry a "###" field that LabelWith fills in, and the offset tables pair each value
 * with its wire bytes and the matching field text, so that one row describes both what is sent and
 * what is printed beside it.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "session/bytes.h"

namespace marletcal::test {

// Bytes from a table row written as hex pairs: "1B 55 00".
inline Bytes Hex(std::string_view pairs) {
  Bytes out;
  // The step is left to the body: one character for a blank, two for a pair.
  for (std::size_t i = 0; i < pairs.size();) {
    if (pairs[i] == ' ') {
      ++i;
      continue;
    }
    // std::stoi throws on a pair that does not start with a number. "FD" gives 253, which the cast
    // stores as the single byte FD.
    out.push_back(static_cast<char>(std::stoi(std::string(pairs.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

// The printer's command strings, as their tables give them.
inline const Bytes SessionStartMono = Hex("1B 7C 00 05 00 02 FD 01 07 01");
// Differs from the start command in the last byte only, 00 instead of 01.
inline const Bytes SessionEndMono = Hex("1B 7C 00 05 00 02 FD 01 07 00");
inline const Bytes SessionStartColour = Hex("1B 7C 00 05 00 03 FC 81 13 00");
inline const Bytes SessionEndColour = Hex("1B 7C 00 05 00 03 FC 81 13 02");
inline const Bytes JobSetup = Hex("1B 40 1B 50 1B 78 01 1B 6B 02 1B 28 74 03 00 31 01 00 1B 74 01 12");
// The same bytes as JobSetup without its leading 1B 40.
inline const Bytes LineSetup = Hex("1B 50 1B 78 01 1B 6B 02 1B 28 74 03 00 31 01 00 1B 74 01 12");
inline const Bytes GraphicsReset = Hex("1B 28 47 01 00 31 1B 40");
inline const Bytes RowAdvance = Hex("1B 4A 17");
inline const Bytes Bidirectional = Hex("1B 55 00");
inline const Bytes Unidirectional = Hex("1B 55 01");
// Incomplete by itself: the length 06 00 counts the four bytes after it here plus the two wire
// bytes of the offset. FF is the complement of the 00 before it.
inline const Bytes BidiOffsetPrefix = Hex("1B 7C 00 06 00 00 FF 00 00");
// Here the length 05 00 covers three bytes and the two offset bytes; FE complements 01.
inline const Bytes ColourOffsetPrefix = Hex("1B 7C 00 05 00 01 FE 80");
inline const Bytes Black = Hex("1B 72 00");
inline const Bytes Magenta = Hex("1B 72 01");
inline const Bytes LineEnd = Hex("0D 0A");
inline const Bytes FormFeed = Hex("0C");

// Offset labels of the catalogue (code page 437: B3 is the vertical bar).
inline const Bytes EnglishNarrowLabel =
    " \xB3       \xB3        \xB3        \xB3   Offset Value: ###   \xB3        \xB3        \xB3        \xB3 ";
// The literals join inside a gap: four blanks from each side make the usual eight.
inline const Bytes EnglishWideLabel =
    " \xB3       \xB3        \xB3        \xB3        \xB3        \xB3        \xB3    Offset Value: ###    \xB3    "
    "    \xB3        \xB3        \xB3        \xB3        \xB3        \xB3 ";
// The wording is one character shorter than the English, so an extra blank before it keeps the
// line width equal.
inline const Bytes GermanNarrowLabel =
    " \xB3       \xB3        \xB3        \xB3    Offset-Wert: ###   \xB3        \xB3        \xB3        \xB3 ";
inline const Bytes GermanWideLabel =
    " \xB3       \xB3        \xB3        \xB3        \xB3        \xB3        \xB3     Offset-Wert: ###    \xB3    "
    "    \xB3        \xB3        \xB3        \xB3        \xB3        \xB3 ";

// A label with its "###" field replaced by the three characters given.
inline Bytes LabelWith(const Bytes& label, std::string_view field) {
  // A field of exactly three characters keeps the line length and thus the bars in place; anything
  // else throws.
  const std::size_t at = label.find("###");
  if (at == Bytes::npos || field.size() != 3) throw std::logic_error("bad label fixture");
  Bytes line = label;
  line.replace(at, 3, field);
  return line;
}

// One offset value with its two wire bytes and its label field.
struct OffsetCase {
  int Value;
  // Low byte first, negatives in two's complement: -3 is FFFD, written "FD FF".
  const char* WireBytes;
  const char* Field;
};

// Runs from 20 down to -20 in steps of 2, so odd values have no row here.
inline constexpr OffsetCase CalibrationRows[] = {
    {20, "14 00", " 20"},  {18, "12 00", " 18"},  {16, "10 00", " 16"},  {14, "0E 00", " 14"},
    {12, "0C 00", " 12"},  {10, "0A 00", " 10"},  {8, "08 00", "  8"},   {6, "06 00", "  6"},
    {4, "04 00", "  4"},   {2, "02 00", "  2"},   {0, "00 00", "  0"},   {-2, "FE FF", " -2"},
    {-4, "FC FF", " -4"},  {-6, "FA FF", " -6"},  {-8, "F8 FF", " -8"},  {-10, "F6 FF", "-10"},
    {-12, "F4 FF", "-12"}, {-14, "F2 FF", "-14"}, {-16, "F0 FF", "-16"}, {-18, "EE FF", "-18"},
    {-20, "EC FF", "-20"},
};

// Runs from 8 down to -8 in steps of 1.
inline constexpr OffsetCase ColourRows[] = {
    {8, "08 00", "  8"},  {7, "07 00", "  7"},  {6, "06 00", "  6"},  {5, "05 00", "  5"},
    {4, "04 00", "  4"},  {3, "03 00", "  3"},  {2, "02 00", "  2"},  {1, "01 00", "  1"},
    {0, "00 00", "  0"},  {-1, "FF FF", " -1"}, {-2, "FE FF", " -2"}, {-3, "FD FF", " -3"},
    {-4, "FC FF", " -4"}, {-5, "FB FF", " -5"}, {-6, "FA FF", " -6"}, {-7, "F9 FF", " -7"},
    {-8, "F8 FF", " -8"},
};

}  // namespace marletcal::test
