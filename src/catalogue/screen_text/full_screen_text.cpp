#include "catalogue/screen_text/full_screen_text.h"

#include <string>

#include "catalogue/screen_text/screen_painting.h"
#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/text_box.h"
#include "session/session.h"

namespace marletcal {
namespace {

constexpr int TextColumn = 3;
constexpr int FirstBodyRow = 3;
constexpr int FooterRow = 24;

// The box's input line stands beside the prompt, its left frame right after
// the prompt's last character; the row above the prompt, which the box's top
// frame covers, stays blank.
void PrintPrompt(CatalogueReader& reader, Form& form) {
  const std::string prompt = reader.ReadText();
  form.Box(txtOffset).Move(TextColumn + static_cast<int>(prompt.size()), form.CurrentY());
  form.PrintLine("");
  form.SetCurrentX(TextColumn);
  form.PrintLine(prompt);
}

}  // namespace

void PaintFullScreen(Session& session, Form& form, const FullScreenText& screen) {
  CatalogueReader& reader = session.Reader;
  SeekBlock(reader, session.Language, screen.Block);

  session.PrintTitle = reader.ReadText();
  if (screen.Printing) session.PrintTitle += session.ModelName;
  PrintTitleLine(form, session.PrintTitle);

  form.SetCurrentY(FirstBodyRow);
  PrintCountedLines(reader, form, TextColumn);

  if (screen.HasPrompt) PrintPrompt(reader, form);

  form.SetCurrentX(TextColumn);
  form.SetCurrentY(FooterRow);
  form.PrintLine(session.FooterLine);

  SetButtonCaptions(reader, form, screen.Buttons);

  if (screen.Printing) session.PrintTitle = reader.ReadText() + session.ModelName;
}

}  // namespace marletcal
