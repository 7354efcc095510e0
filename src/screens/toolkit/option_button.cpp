/*
 * Keeps the option buttons of a form acting as one group, though each button stores only its own
 * flag. Space, an arrow key or a click ends in SetValue(true), which has the form clear the other
 * buttons before this one sets itself. Arrow keys walk the group in TabIndex order and move
 * selection and focus together. The group is gathered from the form's controls on each key, so
 * there is no list to maintain.
 */
#include "screens/toolkit/option_button.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "screens/toolkit/form.h"

namespace marletcal {

namespace {
constexpr std::uint8_t Marker = 0x07;  // the bullet glyph

std::vector<OptionButton*> GroupOf(Form& form) {
  std::vector<OptionButton*> group;
  for (const auto& control : form.Controls())
    if (control->Kind() == ControlKind::OptionButton) group.push_back(static_cast<OptionButton*>(control.get()));
  // A stable sort keeps buttons with equal TabIndex in design order. The casts above rely on the
  // Kind check.
  std::stable_sort(group.begin(), group.end(),
                   [](const OptionButton* a, const OptionButton* b) { return a->TabIndex() < b->TabIndex(); });
  return group;
}
}  // namespace

OptionButton::OptionButton(Form& form, ControlDesign design)
    : Control(form, std::move(design)), value_(Design().Value) {}

void OptionButton::SetValue(bool value) {
  if (value) Parent().SelectOption(*this);
  // Passing false touches no other button, so it can leave the group with nothing selected.
  value_ = value;
  Changed();
}

void OptionButton::Reset() {
  Control::Reset();
  value_ = Design().Value;
}

// An option group is one tab stop: its selected button. Only a group with
// nothing selected falls back on the buttons' own TabStop.
bool OptionButton::IsTabStop() const {
  if (value_) return true;
  for (const auto& control : Parent().Controls())
    if (control->Kind() == ControlKind::OptionButton && static_cast<const OptionButton&>(*control).Value())
      return false;
  return Design().TabStop;
}

void OptionButton::Draw(CellBuffer& screen, int column, int row, const ColourScheme&, bool focused) const {
  // Focus is shown by swapping the two colours: 15 on 1 becomes 1 on 15.
  const std::uint8_t attr =
      focused ? MakeAttr(BackColor(), ForeColor()) : MakeAttr(ForeColor(), BackColor());
  screen.Fill(column, row, Width(), Height(), ' ', attr);
  screen.Put(column, row, '(', attr);
  screen.Put(column + 1, row, value_ ? Marker : ' ', attr);
  screen.Put(column + 2, row, ')', attr);
}

bool OptionButton::HandleKey(const KeyEvent& key) {
  if (key.Code == Key::Character && key.Char == ' ' && !key.Alt) {
    SetValue(true);
    return true;
  }
  int step = 0;
  if (key.Code == Key::Up || key.Code == Key::Left) step = -1;
  if (key.Code == Key::Down || key.Code == Key::Right) step = 1;
  if (step == 0 || key.Alt) return false;
  const std::vector<OptionButton*> group = GroupOf(Parent());
  const auto self = std::find(group.begin(), group.end(), this);
  const int count = static_cast<int>(group.size());
  const int index = static_cast<int>(self - group.begin());
  // Adding count keeps the left operand of % from going negative, so the walk wraps at both ends.
  // With 3 buttons, Up on index 0 gives (0 - 1 + 3) % 3 = 2. A lone button lands on itself.
  OptionButton& next = *group[static_cast<std::size_t>((index + step + count) % count)];
  next.SetValue(true);
  next.SetFocus();
  return true;
}

void OptionButton::HandleClick(int, int) { SetValue(true); }

CursorPosition OptionButton::CursorAt(int column, int row) const {
  return CursorPosition{.Column = column + 1, .Row = row, .Look = CursorLook::Hidden};
}

}  // namespace marletcal
