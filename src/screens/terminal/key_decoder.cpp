#include "screens/terminal/key_decoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cp437/code_page_437.h"

namespace marletcal {
namespace {

constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t RedrawKey = 0x0C;  // Ctrl+L
constexpr std::size_t LongestSequence = 32;

// Past any cell or key number; larger numbers are held here, not overflowed.
constexpr int LargestParameter = 99999;

// Numbers of a control sequence such as "1;3"; an empty one counts as 1.
std::vector<int> Parameters(const std::string& text) {
  std::vector<int> numbers{0};
  bool empty = true;
  for (const char c : text) {
    if (c == ';') {
      if (empty) numbers.back() = 1;
      numbers.push_back(0);
      empty = true;
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(LargestParameter, numbers.back() * 10 + (c - '0'));
      empty = false;
    }
  }
  if (empty) numbers.back() = 1;
  return numbers;
}

// The modifier parameter is 1 + a bit set: 1 shift, 2 Alt, 4 Ctrl, 8 meta;
// larger values are no modifiers.
bool AltModifier(const std::vector<int>& parameters) {
  if (parameters.size() < 2 || parameters[1] < 1 || parameters[1] > 16) return false;
  return ((parameters[1] - 1) & (2 | 8)) != 0;
}

// The application keypad's final bytes, after ESC O or in a control
// sequence: the digits, the operators and Enter.
std::optional<KeyEvent> KeypadKey(std::uint8_t final, bool alt) {
  if (final >= 'p' && final <= 'y')
    return KeyEvent{Key::Character, static_cast<std::uint8_t>('0' + (final - 'p')), alt};
  switch (final) {
    case 'm': return KeyEvent{Key::Character, '-', alt};
    case 'n': return KeyEvent{Key::Character, '.', alt};
    case 'k': return KeyEvent{Key::Character, '+', alt};
    case 'l': return KeyEvent{Key::Character, ',', alt};
    case 'j': return KeyEvent{Key::Character, '*', alt};
    case 'o': return KeyEvent{Key::Character, '/', alt};
    case 'M': return KeyEvent{Key::Enter, 0, alt};
    default: return std::nullopt;
  }
}

// xterm's default Alt: the key's value with the eighth bit set, U+00C0..U+00FF
// in a UTF-8 locale (Alt+e arrives as å), the byte 0xC0..0xFF in an 8-bit
// one. Only letters and digits count, since the buttons' access keys are
// letters; and a letter of the program's language is what it is.
std::optional<KeyEvent> EightBitAlt(char32_t value) {
  if (value < 0xC0 || value > 0xFF) return std::nullopt;
  const auto key = static_cast<std::uint8_t>(value - 0x80);
  const bool letterOrDigit = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
  if (!letterOrDigit) return std::nullopt;
  return KeyEvent{.Code = Key::Character, .Char = key, .Alt = true};
}

}  // namespace

std::optional<KeyDecoder::Click> KeyDecoder::TakeClick() {
  const std::optional<Click> click = click_;
  click_.reset();
  return click;
}

bool KeyDecoder::TakeRedraw() {
  const bool asked = redraw_;
  redraw_ = false;
  return asked;
}

std::optional<KeyEvent> KeyDecoder::Emit(KeyEvent key) {
  key.Alt = key.Alt || alt_;
  alt_ = false;
  state_ = State::Ground;
  return key;
}

std::optional<KeyEvent> KeyDecoder::FeedByte(std::uint8_t byte) {
  if (continuationBytesLeft_ > 0) return FeedUtf8(byte);
  switch (state_) {
    case State::MouseReport:
      mouseBytes_ += static_cast<char>(byte);
      if (mouseBytes_.size() == 3) {
        state_ = State::Ground;
        if (std::exchange(mouseDropped_, false)) return std::nullopt;
        // Button and cells offset by 32, cells from 1: 0 is the left
        // button's press, 3 a release; 32 marks a move, 64 the wheel.
        const int button = static_cast<unsigned char>(mouseBytes_[0]) - 32;
        if ((button & (3 | 32 | 64)) == 0)
          click_ = Click{static_cast<unsigned char>(mouseBytes_[1]) - 33, static_cast<unsigned char>(mouseBytes_[2]) - 33};
      }
      return std::nullopt;
    case State::DroppingTail:
      if (byte >= 0x20 && byte <= 0x3F) return std::nullopt;  // parameters
      state_ = State::Ground;
      if (byte >= 0x40 && byte <= 0x7E) return std::nullopt;  // its final byte
      return FeedByte(byte);  // not of the sequence: read afresh
    case State::LinuxFunctionKey:
      state_ = State::Ground;
      alt_ = false;
      if (byte == 'D') return KeyEvent{Key::F4};
      return std::nullopt;  // F1-F3, F5, or a broken sequence
    case State::ControlSequence:
      if (byte == '[' && sequence_.empty()) {
        state_ = State::LinuxFunctionKey;
        return std::nullopt;
      }
      if (byte >= 0x20 && byte <= 0x3F) {
        if (sequence_.size() < LongestSequence) sequence_ += static_cast<char>(byte);
        return std::nullopt;
      }
      if (byte >= 0x40 && byte <= 0x7E) return EndControlSequence(byte);
      state_ = State::Ground;  // broken off: read the byte afresh
      alt_ = false;
      return FeedByte(byte);
    case State::SingleShift:
      state_ = State::Ground;
      alt_ = false;
      return SingleShiftKey(byte);
    case State::Escape:
      if (byte == '[') {
        state_ = State::ControlSequence;
        sequence_.clear();
        return std::nullopt;
      }
      if (byte == 'O') {
        state_ = State::SingleShift;
        return std::nullopt;
      }
      if (byte == Esc) return KeyEvent{Key::Escape};  // the first of two; the second waits
      break;
    case State::Ground:
      if (byte == Esc) {
        state_ = State::Escape;
        alt_ = true;
        return std::nullopt;
      }
      break;
  }
  if (byte >= 0x80) {
    if (typed_.Utf8) return FeedUtf8(byte);
    return FeedCharacter(typed_.EightBitSet[byte - 0x80], byte);
  }
  return FeedPlain(byte);
}

// A character above U+007F, which may be a key with the eighth bit set for
// Alt: `eightBit` is its code point in UTF-8, its byte in an 8-bit locale.
// After ESC the character is the key itself (Alt+ä stays Alt+ä) where the
// screens have it.
std::optional<KeyEvent> KeyDecoder::FeedCharacter(char32_t character, char32_t eightBit) {
  const bool ownLetter = character != 0 && typed_.OwnLetters.find(character) != std::u32string_view::npos;
  const std::optional<std::uint8_t> cp437 = character != 0 ? UnicodeToCp437(character) : std::nullopt;
  if (!ownLetter && !(alt_ && cp437)) {
    if (const auto key = EightBitAlt(eightBit)) return Emit(*key);
  }
  if (cp437) return Emit(KeyEvent{Key::Character, *cp437});
  alt_ = false;  // a character no screen takes
  state_ = State::Ground;
  return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::FeedPlain(std::uint8_t byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return Emit(KeyEvent{Key::Enter});
    case '\t':
      return Emit(KeyEvent{Key::Tab});
    case 0x08:
    case 0x7F:
      return Emit(KeyEvent{Key::Backspace});
    case Esc:
      return Emit(KeyEvent{Key::Escape});
    default:
      break;
  }
  if (byte == RedrawKey) redraw_ = true;
  if (byte < 0x20) {  // other control keys mean nothing here
    alt_ = false;
    state_ = State::Ground;
    return std::nullopt;
  }
  return Emit(KeyEvent{Key::Character, byte});
}

std::optional<KeyEvent> KeyDecoder::FeedUtf8(std::uint8_t byte) {
  if (continuationBytesLeft_ > 0) {
    if ((byte & 0xC0) != 0x80) {  // broken sequence: drop it, read the byte afresh
      continuationBytesLeft_ = 0;
      alt_ = false;
      state_ = State::Ground;
      return FeedByte(byte);
    }
    codePoint_ = (codePoint_ << 6) | (byte & 0x3Fu);
    if (--continuationBytesLeft_ > 0) return std::nullopt;
    return FeedCharacter(codePoint_, codePoint_);
  }
  if (byte >= 0xC2 && byte <= 0xDF) {
    codePoint_ = byte & 0x1Fu;
    continuationBytesLeft_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    codePoint_ = byte & 0x0Fu;
    continuationBytesLeft_ = 2;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    codePoint_ = byte & 0x07u;
    continuationBytesLeft_ = 3;
  } else {  // cannot start a character
    alt_ = false;
    state_ = State::Ground;
  }
  return std::nullopt;
}

std::optional<KeyEvent> KeyDecoder::EndControlSequence(std::uint8_t final) {
  state_ = State::Ground;
  alt_ = false;
  if (final == 'M' && sequence_.empty()) {  // mouse report: three raw bytes follow
    state_ = State::MouseReport;
    mouseBytes_.clear();
    return std::nullopt;
  }
  if (!sequence_.empty() && sequence_[0] == '<') {  // SGR mouse report: "M" a press, "m" a release
    const std::vector<int> report = Parameters(sequence_.substr(1));
    // Shift, meta and Ctrl (4, 8, 16) may be held; 32 marks a move, 64 the wheel.
    if (final == 'M' && report.size() == 3 && (report[0] & (3 | 32 | 64)) == 0 && report[1] > 0 && report[2] > 0)
      click_ = Click{report[1] - 1, report[2] - 1};
    return std::nullopt;
  }
  if (!sequence_.empty() && (sequence_[0] < '0' || sequence_[0] > ';'))
    return std::nullopt;  // other private sequences, a terminal's answers among them
  const std::vector<int> parameters = Parameters(sequence_);
  const bool alt = AltModifier(parameters);
  auto key = [alt](Key code) { return std::optional<KeyEvent>(KeyEvent{code, 0, alt}); };
  switch (final) {
    case 'A': return key(Key::Up);
    case 'B': return key(Key::Down);
    case 'C': return key(Key::Right);
    case 'D': return key(Key::Left);
    case 'H': return key(Key::Home);
    case 'F': return key(Key::End);
    case 'Z': return key(Key::BackTab);
    case 'S': return key(Key::F4);  // F4 with modifiers: "1;3S"
    case 'G': return KeypadKey('u', alt);  // the keypad's centre key, 5, on the Linux console
    case 'M':  // keypad Enter with modifiers; a bare CSI M is a mouse report, read above
    case 'j':
    case 'k':
    case 'l':
    case 'm':
    case 'n':
    case 'o':
    case 'p':
    case 'q':
    case 'r':
    case 's':
    case 't':
    case 'u':
    case 'v':
    case 'w':
    case 'x':
    case 'y': return KeypadKey(final, alt);
    case '~':
      switch (parameters[0]) {
        case 1:
        case 7: return key(Key::Home);
        case 4:
        case 8: return key(Key::End);
        case 3: return key(Key::Delete);
        case 14: return key(Key::F4);
        default: return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

std::optional<KeyEvent> KeyDecoder::SingleShiftKey(std::uint8_t final) {
  switch (final) {
    case 'A': return KeyEvent{Key::Up};
    case 'B': return KeyEvent{Key::Down};
    case 'C': return KeyEvent{Key::Right};
    case 'D': return KeyEvent{Key::Left};
    case 'H': return KeyEvent{Key::Home};
    case 'F': return KeyEvent{Key::End};
    case 'S': return KeyEvent{Key::F4};
    default: return KeypadKey(final, false);
  }
}

std::optional<KeyEvent> KeyDecoder::Idle() {
  continuationBytesLeft_ = 0;  // its late bytes are stray ones, dropped
  const State state = state_;
  alt_ = false;
  switch (state) {
    case State::Escape:
      state_ = State::Ground;
      return KeyEvent{Key::Escape};
    case State::SingleShift:  // ESC "O" typed as Alt+O
      state_ = State::Ground;
      return KeyEvent{.Code = Key::Character, .Char = 'O', .Alt = true};
    case State::ControlSequence:
    case State::LinuxFunctionKey:
      state_ = State::DroppingTail;
      return std::nullopt;
    case State::MouseReport:
      mouseDropped_ = true;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace marletcal
