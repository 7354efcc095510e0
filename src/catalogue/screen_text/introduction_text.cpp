/*
 * Paints the introduction screen from one catalogue block and fills the session's PrintTitle,
 * VersionText and FooterLine on the way. The reader only moves forward here, so the order of the
 * steps is the order of the stored items, and a step moved or left out would give the later ones
 * the wrong text. Texts above the footer follow one another down from the form's current print
 * row, and the controls beside them take their row from it.
 */
#include "catalogue/screen_text/introduction_text.h"

#include <array>
#include <string>
#include <string_view>

#include "catalogue/blocks.h"
#include "catalogue/screen_text/footer_line.h"
#include "catalogue/screen_text/screen_painting.h"
#include "screens/form_names.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/option_button.h"
#include "session/build_config.h"
#include "session/session.h"

namespace marletcal {
namespace {

constexpr int TextColumn = 3;
constexpr int OptionTextColumn = 7;
constexpr int FirstBodyRow = 2;
constexpr int FooterRow = 24;
constexpr std::array Buttons{cmdCalibrate, cmdQuit};

void PrintPrinterLabel(CatalogueReader& reader, Form& form) {
  const std::string label = reader.ReadText();
  form.SetCurrentX(TextColumn);
  // The list starts right after the label's last character; code page 437 has one byte per
  // character, so size() counts columns. It is moved before the label is printed, while CurrentY
  // is still the label's row.
  form.Combo(cboModel).Move(TextColumn + static_cast<int>(label.size()), form.CurrentY());
  form.PrintLine(label);
  form.PrintLine("");
}

// The option button has no caption: its text is these lines, starting on
// the button's row.
void PrintOption(CatalogueReader& reader, Form& form, OptionName option) {
  form.Option(option).Move(TextColumn, form.CurrentY());
  PrintCountedLines(reader, form, OptionTextColumn);
}

void ComposeFooter(Session& session) {
  CatalogueReader& reader = session.Reader;
  // Read into locals one by one, because C++ leaves the order of evaluating function arguments
  // open and reads inside the call could swap the texts.
  const std::string hint = reader.ReadText();
  const std::string versionWord = reader.ReadText();
  const std::string languageLetter = reader.ReadText();
  session.VersionText = ComposeVersionText(versionWord, VersionNumber, languageLetter);
  session.FooterLine = ComposeFooterLine(hint, session.VersionText);
}

void FillModelList(CatalogueReader& reader, Form& form) {
  ComboBox& models = form.Combo(cboModel);
  const int count = reader.ReadNumber();
  // A count of zero adds no model.
  for (int model = 0; model < count; ++model) models.AddItem(reader.ReadText());
}

}  // namespace

void PaintIntroduction(Session& session, Form& form) {
  CatalogueReader& reader = session.Reader;
  SeekBlock(reader, session.Language, BlockKind::Introduction);

  session.PrintTitle = reader.ReadText();
  PrintTitleLine(form, session.PrintTitle);

  form.SetCurrentY(FirstBodyRow);
  PrintCountedLines(reader, form, TextColumn);
  form.PrintLine("");

  PrintPrinterLabel(reader, form);
  PrintCountedLines(reader, form, TextColumn);  // the check-list
  PrintOption(reader, form, optPrint);
  PrintOption(reader, form, optValue);

  // Has to come before the footer is printed, and before the captions, since its three items are
  // stored ahead of them.
  ComposeFooter(session);
  form.SetCurrentY(FooterRow);
  form.SetCurrentX(TextColumn);
  form.PrintLine(session.FooterLine);

  SetButtonCaptions(reader, form, Buttons);
  FillModelList(reader, form);
}

}  // namespace marletcal
