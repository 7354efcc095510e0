/*
 * Paints a dialog in the order its block is stored: title, counted body lines, captions. Each step
 * leaves the shared session reader at the first item of the next, so none can be skipped or moved.
 */
#include "catalogue/screen_text/dialog_text.h"

#include <string>

#include "catalogue/screen_text/screen_painting.h"
#include "screens/toolkit/form.h"
#include "session/session.h"

namespace marletcal {
namespace {

constexpr int TextColumn = 3;
constexpr int FirstBodyRow = 2;

}  // namespace

void PaintDialog(Session& session, Form& form, const DialogText& dialog) {
  CatalogueReader& reader = session.Reader;
  SeekBlock(reader, session.Language, dialog.Block);

  // The title is shown only in the frame, never painted inside.
  const std::string title = reader.ReadText();
  // When this is false the title is still read, because the body's count comes after it.
  if (dialog.SetsPrintTitle) session.PrintTitle = title;
  form.SetCaption(title);

  form.SetCurrentY(FirstBodyRow);
  PrintCountedLines(reader, form, TextColumn);

  SetButtonCaptions(reader, form, dialog.Buttons);
}

}  // namespace marletcal
