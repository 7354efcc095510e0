/*
 * Edits one line of text through a window that may be narrower than the text. The state is the
 * text, a caret index from 0 to the text's length, and the index of the first character shown.
 * Whatever moves the caret or changes the text calls KeepCaretVisible() before Changed(), because
 * drawing and cursor placement both trust the scroll offset.
 */
#include "screens/toolkit/text_box.h"

#include <algorithm>
#include <utility>

#include "screens/toolkit/box_drawing.h"

namespace marletcal {

TextBox::TextBox(Form& form, ControlDesign design) : Control(form, std::move(design)) {}

void TextBox::SetText(std::string_view text) {
  // Text beyond MaxLength is cut off silently, the same limit that typing obeys.
  text_ = std::string(text.substr(0, std::min(text.size(), MaxLength)));
  caret_ = text_.size();
  KeepCaretVisible();
  Changed();
}

// At least one column, even for a very narrow box: with none, scroll_ would pass caret_ and their
// unsigned difference would wrap.
int TextBox::VisibleColumns() const { return std::max(1, Width() - 2); }

void TextBox::Reset() {
  Control::Reset();
  text_.clear();
  caret_ = 0;
  scroll_ = 0;
}

// The insertion point always stands in one of the visible columns; as much of
// the text as fits is shown left of it.
void TextBox::KeepCaretVisible() {
  const auto columns = static_cast<std::size_t>(VisibleColumns());
  // The caret needs a cell after the last character, hence the + 1. With 4 columns, 5 characters
  // and the caret at 5, fullest is 2 and scroll_ becomes 2: three characters show and the caret
  // takes the fourth column.
  const std::size_t fullest = text_.size() + 1 > columns ? text_.size() + 1 - columns : 0;
  scroll_ = std::min(scroll_, fullest);
  if (caret_ < scroll_) scroll_ = caret_;
  if (caret_ >= scroll_ + columns) scroll_ = caret_ + 1 - columns;
}

void TextBox::Draw(CellBuffer& screen, int column, int row, const ColourScheme&, bool) const {
  const std::uint8_t attr = MakeAttr(ForeColor(), BackColor());
  screen.Fill(column, row, Width(), Height(), ' ', attr);
  DrawBox(screen, column, row, Width(), Height(), attr, LineStyle::Single);
  const int columns = VisibleColumns();
  for (int i = 0; i < columns; ++i) {
    const std::size_t index = scroll_ + static_cast<std::size_t>(i);
    if (index >= text_.size()) break;
    screen.Put(column + 1 + i, row + Height() / 2, static_cast<std::uint8_t>(text_[index]), attr);
  }
}

bool TextBox::HandleKey(const KeyEvent& key) {
  if (key.Alt) return false;
  switch (key.Code) {
    case Key::Character:
      // Control codes are swallowed: reported as used, but neither inserted nor redrawn. A
      // character typed into a full box is also used up without effect.
      if (key.Char < 0x20) return true;
      if (text_.size() < MaxLength) text_.insert(caret_++, 1, static_cast<char>(key.Char));
      break;
    case Key::Left:
      if (caret_ > 0) --caret_;
      break;
    case Key::Right:
      if (caret_ < text_.size()) ++caret_;
      break;
    case Key::Home:
      caret_ = 0;
      break;
    case Key::End:
      caret_ = text_.size();
      break;
    case Key::Backspace:
      if (caret_ > 0) text_.erase(--caret_, 1);
      break;
    case Key::Delete:
      if (caret_ < text_.size()) text_.erase(caret_, 1);
      break;
    default:
      return false;
  }
  KeepCaretVisible();
  Changed();
  return true;
}

void TextBox::HandleClick(int column, int row) {
  if (row != Height() / 2 || column < 1 || column > VisibleColumns()) return;
  // Column 1 is the first cell inside the frame. With scroll_ at 2, a click on column 3 puts the
  // caret at 4; a click past the text puts it at the end.
  caret_ = std::min(text_.size(), scroll_ + static_cast<std::size_t>(column - 1));
  KeepCaretVisible();
  Changed();
}

CursorPosition TextBox::CursorAt(int column, int row) const {
  return CursorPosition{.Column = column + 1 + static_cast<int>(caret_ - scroll_), .Row = row + Height() / 2};
}

}  // namespace marletcal
