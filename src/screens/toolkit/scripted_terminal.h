#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "screens/toolkit/cell_buffer.h"
#include "screens/toolkit/terminal.h"

namespace marletcal {

// Thrown by ScriptedTerminal when the toolkit asks for input and the script
// is used up. It is no std::exception, so nothing on the way catches it by
// mistake; tests catch it to stop an event loop.
struct ScriptExhausted {};

// A terminal double for headless tests: input comes from a script of events,
// and the last presented screen, cursor and surround are kept for assertions.
class ScriptedTerminal final : public Terminal {
 public:
  // --- the script ---
  void Push(const InputEvent& event) { script_.push_back(event); }
  void PushKey(Key code) { Push(KeyEvent{.Code = code}); }
  void PushChar(char ch) { Push(KeyEvent{.Code = Key::Character, .Char = static_cast<std::uint8_t>(ch)}); }
  void PushAlt(char ch) { Push(KeyEvent{.Code = Key::Character, .Char = static_cast<std::uint8_t>(ch), .Alt = true}); }
  void PushText(std::string_view text) {
    for (char ch : text) PushChar(ch);
  }
  void PushClick(int column, int row) { Push(MouseEvent{column, row}); }
  std::size_t Remaining() const { return script_.size(); }

  // --- what was presented ---
  const CellBuffer& Screen() const { return screen_; }
  std::optional<CursorPosition> Cursor() const { return cursor_; }
  Cell Surround() const { return surround_; }
  int PresentCount() const { return present_count_; }
  // The code page 437 bytes of one screen row, or of a part of it.
  std::string Row(int row, int column = 0, int length = ScreenColumns) const {
    std::string text;
    for (int c = column; c < column + length && c < ScreenColumns; ++c)
      text.push_back(static_cast<char>(screen_.At(c, row).Char));
    return text;
  }

  // --- Terminal ---
  void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) override {
    screen_ = screen;
    cursor_ = cursor;
    surround_ = surround;
    ++present_count_;
  }
  InputEvent WaitForInput() override {
    if (script_.empty()) throw ScriptExhausted{};
    InputEvent event = script_.front();
    script_.pop_front();
    return event;
  }

 private:
  std::deque<InputEvent> script_;
  CellBuffer screen_;
  std::optional<CursorPosition> cursor_;
  Cell surround_{};
  int present_count_ = 0;
};

}  // namespace marletcal
