#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screens/toolkit/terminal.h"

namespace marletcal {

// How typed characters arrive, and which of them are letters of the
// program's language.
struct TypedCharacters {
  bool Utf8 = true;
  // In an 8-bit locale, the locale's character for each byte 0x80..0xFF
  // (U+0000 where it has none).
  std::array<char32_t, 128> EightBitSet{};
  // The language's letters above U+007F (LanguageLetters): always typed text.
  std::u32string_view OwnLetters;
};

// Turns what the terminal library delivers (typed bytes, and keys it has
// already recognised such as arrows) into key events.
// - In a UTF-8 locale typed bytes are UTF-8; in any other a byte with the
//   high bit set is the locale's character for it. Characters are mapped
//   back to code page 437 (one the screens cannot show is dropped).
// - A letter or digit with the eighth bit set is Alt with that key, as xterm
//   sends it by default: U+00C0..U+00FF in a UTF-8 locale (å for Alt+e), the
//   byte 0xC0..0xFF in any other; but never a letter of the program's
//   language, which its users type (ô in French is ô, not Alt+t).
// - ESC followed at once by a key is that key with Alt; ESC alone is Escape,
//   decided by Idle() when no further input is pending.
// - Idle() gives up a sequence that has begun and not ended (the terminal
//   waits up to ESCDELAY for its rest): it is dropped whole, and so are the
//   rest's bytes should they come later, never typed as text. ESC "O" alone
//   stays Alt+O, an access key.
// - Escape sequences that the terminal description does not list (arrows,
//   Home, End, Delete, F4 with or without Alt, the Linux console's F1-F5 as
//   "ESC [ [ A".."E") are decoded here, and so are
//   the application keypad's keys (ESC O p .. y, m, n, k, l, j, o, M and their
//   control sequence forms) as the characters 0-9 - . + , * / and Enter; other
//   sequences are swallowed whole, so that they never arrive as typed text.
// - Mouse reports, X10 ("ESC [ M" and three bytes) and SGR ("ESC [ < b;x;y M"),
//   are no keys: a press of the left button is kept for TakeClick().
class KeyDecoder {
 public:
  explicit KeyDecoder(TypedCharacters typed) : typed_(typed) {}

  std::optional<KeyEvent> FeedByte(std::uint8_t byte);
  // No further input is pending right now.
  std::optional<KeyEvent> Idle();
  // The bytes so far end inside a sequence or character: more may follow.
  bool InSequence() const {
    return (state_ != State::Ground && state_ != State::DroppingTail && !mouseDropped_) || continuationBytesLeft_ > 0;
  }
  // Ctrl+L was typed since the last call: the user asks for the screen to be
  // drawn again. It is no key for the screens.
  bool TakeRedraw();

  // A left-button press at a terminal cell (0-based), reported since the last call.
  struct Click {
    int Column = 0;
    int Row = 0;
    friend bool operator==(const Click&, const Click&) = default;
  };
  std::optional<Click> TakeClick();

 private:
  enum class State { Ground, Escape, ControlSequence, SingleShift, MouseReport, LinuxFunctionKey, DroppingTail };

  std::optional<KeyEvent> Emit(KeyEvent key);
  std::optional<KeyEvent> FeedPlain(std::uint8_t byte);
  std::optional<KeyEvent> FeedUtf8(std::uint8_t byte);
  std::optional<KeyEvent> FeedCharacter(char32_t character, char32_t eightBit);
  std::optional<KeyEvent> EndControlSequence(std::uint8_t final);
  static std::optional<KeyEvent> SingleShiftKey(std::uint8_t final);

  TypedCharacters typed_;
  State state_ = State::Ground;
  bool alt_ = false;            // ESC or the meta bit came before the key being read
  std::string sequence_;        // parameter bytes of a control sequence
  std::string mouseBytes_;      // of an X10 report
  bool mouseDropped_ = false;   // given up: its bytes are dropped as they come
  std::optional<Click> click_;
  char32_t codePoint_ = 0;
  int continuationBytesLeft_ = 0;
  bool redraw_ = false;
};

}  // namespace marletcal
