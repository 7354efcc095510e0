#include "cp437/code_page_437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace marletcal {
namespace {

struct GlyphCase {
  std::uint8_t Byte;
  char32_t Unicode;
  char Ascii;
};

// Box drawing, shades, letters and symbols the screens and the catalogue use.
constexpr GlyphCase GlyphCases[] = {
    {0x00, U' ', ' '},      {0x20, U' ', ' '},      {0x41, U'A', 'A'},      {0x7E, U'~', '~'},
    {0x01, U'\u263A', 'o'}, {0x10, U'\u25BA', '>'}, {0x18, U'\u2191', '^'}, {0x19, U'\u2193', 'v'},
    {0x7F, U'\u2302', '^'}, {0x80, U'\u00C7', 'C'}, {0x81, U'\u00FC', 'u'}, {0x84, U'\u00E4', 'a'},
    {0x8E, U'\u00C4', 'A'}, {0x94, U'\u00F6', 'o'}, {0x99, U'\u00D6', 'O'}, {0x9A, U'\u00DC', 'U'},
    {0x82, U'\u00E9', 'e'}, {0xA4, U'\u00F1', 'n'}, {0xA8, U'\u00BF', '?'}, {0xE1, U'\u00DF', 's'},
    {0xB0, U'\u2591', '.'}, {0xB1, U'\u2592', ':'}, {0xB2, U'\u2593', '#'}, {0xDB, U'\u2588', '#'},
    {0xB3, U'\u2502', '|'}, {0xC4, U'\u2500', '-'}, {0xDA, U'\u250C', '+'}, {0xBF, U'\u2510', '+'},
    {0xC0, U'\u2514', '+'}, {0xD9, U'\u2518', '+'}, {0xC5, U'\u253C', '+'}, {0xBA, U'\u2551', '|'},
    {0xCD, U'\u2550', '='}, {0xC9, U'\u2554', '+'}, {0xBB, U'\u2557', '+'}, {0xC8, U'\u255A', '+'},
    {0xBC, U'\u255D', '+'}, {0xDC, U'\u2584', '#'}, {0xDF, U'\u2580', '#'}, {0xF8, U'\u00B0', 'o'},
    {0xFA, U'\u00B7', '.'}, {0xFE, U'\u25A0', '#'}, {0xFF, U'\u00A0', ' '}, {0x9E, U'\u20A7', 'P'},
};

TEST(CodePage437, ShowsEachByteAsItsCodePageGlyphOrAnAsciiLookAlike) {
  for (const GlyphCase& c : GlyphCases) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int{c.Byte});
    EXPECT_EQ(Cp437ToUnicode(c.Byte), c.Unicode);
    EXPECT_EQ(Cp437ToAscii(c.Byte), c.Ascii);
  }
}

TEST(CodePage437, AsciiLookAlikesArePrintableForEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    const char ascii = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(ascii >= 0x20 && ascii <= 0x7E) << "byte " << byte;
  }
}

TEST(CodePage437, NoTwoBytesShareAGlyph) {
  for (int a = 1; a < 256; ++a)
    for (int b = a + 1; b < 256; ++b)
      ASSERT_NE(Cp437ToUnicode(static_cast<std::uint8_t>(a)), Cp437ToUnicode(static_cast<std::uint8_t>(b)))
          << a << " and " << b;
}

TEST(CodePage437, TypedCharactersMapBackToTheirByte) {
  struct Typed {
    char32_t Character;
    std::optional<std::uint8_t> Byte;
  };
  const Typed cases[] = {
      {U'a', 0x61},       {U'0', 0x30},       {U'-', 0x2D},       {U'\u00E4', 0x84}, {U'\u00C4', 0x8E},
      {U'\u00F6', 0x94},  {U'\u00FC', 0x81},  {U'\u00DC', 0x9A},  {U'\u00DF', 0xE1}, {U'\u03B2', 0xE1},
      {U'\u00E9', 0x82},  {U'\u00F1', 0xA4},  {U'\u00E7', 0x87},  {U'\u00B5', 0xE6}, {U'\u03BC', 0xE6},
      {U'\u20AC', std::nullopt},  // no euro sign in the code page
      {U'\u00C0', std::nullopt},  // nor A with grave
      {U'\u2502', 0xB3},
      {U'\u263A', std::nullopt},  // symbols in the control range are not typed characters
      {U'\x1B', std::nullopt},    {U'\x7F', std::nullopt},
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.Character));
    EXPECT_EQ(UnicodeToCp437(c.Character), c.Byte);
  }
}

// Text from UTF-8 for the screens: one byte per character, '?' where the code
// page has no glyph or the bytes are not UTF-8.
TEST(CodePage437, Utf8TextBecomesOneBytePerCharacter) {
  struct Case {
    std::string_view Utf8;
    std::string_view Cp437;
  };
  const Case cases[] = {
      {"", ""},
      {"cups:Marlet180: Warteschlange fehlt", "cups:Marlet180: Warteschlange fehlt"},
      {"nimmt keine Aufträge an", "nimmt keine Auftr\x84ge an"},
      {"¿está?", "\xA8" "est\xA0?"},
      {"tâche arrêtée", "t\x83" "che arr\x88t\x82" "e"},
      {"À 5 €", "? 5 ?"},            // no A with grave, no euro sign
      {"a\xC3", "a?"},               // cut in the middle of a character
      {"\xA4x\xE2\x82", "?x?"},     // a stray continuation byte, a cut three-byte one
      {"\xC3\xA4\xF0\x9F\x98\x80", "\x84?"},  // four bytes: one character, not shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Utf8);
    EXPECT_EQ(Utf8ToCp437(c.Utf8), c.Cp437);
  }
}

}  // namespace
}  // namespace marletcal
