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
// all of it queued from the start. Screen(), Cursor(), Surround() and Row()
// show the screen as the toolkit has composed it now, what the next frame
// shows; the frames that were presented are counted and the last one kept.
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

  // --- what is composed, and what was presented ---
  const CellBuffer& Screen() const { return Shown().Screen; }
  std::optional<CursorPosition> Cursor() const { return Shown().Cursor; }
  Cell Surround() const { return Shown().Surround; }
  const Frame& LastFrame() const { return presented_; }
  int PresentCount() const { return present_count_; }
  // The code page 437 bytes of one screen row, or of a part of it.
  std::string Row(int row, int column = 0, int length = ScreenColumns) const {
    std::string text;
    for (int c = column; c < column + length && c < ScreenColumns; ++c)
      text.push_back(static_cast<char>(Screen().At(c, row).Char));
    return text;
  }

  // --- Terminal ---
  void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) override {
    presented_ = Frame{screen, cursor, surround};
    ++present_count_;
  }
  InputEvent WaitForInput() override {
    if (auto event = PollInput()) return *event;
    throw ScriptExhausted{};
  }
  std::optional<InputEvent> PollInput() override {
    if (script_.empty()) return std::nullopt;
    InputEvent event = script_.front();
    script_.pop_front();
    return event;
  }
  void DiscardInput() override { script_.clear(); }
  void SetFrameSource(FrameSource* source) override { source_ = source; }

 private:
  const Frame& Shown() const { return source_ != nullptr ? source_->ComposedFrame() : presented_; }

  std::deque<InputEvent> script_;
  FrameSource* source_ = nullptr;
  Frame presented_;
  int present_count_ = 0;
};

}  // namespace marletcal
