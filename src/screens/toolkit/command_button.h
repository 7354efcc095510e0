#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "screens/toolkit/control.h"

namespace marletcal {

// A push button three rows high. Its caption is drawn in scheme entry 4 and
// its access-key letter in entry 0, both on the button's BackColor.
class CommandButton final : public Control {
 public:
  CommandButton(Form& form, ControlDesign design);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);  // "&" marks the access key
  bool IsDefault() const { return Design().Role == ButtonRole::Default; }
  bool IsCancel() const { return Design().Role == ButtonRole::Cancel; }
  // The access-key letter in upper case, if the caption marks one.
  std::optional<char> AccessKey() const;

  // Presses the button: raises OnClick at once.
  void Press();

  std::function<void()> OnClick;

  void Reset() override;
  void Draw(CellBuffer& screen, int column, int row, const ColourScheme& scheme,
            bool focused) const override;
  bool HandleKey(const KeyEvent& key) override;
  void HandleClick(int column, int row) override;
  // On the access key's letter, as dialog puts its cursor on a button's.
  CursorPosition CursorAt(int column, int row) const override;

 private:
  // Screen column of the caption's first letter, for the button at `column`.
  int CaptionColumn(int column, int captionLength) const;
  std::string caption_;
};

}  // namespace marletcal
