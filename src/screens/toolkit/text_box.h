#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screens/toolkit/control.h"

namespace marletcal {

// A framed single-line edit field. It keeps the whole typed text (up to
// MaxLength bytes) and scrolls sideways when the text is wider than its
// visible columns.
class TextBox final : public Control {
 public:
  static constexpr std::size_t MaxLength = 255;

  TextBox(Form& form, ControlDesign design);

  const std::string& Text() const { return text_; }
  // Replaces the text (cut to MaxLength); the insertion point goes to its end.
  void SetText(std::string_view text);
  std::size_t InsertionPoint() const { return caret_; }
  // Columns of text visible inside the frame.
  int VisibleColumns() const;

  void Reset() override;
  void Draw(CellBuffer& screen, int column, int row, const ColourScheme& scheme,
            bool focused) const override;
  bool HandleKey(const KeyEvent& key) override;
  void HandleClick(int column, int row) override;
  CursorPosition CursorAt(int column, int row) const override;

 private:
  void KeepCaretVisible();
  std::string text_;
  std::size_t caret_ = 0;   // insertion point, 0..size
  std::size_t scroll_ = 0;  // first visible byte
};

}  // namespace marletcal
