#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "screens/toolkit/cell_buffer.h"

namespace marletcal {

enum class Key {
  Character,  // a printable code page 437 byte in KeyEvent::Char
  Enter,
  Escape,
  Tab,
  BackTab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Backspace,
  Delete,
  F4,
};

struct KeyEvent {
  Key Code = Key::Character;
  std::uint8_t Char = 0;  // for Key::Character
  bool Alt = false;       // Alt held (or ESC-then-key)
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// A left-button press, in screen coordinates of the 80 x 25 display.
struct MouseEvent {
  int Column = 0;
  int Row = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent>;

// Shown where text is typed; elsewhere hidden, yet standing on the focused
// control, as screen readers and magnifiers follow the cursor.
enum class CursorLook { Shown, Hidden };

struct CursorPosition {
  int Column = 0;
  int Row = 0;
  CursorLook Look = CursorLook::Shown;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// One whole picture of the display: the screen, the cursor on it (or none)
// and the cell shown around it in a larger terminal.
struct Frame {
  CellBuffer Screen;
  std::optional<CursorPosition> Cursor;
  Cell Surround;
};

// Where a terminal double can look at the screen as composed now, between the
// frames that reach it.
class FrameSource {
 public:
  virtual ~FrameSource() = default;
  virtual const Frame& ComposedFrame() = 0;
};

// What the toolkit needs of a terminal. The only implementation that touches
// a real terminal lives in screens/terminal; tests use doubles.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Puts the screen on the terminal now (only the cells that changed), with the
  // cursor at the given cell (shown or hidden there), or hidden anywhere. In a terminal larger than 80 x 25 the
  // screen stands centred and every cell around it shows `surround` (the desktop).
  virtual void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) = 0;
  // Blocks, using no CPU, until the user presses a key or clicks. Resizes and
  // other terminal matters are handled inside and never reach the caller.
  virtual InputEvent WaitForInput() = 0;
  // A key or click that has already arrived, without waiting; none when the
  // user has typed nothing more yet.
  virtual std::optional<InputEvent> PollInput() { return std::nullopt; }
  // Drops every key and click that has arrived and not been taken yet.
  virtual void DiscardInput() {}
  // The toolkit that draws on this terminal, or nullptr when it goes.
  virtual void SetFrameSource(FrameSource*) {}
};

}  // namespace marletcal
