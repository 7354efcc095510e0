/*
 * Turns a Space key or a click into a call of the OnClick handler and paints the button's face.
 * Both inputs go through Press(). The caption is kept raw, with its "&" marker, and is parsed
 * again wherever the shown text or the access letter is needed, so no parsed copy can go stale.
 * Draw() and CursorAt() share CaptionColumn(), which keeps the cursor on the letter that was
 * painted.
 */
#include "screens/toolkit/command_button.h"

#include <cctype>
#include <utility>

#include "screens/toolkit/box_drawing.h"
#include "screens/toolkit/caption_text.h"
#include "screens/toolkit/colour_scheme.h"

namespace marletcal {

CommandButton::CommandButton(Form& form, ControlDesign design)
    : Control(form, std::move(design)), caption_(Design().Caption) {}

void CommandButton::SetCaption(std::string_view caption) {
  caption_ = std::string(caption);
  Changed();
}

std::optional<char> CommandButton::AccessKey() const {
  const CaptionText text = ParseCaption(caption_);
  if (!text.AccessIndex) return std::nullopt;
  // std::toupper takes only unsigned char values or EOF; a plain char above 0x7F could arrive
  // negative.
  const auto letter = static_cast<unsigned char>(text.Shown[*text.AccessIndex]);
  return static_cast<char>(std::toupper(letter));
}

void CommandButton::Press() {
  // A copy: the handler may rebind or unload this very button's form.
  const auto handler = OnClick;
  // Calling an empty std::function throws, so a button without a handler does nothing.
  if (handler) handler();
}

// Drops a caption set at run time, so a reloaded form starts with the designed one.
void CommandButton::Reset() {
  Control::Reset();
  caption_ = Design().Caption;
}

// A framed face: single line, double line while focused. With the
// three-dimensional look the top and left edges are lit and the bottom and
// right edges dark.
void CommandButton::Draw(CellBuffer& screen, int column, int row, const ColourScheme& scheme,
                         bool focused) const {
  const int back = BackColor();
  const std::uint8_t face = MakeAttr(scheme.Colour(SchemeEntry::ButtonCaption), back);
  screen.Fill(column, row, Width(), Height(), ' ', face);

  const LineStyle style = focused ? LineStyle::Double : LineStyle::Single;
  if (scheme.Switch(SchemeEntry::ThreeDimensional)) {
    const BoxGlyphs g = GlyphsFor(style);
    const std::uint8_t lit = MakeAttr(15, back);
    const std::uint8_t dark = MakeAttr(0, back);
    const int right = column + Width() - 1;
    const int bottom = row + Height() - 1;
    // The whole frame goes down dark first, then lit cells overwrite the top, the left and three
    // corners. The bottom-right corner stays dark.
    DrawBox(screen, column, row, Width(), Height(), dark, style);
    for (int c = column; c < right; ++c) screen.Put(c, row, g.Horizontal, lit);
    for (int r = row; r < bottom; ++r) screen.Put(column, r, g.Vertical, lit);
    screen.Put(column, row, g.TopLeft, lit);
    screen.Put(column, bottom, g.BottomLeft, lit);
    screen.Put(right, row, g.TopRight, lit);
  } else {
    DrawBox(screen, column, row, Width(), Height(), face, style);
  }

  const CaptionText text = ParseCaption(caption_);
  const int inner = Width() - 2;
  const int length = static_cast<int>(text.Shown.size());
  const int start = CaptionColumn(column, length);
  const int captionRow = row + Height() / 2;
  const std::uint8_t key = MakeAttr(scheme.Colour(SchemeEntry::AccessKeyLetter), back);
  // A caption longer than the face loses its tail, so the right frame cell is never overwritten.
  for (int i = 0; i < length && i < inner; ++i) {
    const bool isKey = text.AccessIndex && static_cast<std::size_t>(i) == *text.AccessIndex;
    screen.Put(start + i, captionRow, static_cast<std::uint8_t>(text.Shown[static_cast<std::size_t>(i)]),
               isKey ? key : face);
  }
}

bool CommandButton::HandleKey(const KeyEvent& key) {
  if (key.Code == Key::Character && key.Char == ' ' && !key.Alt) {
    Press();
    return true;
  }
  // Enter and Esc are reported as unused, even on a Default or Cancel button.
  return false;
}

void CommandButton::HandleClick(int, int) { Press(); }

int CommandButton::CaptionColumn(int column, int captionLength) const {
  const int inner = Width() - 2;
  // Centres inside the frame; an odd spare cell goes to the right. Width 12 with 5 letters gives
  // (10 - 5) / 2 = 2, so the text starts at column + 3.
  return column + 1 + (captionLength < inner ? (inner - captionLength) / 2 : 0);
}

CursorPosition CommandButton::CursorAt(int column, int row) const {
  const CaptionText text = ParseCaption(caption_);
  const int inner = Width() - 2;
  int offset = text.AccessIndex ? static_cast<int>(*text.AccessIndex) : 0;
  if (offset >= inner) offset = 0;  // a key cut off the face: its caption's start
  return CursorPosition{.Column = CaptionColumn(column, static_cast<int>(text.Shown.size())) + offset,
                        .Row = row + Height() / 2,
                        .Look = CursorLook::Hidden};
}

}  // namespace marletcal
