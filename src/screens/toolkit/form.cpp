/*
 * Keeps a form's controls, printed text and caption, and paints them into the cell buffer.
 * Showing, hiding and unloading are handed to the toolkit, while the form supplies the steps for
 * resetting, discarding and drawing itself. Controls are created once in the constructor and only
 * reset at each load or unload, so references to them stay valid. Printed text lives in a cell
 * array beside a mask of the cells written, both sized at load and emptied at unload.
 */
#include "screens/toolkit/form.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "screens/toolkit/box_drawing.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

namespace {
std::unique_ptr<Control> MakeControl(Form& form, const ControlDesign& design) {
  switch (design.Kind) {
    case ControlKind::CommandButton: return std::make_unique<CommandButton>(form, design);
    case ControlKind::OptionButton: return std::make_unique<OptionButton>(form, design);
    case ControlKind::TextBox: return std::make_unique<TextBox>(form, design);
    case ControlKind::ComboBox: return std::make_unique<ComboBox>(form, design);
  }
  // Reached only by a value outside the enumeration; the switch has no default.
  throw std::invalid_argument("unknown control kind");
}

template <typename Type, ControlKind Kind>
Type& Typed(Form& form, ControlName<Kind> name) {
  for (const auto& control : form.Controls())
    if (control->Kind() == Kind && control->Name() == name.Text) return static_cast<Type&>(*control);
  throw std::invalid_argument(form.Name() + " has no control " + std::string(name.Text));
}
}  // namespace

Form::Form(Toolkit& toolkit, FormDesign design)
    : toolkit_(toolkit), design_(std::move(design)), caption_(design_.Caption) {
  // Controls receive a form that is still being built, so their constructors may store the
  // reference but must not use the form. The design order becomes the drawing order.
  for (const ControlDesign& control : design_.Controls) controls_.push_back(MakeControl(*this, control));
}

Form::~Form() = default;

bool Form::Active() const { return toolkit_.ActiveForm() == this; }

void Form::Show() { toolkit_.Show(*this); }
void Form::ShowModal() { toolkit_.ShowModal(*this); }
void Form::Hide() { toolkit_.Hide(*this); }
void Form::Unload() { toolkit_.Unload(*this); }

void Form::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Changed();
}

void Form::SetCurrentX(int column) { current_x_ = column; }
void Form::SetCurrentY(int row) { current_y_ = row; }

void Form::PrintLine(std::string_view cp437) {
  const int width = ClientWidth();
  const int height = ClientHeight();
  // Text for a row outside the client area, or for a form that is not loaded, is dropped, but the
  // print position still moves on below.
  if (loaded_ && current_y_ >= 0 && current_y_ < height) {
    int column = current_x_;
    for (char ch : cp437) {
      if (column >= 0 && column < width) {
        // Cells are stored row by row: in a client area 80 wide, column 5 of row 2 is index 165.
        const auto index = static_cast<std::size_t>(current_y_ * width + column);
        printed_[index] = Cell{static_cast<std::uint8_t>(ch), MakeAttr(ForeColor(), BackColor())};
        printed_mask_[index] = true;
      }
      // Advances for clipped characters as well, so a start at column -2 loses the first two
      // characters and the third lands in column 0.
      ++column;
    }
  }
  current_x_ = 0;
  ++current_y_;
  // An empty line only moves the position, so there is nothing to redraw.
  if (!cp437.empty()) Changed();
}

CommandButton& Form::Button(ButtonName name) { return Typed<CommandButton>(*this, name); }
OptionButton& Form::Option(OptionName name) { return Typed<OptionButton>(*this, name); }
TextBox& Form::Box(TextBoxName name) { return Typed<TextBox>(*this, name); }
ComboBox& Form::Combo(ComboName name) { return Typed<ComboBox>(*this, name); }

std::vector<Control*> Form::TabOrder() const {
  std::vector<Control*> order;
  for (const auto& control : controls_)
    if (control->IsTabStop()) order.push_back(control.get());
  // The stable sort keeps controls with equal tab indexes in design order.
  std::stable_sort(order.begin(), order.end(),
                   [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

// Paints in layers: background, then printed cells, then controls, so a control covers text
// printed beneath it. The form must be loaded, because the mask is read for each client cell and
// is empty after Discard.
void Form::DrawClient(CellBuffer& screen, const ColourScheme& scheme, bool focusVisible) const {
  const int left = ClientLeft();
  const int top = ClientTop();
  const int width = ClientWidth();
  const int height = ClientHeight();
  screen.Fill(left, top, width, height, ' ', MakeAttr(ForeColor(), BackColor()));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const auto index = static_cast<std::size_t>(r * width + c);
      // Unwritten cells are skipped, which tells them apart from printed blanks.
      if (printed_mask_[index]) screen.Put(left + c, top + r, printed_[index].Char, printed_[index].Attr);
    }
  for (const auto& control : controls_)
    control->Draw(screen, left + control->Left(), top + control->Top(), scheme,
                  focusVisible && control.get() == focused_);
}

// Double-line frame; the caption stands centred in the top frame row with a
// blank either side.
void Form::DrawFrame(CellBuffer& screen, std::uint8_t attr) const {
  if (Frame() == 0) return;
  DrawBox(screen, Left(), Top(), Width(), Height(), attr, LineStyle::Double);
  if (caption_.empty()) return;
  // Leaves room for both corners and both blanks, so even a cut caption never overwrites a corner.
  const int room = Width() - 4;
  if (room <= 0) return;
  std::string shown(1, ' ');
  shown.append(caption_, 0, static_cast<std::size_t>(room)).push_back(' ');
  // In a frame 20 wide, a 4-letter caption makes 6 characters and starts 7 columns from the left
  // edge.
  const int start = Left() + (Width() - static_cast<int>(shown.size())) / 2;
  screen.PutText(start, Top(), shown, attr);
}

// Treats all option buttons of the form as one group and clears the others. The selected one is
// not touched here.
void Form::SelectOption(OptionButton& selected) {
  for (const auto& control : controls_)
    if (control->Kind() == ControlKind::OptionButton && control.get() != &selected)
      static_cast<OptionButton&>(*control).SetValueQuietly(false);
}

void Form::Changed() {
  // A form that is not visible asks for no redraw, so it can be filled before it is shown.
  if (visible_) toolkit_.Refresh();
}

void Form::ResetToDesign() {
  caption_ = design_.Caption;
  current_x_ = 0;
  current_y_ = 0;
  // The max keeps a negative product from turning into a huge unsigned size.
  const auto cells = static_cast<std::size_t>(std::max(0, ClientWidth() * ClientHeight()));
  printed_.assign(cells, Cell{});
  printed_mask_.assign(cells, false);
  for (const auto& control : controls_) control->Reset();
  // No control has the focus after a load until one is given it.
  focused_ = nullptr;
  loaded_ = true;
  // Discard leaves this count alone, so each load has its own number.
  ++load_count_;
}

void Form::Discard() {
  // From here on PrintLine stores nothing, which matters because the cell arrays are emptied
  // below.
  loaded_ = false;
  visible_ = false;
  caption_ = design_.Caption;
  current_x_ = 0;
  current_y_ = 0;
  printed_.clear();
  printed_mask_.clear();
  // The controls go back to their design state but are not destroyed.
  for (const auto& control : controls_) control->Reset();
  focused_ = nullptr;
}

}  // namespace marletcal
