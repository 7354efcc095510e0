#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marletcal::e2e {

// One cell of a tmux pane as `capture-pane -e` reports it, with its colours
// read back into PC colour numbers (0 black, 1 blue, ... 15 bright white):
// a terminal colour 0-7 with bold counts as its bright colour, as it is
// shown on 8-colour terminals. -1 is the terminal's default colour.
struct PaneCell {
  std::string Glyph = " ";  // UTF-8
  int Foreground = -1;
  int Background = -1;
};

class PaneScreen {
 public:
  // `captured` is the output of `tmux capture-pane -p -e -N`.
  static PaneScreen Parse(std::string_view captured, int columns, int rows);

  const PaneCell& At(int column, int row) const;
  // The glyphs of one row, or of a part of it.
  std::string Text(int row, int column = 0, int length = -1) const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  friend bool operator==(const PaneScreen&, const PaneScreen&);

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<PaneCell> cells_;
};

// The pane, row by row between bars, for failure messages.
std::string Dump(const PaneScreen& screen);

}  // namespace marletcal::e2e
