#pragma once

// A headless toolkit with the program's forms, a session in a chosen language
// and the helpers to run a loader as a form's Load and read the screen back.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "screens/create_forms.h"
#include "screens/form_names.h"
#include "screens/toolkit/control.h"
#include "screens/toolkit/form.h"
#include "scripted_terminal.h"
#include "screens/toolkit/toolkit.h"
#include "session/session.h"
#include "typed_name_printing.h"
#include "support/language_printing.h"

namespace marletcal::test {

using Loader = std::function<void(Session&, Form&)>;

struct CellPosition {
  int Column = 0;
  int Row = 0;
  friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

inline void PrintTo(const CellPosition& p, std::ostream* os) { *os << "(" << p.Column << ", " << p.Row << ")"; }

inline CellPosition PositionOf(const Control& control) { return {control.Left(), control.Top()}; }

class ScreenFixture {
 public:
  explicit ScreenFixture(Language language) {
    session.Language = language;
    CreateForms(toolkit);
  }

  // Shows the form with the loader as its Load handler.
  Form& Load(FormName formName, const Loader& loader) {
    Form& form = toolkit.FindForm(formName);
    form.OnLoad = [this, &form, loader] { loader(session, form); };
    form.Show();
    return form;
  }

  // The code page 437 bytes shown on a screen row.
  std::string Row(int row, int column = 0, int length = ScreenColumns) const {
    return terminal.Row(row, column, length);
  }

  ScriptedTerminal terminal;
  Toolkit toolkit{terminal};
  Session session;
};

// The text stands at (column, row) of the screen with a blank before it and
// after it (where those cells are on the screen).
inline void ExpectTextAt(const ScreenFixture& screen, int column, int row, std::string_view text) {
  const int length = static_cast<int>(text.size());
  const int from = column > 0 ? column - 1 : column;
  const int to = column + length < ScreenColumns ? column + length + 1 : column + length;
  std::string expected = column > 0 ? " " : "";
  expected += text;
  if (column + length < ScreenColumns) expected += " ";
  EXPECT_EQ(screen.Row(row, from, to - from), expected) << "at (" << column << ", " << row << ")";
}

// Cells of a row that must be blank.
inline void ExpectBlank(const ScreenFixture& screen, int column, int row, int length) {
  EXPECT_EQ(screen.Row(row, column, length), std::string(static_cast<std::size_t>(length), ' '))
      << "row " << row << " from column " << column;
}

// A row holding only the text at the column.
inline void ExpectOnlyTextOnRow(const ScreenFixture& screen, int column, int row, std::string_view text) {
  std::string expected(static_cast<std::size_t>(column), ' ');
  expected += text;
  expected.resize(ScreenColumns, ' ');
  EXPECT_EQ(screen.Row(row), expected) << "row " << row;
}

}  // namespace marletcal::test
