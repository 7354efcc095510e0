/*
 * Painting steps shared by the screen loaders; those given a reader take their items from its
 * current position and leave it just past them.
 */
#include "catalogue/screen_text/screen_painting.h"

#include "catalogue/catalogue_reader.h"
#include "catalogue/screen_text/title_column.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/form.h"

namespace marletcal {

void PrintTitleLine(Form& form, std::string_view title) {
  form.SetCurrentY(0);
  form.SetCurrentX(TitleColumn(title.size()));
  form.PrintLine(title);
}

void PrintCountedLines(CatalogueReader& reader, Form& form, int column) {
  // A count of zero prints nothing and leaves the reader at the item after the count.
  const int count = reader.ReadNumber();
  for (int line = 0; line < count; ++line) {
    // Set for each line, so that none depends on where the one before left the column.
    form.SetCurrentX(column);
    form.PrintLine(reader.ReadText());
  }
}

void SetButtonCaptions(CatalogueReader& reader, Form& form, std::span<const ButtonName> buttons) {
  for (ButtonName button : buttons) form.Button(button).SetCaption(reader.ReadText());
}

}  // namespace marletcal
