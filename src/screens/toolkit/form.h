#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screens/toolkit/cell_buffer.h"
#include "screens/toolkit/form_design.h"

namespace marletcal {

class ColourScheme;
class Control;
class CommandButton;
class ComboBox;
class OptionButton;
class TextBox;
class Toolkit;

// A form lives for the whole run. Its state is one of: not loaded, loaded and
// hidden, visible. Unload discards the loaded state (controls' state, printed
// text, focus, caption, print position); the next show rebuilds it from the
// design and runs OnLoad again. A handler may unload its own form and run on.
class Form {
 public:
  Form(Toolkit& toolkit, FormDesign design);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return design_.Name; }
  const FormDesign& Design() const { return design_; }
  Toolkit& Owner() { return toolkit_; }

  // --- state ---
  bool Loaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  bool Active() const;

  // --- placement and colours (fixed by the design) ---
  int Top() const { return design_.Top; }
  int Left() const { return design_.Left; }
  int Height() const { return design_.Height; }
  int Width() const { return design_.Width; }
  FormBorder BorderStyle() const { return design_.BorderStyle; }
  int BackColor() const { return design_.BackColor; }
  int ForeColor() const { return design_.ForeColor; }
  // The client area: inside the frame, or the whole form without one.
  int ClientTop() const { return Top() + Frame(); }
  int ClientLeft() const { return Left() + Frame(); }
  int ClientHeight() const { return Height() - 2 * Frame(); }
  int ClientWidth() const { return Width() - 2 * Frame(); }

  // --- operations (each is on the screen before it returns) ---
  // Loads the form if needed (OnLoad runs while it is still invisible), puts it
  // on top and makes it active. A newly loaded form focuses its first tab stop.
  void Show();
  // As Show, then runs a nested event loop until the form is hidden or unloaded.
  void ShowModal();
  // Off the screen; stays loaded and keeps its whole state.
  void Hide();
  // Off the screen and back to not loaded; does nothing when not loaded.
  void Unload();

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  // Print position in client cells (column, row); 0, 0 at load.
  int CurrentX() const { return current_x_; }
  int CurrentY() const { return current_y_; }
  void SetCurrentX(int column);
  void SetCurrentY(int row);
  // Draws code page 437 text at the print position in ForeColor on BackColor
  // (clipped at the client area), then moves to column 0 of the next row. The
  // text stays on the form until it is unloaded.
  void PrintLine(std::string_view cp437);

  // --- controls, by their typed names (the type fixes the kind); throws
  // std::invalid_argument for a name this form does not hold ---
  CommandButton& Button(ButtonName name);
  OptionButton& Option(OptionName name);
  TextBox& Box(TextBoxName name);
  ComboBox& Combo(ComboName name);
  // In design order.
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

  // The control that holds (or, on an inactive form, will hold) the focus.
  Control* FocusedControl() const { return focused_; }

  // Raised inside the show that loads the form, before it is visible.
  std::function<void()> OnLoad;

  // --- used by the toolkit and the controls ---
  // Focusable controls in rising TabIndex.
  std::vector<Control*> TabOrder() const;
  // Draws the form's client area, printed text and controls (not the frame).
  void DrawClient(CellBuffer& screen, const ColourScheme& scheme, bool focusVisible) const;
  // Draws the frame and caption in the given attribute (framed forms only).
  void DrawFrame(CellBuffer& screen, std::uint8_t attr) const;
  // Counts loads, so that queued events for an earlier load can be dropped.
  unsigned LoadCount() const { return load_count_; }
  // Clears the other option buttons of the group.
  void SelectOption(OptionButton& selected);
  void Changed();

 private:
  friend class Toolkit;
  int Frame() const { return design_.BorderStyle == FormBorder::Framed ? 1 : 0; }
  void ResetToDesign();  // load: design state
  void Discard();        // unload: no loaded state

  Toolkit& toolkit_;
  FormDesign design_;
  std::vector<std::unique_ptr<Control>> controls_;
  bool loaded_ = false;
  bool visible_ = false;
  std::string caption_;
  int current_x_ = 0;
  int current_y_ = 0;
  std::vector<Cell> printed_;         // client area, row by row
  std::vector<bool> printed_mask_;    // which cells hold printed text
  Control* focused_ = nullptr;
  unsigned load_count_ = 0;
};

}  // namespace marletcal
