#include "catalogue/catalogue_data.h"

#include <array>

namespace marletcal {
namespace {

// Kept in UTF-8 so the source stays readable; converted to code page 437 while
// compiling.
constexpr std::string_view RecordLinesUtf8[] = {
#include "catalogue/catalogue_records.inc"
};
static_assert(std::size(RecordLinesUtf8) == RecordCount, "one line per record, 48 to 938");

struct Cp437Char {
  char32_t CodePoint;
  unsigned char Byte;
};

// The only characters beyond printable ASCII that the catalogue may use.
constexpr Cp437Char Accented[] = {
    {U'é', 0x82}, {U'è', 0x8A}, {U'ê', 0x88}, {U'à', 0x85}, {U'á', 0xA0}, {U'í', 0xA1},
    {U'ó', 0xA2}, {U'ò', 0x95}, {U'ù', 0x97}, {U'û', 0x96}, {U'ì', 0x8D}, {U'ä', 0x84},
    {U'ö', 0x94}, {U'ü', 0x81}, {U'Ü', 0x9A}, {U'ß', 0xE1}, {U'│', 0xB3},
};

// Decodes the UTF-8 sequence at i and advances i past it; returns a value above
// 0x10FFFF for a malformed sequence.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  constexpr char32_t Bad = 0x110000;
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return Bad;
  char32_t cp = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (i >= s.size()) return Bad;
    const auto next = static_cast<unsigned char>(s[i++]);
    if ((next & 0xC0) != 0x80) return Bad;
    cp = (cp << 6) | (next & 0x3F);
  }
  return cp;
}

// The code page 437 byte for a catalogue character, or -1 when it may not occur.
constexpr int ToCp437(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return static_cast<int>(cp);
  for (const auto& c : Accented)
    if (c.CodePoint == cp) return c.Byte;
  return -1;
}

constexpr bool AllCharactersAllowed() {
  for (std::string_view line : RecordLinesUtf8)
    for (std::size_t i = 0; i < line.size();)
      if (ToCp437(DecodeUtf8(line, i)) < 0) return false;
  return true;
}
static_assert(AllCharactersAllowed(),
              "the catalogue holds a character outside printable ASCII and its accented set");

constexpr std::size_t Cp437Size() {
  std::size_t n = 0;
  for (std::string_view line : RecordLinesUtf8)
    for (std::size_t i = 0; i < line.size(); ++n) DecodeUtf8(line, i);
  return n;
}

struct Cp437Records {
  std::array<char, Cp437Size()> Bytes{};
  std::array<std::size_t, RecordCount + 1> Start{};
};

constexpr Cp437Records Convert() {
  Cp437Records out;
  std::size_t n = 0;
  for (std::size_t r = 0; r < RecordCount; ++r) {
    out.Start[r] = n;
    const std::string_view line = RecordLinesUtf8[r];
    for (std::size_t i = 0; i < line.size();)
      out.Bytes[n++] = static_cast<char>(static_cast<unsigned char>(ToCp437(DecodeUtf8(line, i))));
  }
  out.Start[RecordCount] = n;
  return out;
}

constexpr Cp437Records Records = Convert();

}  // namespace

std::string_view RecordLine(std::size_t index) {
  return {Records.Bytes.data() + Records.Start[index], Records.Start[index + 1] - Records.Start[index]};
}

}  // namespace marletcal
