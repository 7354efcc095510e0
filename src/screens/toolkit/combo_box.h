#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/toolkit/control.h"

namespace marletcal {

// A drop-down list (style 2): a one-row field showing the selected entry and
// a list that opens below it. The field cannot be typed into.
class ComboBox final : public Control {
 public:
  static constexpr int MaxVisibleEntries = 8;  // more entries add a scroll bar

  ComboBox(Form& form, ControlDesign design);

  // Appends an entry; entries keep the order in which they were added.
  void AddItem(std::string_view text);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& Item(int index) const;  // "" outside the list
  // 0-based index of the selected entry, -1 when none is selected.
  int ListIndex() const { return list_index_; }
  // Selects an entry; -1 clears the selection, other values outside the list
  // change nothing.
  void SetListIndex(int index);
  // The selected entry's text; "" when none is selected.
  std::string Text() const;

  // The opened list.
  bool IsOpen() const { return open_; }
  int HighlightedIndex() const { return highlight_; }
  void Open();
  void Close();  // without changing the selection

  void Reset() override;
  void Draw(CellBuffer& screen, int column, int row, const ColourScheme& scheme,
            bool focused) const override;
  // The opened list, drawn above everything else; the field's screen origin.
  void DrawList(CellBuffer& screen, int column, int row, const ColourScheme& scheme) const;
  // The opened list's highlighted entry, for the field at screen (column, row).
  CursorPosition ListCursorAt(int column, int row) const;
  // Screen rectangle of the opened list (first row, rows) for a field at row.
  int ListTopRow(int row) const;
  int ListRows() const;
  // A click at a screen cell while the list is open; picks an entry or closes.
  void HandleListClick(int column, int row, int fieldColumn, int fieldRow);
  bool HandleKey(const KeyEvent& key) override;
  void HandleClick(int column, int row) override;

 private:
  void Pick(int index);
  void KeepHighlightVisible();
  std::vector<std::string> items_;
  int list_index_ = -1;
  bool open_ = false;
  int highlight_ = -1;
  int first_visible_ = 0;
};

}  // namespace marletcal
