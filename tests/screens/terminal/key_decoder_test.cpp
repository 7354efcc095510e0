#include "screens/terminal/key_decoder.h"

#include "screens/terminal/language_letters.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "support/language_printing.h"

namespace marletcal {
namespace {

KeyEvent Char(std::uint8_t c, bool alt = false) { return KeyEvent{Key::Character, c, alt}; }
KeyEvent Named(Key code, bool alt = false) { return KeyEvent{code, 0, alt}; }

const TypedCharacters Utf8{.Utf8 = true, .OwnLetters = {}};
// An 8-bit locale with no characters above 0x7F, as C is.
const TypedCharacters Ascii{.Utf8 = false, .OwnLetters = {}};

// An ISO 8859-1 locale: the bytes are the code points.
TypedCharacters Latin1(std::u32string_view ownLetters = {}) {
  TypedCharacters typed{.Utf8 = false, .OwnLetters = ownLetters};
  for (std::size_t i = 0; i < typed.EightBitSet.size(); ++i) typed.EightBitSet[i] = static_cast<char32_t>(0x80 + i);
  return typed;
}

// Feeds the bytes as they arrive together, then tells the decoder that no
// more input is pending.
std::vector<KeyEvent> Decode(KeyDecoder& decoder, std::string_view bytes) {
  std::vector<KeyEvent> keys;
  for (const char byte : bytes)
    if (auto key = decoder.FeedByte(static_cast<std::uint8_t>(byte))) keys.push_back(*key);
  if (auto key = decoder.Idle()) keys.push_back(*key);
  return keys;
}

struct Case {
  std::string_view Bytes;
  std::vector<KeyEvent> Keys;
};

void Check(const TypedCharacters& typed, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    KeyDecoder decoder(typed);
    std::string shown;
    for (const char byte : c.Bytes) shown += testing::PrintToString(static_cast<int>(static_cast<unsigned char>(byte))) + " ";
    SCOPED_TRACE("bytes " + shown);
    const std::vector<KeyEvent> keys = Decode(decoder, c.Bytes);
    ASSERT_EQ(keys.size(), c.Keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(keys[i].Code, c.Keys[i].Code) << "key " << i;
      EXPECT_EQ(keys[i].Char, c.Keys[i].Char) << "key " << i;
      EXPECT_EQ(keys[i].Alt, c.Keys[i].Alt) << "key " << i;
    }
  }
}

TEST(KeyDecoder, PlainKeysAndControlKeys) {
  Check(Utf8, {
                  {"a", {Char('a')}},
                  {"A5-", {Char('A'), Char('5'), Char('-')}},
                  {"\r", {Named(Key::Enter)}},
                  {"\n", {Named(Key::Enter)}},
                  {"\t", {Named(Key::Tab)}},
                  {"\x7f", {Named(Key::Backspace)}},
                  {"\x08", {Named(Key::Backspace)}},
                  {"\x01\x03x", {Char('x')}},  // other control keys mean nothing
              });
}

TEST(KeyDecoder, EscapeAloneOrAsAltPrefix) {
  Check(Utf8, {
                  {"\x1b", {Named(Key::Escape)}},
                  {"\x1b\x1b", {Named(Key::Escape), Named(Key::Escape)}},
                  {"\x1bx", {Char('x', true)}},
                  {"\x1bX", {Char('X', true)}},
                  {"\x1b\r", {Named(Key::Enter, true)}},
                  {"\x1b\x1bx", {Named(Key::Escape), Char('x', true)}},
                  {"\x1bxy", {Char('x', true), Char('y')}},
                  {"\x1b[", {}},                 // a sequence begun and given up
                  {"\x1bO", {Char('O', true)}},  // Alt+O, an access key
              });
}

TEST(KeyDecoder, EscapeDecidedByIdleDoesNotCarryIntoTheNextKey) {
  KeyDecoder decoder(Utf8);
  EXPECT_EQ(decoder.FeedByte(0x1B), std::nullopt);
  EXPECT_EQ(decoder.Idle(), Named(Key::Escape));
  EXPECT_EQ(decoder.FeedByte('x'), Char('x'));
  EXPECT_EQ(decoder.Idle(), std::nullopt);
}

TEST(KeyDecoder, Utf8LettersBecomeCodePageBytes) {
  Check(Utf8, {
                  {"\xc3\xbc", {Char(0x81)}},                    // ü
                  {"\xc3\x9c\xc3\x9f", {Char(0x9A), Char(0xE1)}},  // Ü ß
                  {"\xc3\xa0", {Char(0x85)}},                    // à
                  {"\xc2\xa3\xc2\xb1", {Char(0x9C), Char(0xF1)}},  // £ ±
                  {"\x1b\xc3\xa4", {Char(0x84, true)}},          // Alt+ä
                  {"\xe2\x82\xac" "a", {Char('a')}},             // € has no byte: dropped
                  {"\xf0\x9f\x98\x80" "b", {Char('b')}},         // nor a four-byte character
                  {"\xc3x", {Char('x')}},                        // broken sequence dropped
                  {"\xa4x", {Char('x')}},                        // stray continuation byte dropped
              });
}

// xterm's default Alt sets the key's eighth bit. A letter's code with it set
// is one of U+00C0..U+00FF, which in UTF-8 comes as two bytes. Where ESC
// comes first, the character is the key itself.
TEST(KeyDecoder, EightBitLettersAreAltInUtf8) {
  Check(Utf8, {
                  {"\xc3\xa5", {Char('e', true)}},                 // å: Alt+e
                  {"\xc3\x85\xc3\xa1", {Char('E', true), Char('a', true)}},  // Å á
                  {"\xc3\xa4", {Char('d', true)}},                 // ä: Alt+d, as xterm sends it
                  {"\xc3\xba" "x", {Char('z', true), Char('x')}},
                  {"\x1b\xc3\xa5", {Char(0x86, true)}},            // Alt+å
                  {"\x1bx", {Char('x', true)}},
                  // Below U+00C0, or no letter less 0x80: the character itself.
                  {"\xc3\x80\xc3\x9f\xc3\xa0\xc3\xbf", {Char(0xE1), Char(0x85), Char(0x98)}},  // À ß à ÿ
                  {"\xc2\xb1", {Char(0xF1)}},                      // ±, Alt+1's code
              });
}

TEST(KeyDecoder, EightBitLettersAreAltOutsideUtf8) {
  Check(Ascii, {
                   {"\xe1", {Char('a', true)}},
                   {"\xd8", {Char('X', true)}},
                   {"\xe3x", {Char('c', true), Char('x')}},
                   {"\x1bx", {Char('x', true)}},
                   {"\x1b\xe5", {Char('e', true)}},
                   {"\xc3\xa4", {Char('C', true)}},  // UTF-8 is not read here
                   // The locale's own characters that are no Alt letter: dropped.
                   {"\xb1\xc0\xdf\xe0\xff" "y", {Char('y')}},
               });
}

TEST(KeyDecoder, SequencesTheTerminalDescriptionDoesNotList) {
  Check(Utf8, {
                  {"\x1b[A", {Named(Key::Up)}},
                  {"\x1b[B", {Named(Key::Down)}},
                  {"\x1b[C", {Named(Key::Right)}},
                  {"\x1b[D", {Named(Key::Left)}},
                  {"\x1bOA", {Named(Key::Up)}},
                  {"\x1b[1;3B", {Named(Key::Down, true)}},  // Alt+Down
                  {"\x1b[1;3A", {Named(Key::Up, true)}},
                  {"\x1b[1;9B", {Named(Key::Down, true)}},  // meta counted as Alt
                  {"\x1b[1;5B", {Named(Key::Down)}},        // Ctrl is not Alt
                  {"\x1b[1;2B", {Named(Key::Down)}},
                  {"\x1b[H", {Named(Key::Home)}},
                  {"\x1b[F", {Named(Key::End)}},
                  {"\x1b[1~", {Named(Key::Home)}},
                  {"\x1b[7~", {Named(Key::Home)}},
                  {"\x1b[4~", {Named(Key::End)}},
                  {"\x1b[8~", {Named(Key::End)}},
                  {"\x1b[3~", {Named(Key::Delete)}},
                  {"\x1b[Z", {Named(Key::BackTab)}},
                  {"\x1bOS", {Named(Key::F4)}},
                  {"\x1b[14~", {Named(Key::F4)}},
                  {"\x1b[1;3S", {Named(Key::F4, true)}},
                  {"\x1bOM", {Named(Key::Enter)}},
                  {"\x1b\x1b[B", {Named(Key::Escape), Named(Key::Down)}},
                  // The Linux console's function keys; F4 alone means something.
                  {"\x1b[[D", {Named(Key::F4)}},
                  {"\x1b[[Ax\x1b[[E", {Char('x')}},
                  {"\x1b[G", {Char('5')}},  // its keypad's centre key
              });
}

// Only a press of the left button is a click, at its terminal cell counted
// from 0; releases, other buttons, moves and the wheel are nothing.
TEST(KeyDecoder, LeftButtonPressesAreClicks) {
  using Click = KeyDecoder::Click;
  struct ClickCase {
    std::string_view Bytes;
    std::optional<Click> Clicked;
  };
  const ClickCase cases[] = {
      {"\x1b[M !!", Click{0, 0}},
      {"\x1b[M +#", Click{10, 2}},
      {"\x1b[M \xe0\xa1", Click{191, 128}},      // cells past 127 in one byte each, in UTF-8 too
      {"\x1b[M0+#", Click{10, 2}},                // Ctrl held
      {"\x1b[M#+#", std::nullopt},                // release
      {"\x1b[M\"+#", std::nullopt},               // right button
      {"\x1b[M@+#", std::nullopt},                // moved with the button held
      {"\x1b[M`+#", std::nullopt},                // wheel
      {"\x1b[<0;11;3M", Click{10, 2}},
      {"\x1b[<0;200;100M", Click{199, 99}},
      {"\x1b[<16;11;3M", Click{10, 2}},
      {"\x1b[<0;11;3m", std::nullopt},
      {"\x1b[<2;11;3M", std::nullopt},
      {"\x1b[<64;11;3M", std::nullopt},
      {"\x1b[<32;11;3M", std::nullopt},
      {"\x1b[<0;0;3M", std::nullopt},             // no such cell
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
    KeyDecoder decoder(Utf8);
    for (const char byte : c.Bytes) EXPECT_EQ(decoder.FeedByte(static_cast<std::uint8_t>(byte)), std::nullopt);
    EXPECT_FALSE(decoder.InSequence());
    EXPECT_EQ(decoder.TakeClick(), c.Clicked);
    EXPECT_EQ(decoder.TakeClick(), std::nullopt);  // taken once
  }
}

// Keys come in blocks cut anywhere: a sequence or character cut off at a
// block's end is still being read, and ends in the next block.
TEST(KeyDecoder, SequencesCutBetweenBlocksAreStillBeingRead) {
  for (const std::string_view bytes : {"\x1b[1;3B", "\x1bOq", "\xc3\xbc", "\x1b[<0;11;3M", "\x1b"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    KeyDecoder decoder(Utf8);
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
      EXPECT_EQ(decoder.FeedByte(static_cast<std::uint8_t>(bytes[i])), std::nullopt);
      EXPECT_TRUE(decoder.InSequence());
    }
    decoder.FeedByte(static_cast<std::uint8_t>(bytes.back()));
    EXPECT_EQ(decoder.InSequence(), bytes == "\x1b");
  }
}

TEST(KeyDecoder, UnknownSequencesAndMouseReportsAreSwallowedWhole) {
  Check(Utf8, {
                  {"\x1b[15~x", {Char('x')}},           // F5
                  {"\x1b[M !!x", {Char('x')}},          // X10 mouse report: no key
                  {"\x1b[M\xe0\xa1\xa1x", {Char('x')}}, // with coordinates above 127
                  {"\x1b[<0;10;5Mx", {Char('x')}},      // SGR mouse report
                  {"\x1b[<0;10;5mx", {Char('x')}},
                  {"\x1b[?1;2cx", {Char('x')}},         // a terminal's answer
                  {"\x1b[12", {}},                      // broken off by Idle
                  {"\x1b[1\rx", {Named(Key::Enter), Char('x')}},  // broken off by a control key
                  {"\x1bOzx", {Char('x')}},
              });
}

// The application keypad, as ESC O codes and as control sequences (which
// carry modifiers); keypad 1 and 7 are digits, not End and Home.
TEST(KeyDecoder, KeypadKeysAreTheCharactersOnThem) {
  Check(Utf8, {
                  {"\x1bOp", {Char('0')}},
                  {"\x1bOq", {Char('1')}},
                  {"\x1bOr", {Char('2')}},
                  {"\x1bOs", {Char('3')}},
                  {"\x1bOt", {Char('4')}},
                  {"\x1bOu", {Char('5')}},
                  {"\x1bOv", {Char('6')}},
                  {"\x1bOw", {Char('7')}},
                  {"\x1bOx", {Char('8')}},
                  {"\x1bOy", {Char('9')}},
                  {"\x1bOm", {Char('-')}},
                  {"\x1bOn", {Char('.')}},
                  {"\x1bOk", {Char('+')}},
                  {"\x1bOl", {Char(',')}},
                  {"\x1bOj", {Char('*')}},
                  {"\x1bOo", {Char('/')}},
                  {"\x1bOM", {Named(Key::Enter)}},
                  {"\x1bOm\x1bOv", {Char('-'), Char('6')}},  // minus then 6 in the entry box
                  {"\x1b[1;2q", {Char('1')}},
                  {"\x1b[1;5y", {Char('9')}},
                  {"\x1b[1;3n", {Char('.', true)}},
                  {"\x1b[1;2M", {Named(Key::Enter)}},
                  {"\x1b[M !!\x1bOq", {Char('1')}},  // a bare CSI M stays a mouse report
                  {"\x1b\x1bOp", {Named(Key::Escape), Char('0')}},
              });
  Check(Ascii, {
                   {"\x1bOw\x1bOk", {Char('7'), Char('+')}},
               });
}

// The accented letters of the program's language are typed text, in UTF-8
// and in an 8-bit locale alike; any other character with a letter's code
// plus 0x80 is Alt with that letter.
TEST(KeyDecoder, TheLanguagesOwnLettersAreTypedOthersAreAlt) {
  struct LetterCase {
    marletcal::Language Language;
    std::u32string_view Typed;
    std::vector<KeyEvent> Keys;
  };
  const LetterCase cases[] = {
      {Language::German, U"äöüÄÖÜß", {Char(0x84), Char(0x94), Char(0x81), Char(0x8E), Char(0x99), Char(0x9A), Char(0xE1)}},
      {Language::German, U"åøô", {Char('e', true), Char('x', true), Char('t', true)}},
      {Language::French, U"ôîïçéèàù", {Char(0x93), Char(0x8C), Char(0x8B), Char(0x87), Char(0x82), Char(0x8A), Char(0x85), Char(0x97)}},
      {Language::French, U"ÎäøÌ", {Char('d', true), Char('x', true), Char('L', true)}},  // Î has no glyph: dropped
      {Language::Spanish, U"óáñéíúÑ", {Char(0xA2), Char(0xA0), Char(0xA4), Char(0x82), Char(0xA1), Char(0xA3), Char(0xA5)}},
      {Language::Spanish, U"ôàç", {Char('t', true), Char(0x85), Char('g', true)}},  // à is no letter's code plus 0x80
      {Language::Italian, U"òàèéìùó", {Char(0x95), Char(0x85), Char(0x8A), Char(0x82), Char(0x8D), Char(0x97), Char(0xA2)}},
      {Language::Italian, U"çñø", {Char('g', true), Char('q', true), Char('x', true)}},
      {Language::English, U"éäø", {Char('i', true), Char('d', true), Char('x', true)}},
  };
  for (const LetterCase& c : cases) {
    const std::u32string_view letters = LanguageLetters(c.Language);
    std::string utf8;
    std::string latin1;
    for (const char32_t character : c.Typed) {
      utf8 += static_cast<char>(0xC0 | (character >> 6));
      utf8 += static_cast<char>(0x80 | (character & 0x3F));
      latin1 += static_cast<char>(character);
    }
    SCOPED_TRACE(c.Language);
    Check(TypedCharacters{.Utf8 = true, .OwnLetters = letters}, {{utf8, c.Keys}});
    Check(Latin1(letters), {{latin1, c.Keys}});
  }
  // An 8-bit locale of another script: its letters are no language's.
  TypedCharacters cyrillic{.Utf8 = false, .OwnLetters = LanguageLetters(Language::German)};
  cyrillic.EightBitSet[0xE4 - 0x80] = U'Д';
  Check(cyrillic, {{"\xe4", {Char('d', true)}}});
}

// Numbers in a sequence are held below an int's range however long they are.
TEST(KeyDecoder, HugeParametersAreClamped) {
  using Click = KeyDecoder::Click;
  for (const std::string_view bytes : {"\x1b[<0;4294967301;21M", "\x1b[<0;99999999999999999999;21M"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    KeyDecoder decoder(Utf8);
    for (const char byte : bytes) EXPECT_EQ(decoder.FeedByte(static_cast<std::uint8_t>(byte)), std::nullopt);
    EXPECT_EQ(decoder.TakeClick(), (Click{99998, 20}));  // far off any screen
  }
  Check(Utf8, {
                  {"\x1b[1;4294967299B", {Named(Key::Down)}},  // no modifier
                  {"\x1b[4294967299~x", {Char('x')}},
              });
}

// A sequence given up by Idle (the terminal waited ESCDELAY for it) is
// dropped with the rest of its bytes when they come late; what follows them
// is read again.
TEST(KeyDecoder, SequencesGivenUpAreDroppedWhole) {
  const Case cases[] = {
      {"\x1b[|B", {}},
      {"\x1b[1;3|Bx", {Char('x')}},
      {"\x1b[|\r", {Named(Key::Enter)}},  // no byte of a sequence: read afresh
      {"\x1b[M|!!!x", {Char('x')}},       // an X10 report cut before its cells: no click, no text
      {"\x1b[M !|!x", {Char('x')}},
      {"\x1b[[|Ax", {Char('x')}},
      {"\xc3|\xbcx", {Char('x')}},
      {"\x1b|[B", {Named(Key::Escape), Char('['), Char('B')}},  // a lone Esc is a key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
    KeyDecoder decoder(Utf8);
    std::vector<KeyEvent> keys;
    for (const char byte : c.Bytes) {
      if (byte == '|') {
        EXPECT_TRUE(decoder.InSequence());
        if (auto key = decoder.Idle()) keys.push_back(*key);
        EXPECT_FALSE(decoder.InSequence());
      } else if (auto key = decoder.FeedByte(static_cast<std::uint8_t>(byte))) {
        keys.push_back(*key);
      }
    }
    if (auto key = decoder.Idle()) keys.push_back(*key);
    EXPECT_EQ(keys, c.Keys);
    EXPECT_EQ(decoder.TakeClick(), std::nullopt);
  }
}

TEST(KeyDecoder, CtrlLAsksForARedrawAndIsNoKey) {
  struct RedrawCase {
    std::string_view Bytes;
    bool Redraw;
  };
  const RedrawCase cases[] = {{"\x0c", true}, {"a\x0c", true}, {"\x1b\x0c", true}, {"\x0b\x0d", false}, {"l", false}};
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
    KeyDecoder decoder(Utf8);
    for (const KeyEvent& key : Decode(decoder, c.Bytes))
      EXPECT_FALSE(key.Code == Key::Character && key.Char < 0x20);
    EXPECT_EQ(decoder.TakeRedraw(), c.Redraw);
    EXPECT_FALSE(decoder.TakeRedraw());
  }
}

}  // namespace
}  // namespace marletcal
