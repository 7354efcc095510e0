#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "screens/toolkit/cell_buffer.h"
#include "screens/toolkit/form_design.h"
#include "screens/toolkit/terminal.h"

namespace marletcal {

class ColourScheme;
class Form;

// What every control kind shares. A control object lives as long as its form
// (the whole run); loading the form resets it to its design, so references
// held by handlers stay valid across unload and reload.
class Control {
 public:
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return design_.Kind; }
  const std::string& Name() const { return design_.Name; }
  const ControlDesign& Design() const { return design_; }
  Form& Parent() { return form_; }
  const Form& Parent() const { return form_; }

  int Top() const { return top_; }    // client cells of the form
  int Left() const { return left_; }
  int Height() const { return design_.Height; }
  int Width() const { return design_.Width; }
  int TabIndex() const { return design_.TabIndex; }
  int ForeColor() const { return design_.ForeColor; }
  int BackColor() const { return design_.BackColor; }

  // Places the control at a client position; its size does not change.
  void Move(int left, int top);
  // Gives this control the focus, making its form the active one (shown first
  // if it is not visible). OnGotFocus follows from the event loop once the
  // running handler has ended.
  void SetFocus();
  // True while this control is the focused control of its form (the form
  // need not be active).
  bool HasFocus() const;

  // Raised, queued, whenever the control receives the focus.
  std::function<void()> OnGotFocus;

  // --- used by the toolkit ---
  // Whether Tab may stop here (option buttons: only the selected one of the group).
  virtual bool IsTabStop() const { return design_.TabStop; }
  // Back to the design state (at every load of the form).
  virtual void Reset();
  // Draws the control with its top-left cell at screen (column, row).
  virtual void Draw(CellBuffer& screen, int column, int row, const ColourScheme& scheme,
                    bool focused) const = 0;
  // A key while the control has the focus; true when the control used it.
  virtual bool HandleKey(const KeyEvent& key) { (void)key; return false; }
  // A left click at control-relative cell (column, row); the toolkit has
  // already given the control the focus where that applies.
  virtual void HandleClick(int column, int row) { (void)column; (void)row; }
  // Screen cell of the cursor while the control has the focus, for the
  // control drawn at screen (column, row): the caret where text is typed,
  // else hidden on the cell that says what is focused. The top-left cell
  // unless the control knows better.
  virtual CursorPosition CursorAt(int column, int row) const {
    return CursorPosition{.Column = column, .Row = row, .Look = CursorLook::Hidden};
  }
  bool Contains(int clientColumn, int clientRow) const;

 protected:
  Control(Form& form, ControlDesign design);
  // Puts the change on the screen at once.
  void Changed();

 private:
  Form& form_;
  ControlDesign design_;
  int top_ = 0;
  int left_ = 0;
};

}  // namespace marletcal
