/*
 * Draws a one-line field with a drop-down list and turns keys and clicks into a selection. The
 * chosen entry (list_index_) and the highlighted one (highlight_) are kept apart, so moving
 * through an open list selects nothing until Pick commits it. Open copies the selection into the
 * highlight, and Close drops the list with the selection unchanged. first_visible_ is the entry in
 * the list's top row, and drawing, cursor and click handling all use it with ListRows and
 * ListTopRow, so these must agree.
 */
#include "screens/toolkit/combo_box.h"

#include <algorithm>
#include <utility>

#include "screens/toolkit/box_drawing.h"
#include "screens/toolkit/colour_scheme.h"

namespace marletcal {

namespace {
constexpr std::uint8_t DropArrow = 0x19;
constexpr std::uint8_t UpArrow = 0x18;
constexpr std::uint8_t ScrollTrack = 0xB0;
constexpr std::uint8_t ScrollThumb = 0xDB;
constexpr std::uint8_t ArrowAttr = MakeAttr(0, 7);
}  // namespace

ComboBox::ComboBox(Form& form, ControlDesign design) : Control(form, std::move(design)) {}

void ComboBox::AddItem(std::string_view text) {
  items_.emplace_back(text);
  Changed();
}

const std::string& ComboBox::Item(int index) const {
  // The static empty string gives the returned reference something to refer to when nothing is
  // selected (-1) or the index is out of range.
  static const std::string none;
  if (index < 0 || index >= ListCount()) return none;
  return items_[static_cast<std::size_t>(index)];
}

void ComboBox::SetListIndex(int index) {
  // -1 is accepted and clears the selection; other indices outside the list change nothing.
  if (index < -1 || index >= ListCount()) return;
  list_index_ = index;
  Changed();
}

std::string ComboBox::Text() const { return Item(list_index_); }

void ComboBox::Open() {
  // An empty list never opens, so the highlight set below is a real entry.
  if (items_.empty()) return;
  open_ = true;
  highlight_ = list_index_ >= 0 ? list_index_ : 0;
  KeepHighlightVisible();
  Changed();
}

void ComboBox::Close() {
  if (!open_) return;
  open_ = false;
  Changed();
}

void ComboBox::Pick(int index) {
  // Cleared directly rather than through Close, so that closing and selecting report one change,
  // from SetListIndex.
  open_ = false;
  SetListIndex(index);
}

void ComboBox::KeepHighlightVisible() {
  const int rows = ListRows();
  if (highlight_ < first_visible_) first_visible_ = highlight_;
  // Scrolls just far enough: with 5 rows from entry 0, highlight 7 gives 7 - 5 + 1 = 3, showing
  // entries 3 to 7.
  if (highlight_ >= first_visible_ + rows) first_visible_ = highlight_ - rows + 1;
  first_visible_ = std::clamp(first_visible_, 0, std::max(0, ListCount() - rows));
}

void ComboBox::Reset() {
  Control::Reset();
  items_.clear();
  list_index_ = -1;
  open_ = false;
  highlight_ = -1;
  first_visible_ = 0;
}

int ComboBox::ListRows() const { return std::min(ListCount(), MaxVisibleEntries); }

int ComboBox::ListTopRow(int row) const {
  // Below the field if the list fits, otherwise above it: 4 rows under row 20 end on row 24, the
  // last; from row 21 they would not fit, so the list starts at 17.
  return row + 1 + ListRows() <= ScreenRows ? row + 1 : row - ListRows();
}

// The field: the selected entry and a drop-down arrow in the last column; the
// entry stands in reverse colours while the field has the focus.
void ComboBox::Draw(CellBuffer& screen, int column, int row, const ColourScheme&, bool focused) const {
  const std::uint8_t attr =
      focused ? MakeAttr(BackColor(), ForeColor()) : MakeAttr(ForeColor(), BackColor());
  const int textColumns = Width() - 1;
  screen.Fill(column, row, textColumns, 1, ' ', attr);
  const std::string shown = Text();
  for (int i = 0; i < textColumns && i < static_cast<int>(shown.size()); ++i)
    screen.Put(column + i, row, static_cast<std::uint8_t>(shown[static_cast<std::size_t>(i)]), attr);
  screen.Put(column + textColumns, row, DropArrow, ArrowAttr);
}

void ComboBox::DrawList(CellBuffer& screen, int column, int row, const ColourScheme& scheme) const {
  if (!open_) return;
  const int rows = ListRows();
  const int top = ListTopRow(row);
  const bool scrolls = ListCount() > rows;
  // The scroll bar takes the last column, so entries are cut one cell earlier when the list
  // scrolls.
  const int textColumns = Width() - (scrolls ? 1 : 0);
  DrawShadow(screen, column, top, Width(), rows);
  for (int r = 0; r < rows; ++r) {
    const int index = first_visible_ + r;
    const std::uint8_t attr = index == highlight_ ? MakeAttr(BackColor(), ForeColor())
                                                  : MakeAttr(ForeColor(), BackColor());
    screen.Fill(column, top + r, textColumns, 1, ' ', attr);
    const std::string& entry = Item(index);
    for (int i = 0; i < textColumns && i < static_cast<int>(entry.size()); ++i)
      screen.Put(column + i, top + r, static_cast<std::uint8_t>(entry[static_cast<std::size_t>(i)]), attr);
  }
  if (!scrolls) return;
  const std::uint8_t bar = scheme.Attr(SchemeEntry::ScrollBarFore, SchemeEntry::ScrollBarBack);
  const int barColumn = column + Width() - 1;
  for (int r = 0; r < rows; ++r) screen.Put(barColumn, top + r, ScrollTrack, bar);
  screen.Put(barColumn, top, UpArrow, bar);
  screen.Put(barColumn, top + rows - 1, DropArrow, bar);
  const int track = rows - 2;
  if (track > 0) {
    const int span = ListCount() - rows;
    // Scales the scroll position to the track: 8 rows of 20 entries give a track of 6 and a span
    // of 12, so first_visible_ 6 puts the thumb at 6 * 5 / 12 = 2 and 12 at 5, the track's last
    // cell.
    const int thumb = span > 0 ? first_visible_ * (track - 1) / span : 0;
    screen.Put(barColumn, top + 1 + thumb, ScrollThumb, bar);
  }
}

CursorPosition ComboBox::ListCursorAt(int column, int row) const {
  // The scroll bar can move the highlight out of view; the cursor then goes to the list's top row.
  const int entry = highlight_ >= first_visible_ && highlight_ < first_visible_ + ListRows() ? highlight_ - first_visible_ : 0;
  return CursorPosition{.Column = column, .Row = ListTopRow(row) + entry, .Look = CursorLook::Hidden};
}

void ComboBox::HandleListClick(int column, int row, int fieldColumn, int fieldRow) {
  const int rows = ListRows();
  const int top = ListTopRow(fieldRow);
  if (column < fieldColumn || column >= fieldColumn + Width() || row < top || row >= top + rows) {
    Close();
    return;
  }
  if (ListCount() > rows && column == fieldColumn + Width() - 1) {
    // The scroll bar: arrows step, the track pages.
    int step = 0;
    if (row == top) step = -1;
    else if (row == top + rows - 1) step = 1;
    else step = row - top < rows / 2 ? -rows : rows;
    // Only the view moves, not the highlight; the next movement key scrolls back to it. The upper
    // bound is positive because this branch needs more entries than rows.
    first_visible_ = std::clamp(first_visible_ + step, 0, ListCount() - rows);
    Changed();
    return;
  }
  Pick(first_visible_ + (row - top));
}

bool ComboBox::HandleKey(const KeyEvent& key) {
  if (open_) {
    switch (key.Code) {
      case Key::Up: highlight_ = std::max(0, highlight_ - 1); break;
      case Key::Down: highlight_ = std::min(ListCount() - 1, highlight_ + 1); break;
      case Key::Home: highlight_ = 0; break;
      case Key::End: highlight_ = ListCount() - 1; break;
      case Key::Enter: Pick(highlight_); return true;
      case Key::Escape: Close(); return true;
      default:
        // Any other key closes the list and then acts as usual.
        Close();
        return false;
    }
    KeepHighlightVisible();
    Changed();
    return true;
  }
  // Tested before the plain Down below, which would otherwise take Alt+Down as a step.
  const bool opens = (key.Code == Key::Down && key.Alt) || key.Code == Key::F4 ||
                     (key.Code == Key::Character && key.Char == ' ' && !key.Alt);
  if (opens) {
    Open();
    return true;
  }
  if (key.Alt) return false;
  if (key.Code == Key::Up) {
    // At either end of the list the key is still consumed, though the selection stays.
    if (list_index_ > 0) SetListIndex(list_index_ - 1);
    return true;
  }
  if (key.Code == Key::Down) {
    if (list_index_ + 1 < ListCount()) SetListIndex(list_index_ + 1);
    return true;
  }
  return false;
}

void ComboBox::HandleClick(int, int) {
  if (open_) Close();
  else Open();
}

}  // namespace marletcal
