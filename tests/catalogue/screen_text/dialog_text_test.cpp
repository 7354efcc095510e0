/*
 * Loads each dialog in each language and compares what is painted with tables of expected titles,
 * lines and button captions. A table belongs to a catalogue block, not to a dialog, so two dialogs
 * that show the same block share one. The test starts every combination with a new ScreenFixture
 * and a print title already set, which lets it tell a loader that replaces the title from one that
 * leaves it alone. Rows in the tables count from the top of the dialog's client area, and the test
 * adds the area's position on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/screen_text/load_screen_text.h"
#include "catalogue/screen_text/screen_fixture.h"
#include "screens/toolkit/command_button.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// The caption is compared with its ampersand. The button is looked up by name, so the order within
// a list is not part of the check.
struct ButtonCaption {
  ButtonName Button;
  std::string_view Caption;
};

// One dialog block in one language; rows are client rows of the dialog.
struct DialogTexts {
  marletcal::Language Language;
  std::string_view Title;
  std::string_view FirstLine;  // row 2
  // Follows from the block's count in BlockLayouts: the lines start on row 2, so the last of them
  // is on row count + 1. The French warning has 8 lines and ends on row 9.
  int LastRow;
  // Empty when the last line of the block is a blank one; the row then still counts as a line.
  std::string_view LastLine;
  std::vector<ButtonCaption> Captions;
};

using BlockTexts = std::vector<DialogTexts>;

// Texts are in code page 437. A literal is split after a hex escape when the next letter is itself
// a hex digit: without the split in "M\x94" "chten" the c would become part of the escape.
const BlockTexts NoticeTexts{
    {Language::English, "Notice to color users", "It is recommended that you align the", 6, "Do you want to align them now?",
     {{cmdNo, "&No"}, {cmdYes, "&Yes"}}},
    {Language::French, "Note pour le r\x82glage en couleur", "Il est recommand\x82 d'aligner les", 6,
     "D\x82sirez-vous les aligner maintenant ?", {{cmdNo, "&Non"}, {cmdYes, "&Oui"}}},
    {Language::German, "Hinweis an die Benutzer des Farbdruckers", "Es wird empfohlen, den Druckkopf mit der", 6,
     "M\x94" "chten Sie sie nun ausrichten?", {{cmdNo, "&Nein"}, {cmdYes, "&Ja"}}},
    {Language::Italian, "Avvertenza per utenti di stampanti a colori", "E' opportuno procedere all'allineamento", 6,
     "Volete allineare le testine ora?", {{cmdNo, "&No"}, {cmdYes, "&S\x8D"}}},
    {Language::Spanish, "Avisos para usuarios de impresora color", "Se recomienda que realice la alineaci\xA2n", 6,
     "Desea alinearlos ahora?", {{cmdNo, "&No"}, {cmdYes, "&Si"}}},
};

// Shared by frmCalwarn and frmCalwarnc. The number of lines differs most here, from 5 in English
// and Spanish to 8 in French.
const BlockTexts WarningTexts{
    {Language::English, "WARNING!", "Aborting the calibration process now", 6, "Abort anyway?",
     {{cmdYes, "&Yes"}, {cmdNo, "&No"}}},
    {Language::French, "ATTENTION!", "Arr\x88tez le processus maintenant", 9, "D\x82sirez-vous quitter l'utilitaire ?",
     {{cmdYes, "&Oui"}, {cmdNo, "&Non"}}},
    {Language::German, "WARNUNG!", "Wenn Sie die Justierung nun abbrechen,", 7, "Trotzdem abbrechen?",
     {{cmdYes, "&Ja"}, {cmdNo, "&Nein"}}},
    {Language::Italian, "ATTENZIONE!", "L'abbandono della taratura ad alta", 7, "Abbandono la taratura?",
     {{cmdYes, "&S\x8D"}, {cmdNo, "&No"}}},
    {Language::Spanish, "ALERTA!", "Si cancela el proceso de calibraci\xA2n", 6, "Cancelar?",
     {{cmdYes, "&Si"}, {cmdNo, "&No"}}},
};

// German has 7 lines where the other languages have 5, which moves its last line from row 6 to row
// 8.
const BlockTexts NotRespondingTexts{
    {Language::English, "ERROR! - Printer not responding", "Your printer is either not connected", 6,
     "power is on.  Then press OK.", {{cmdQuit, "E&xit"}, {cmdOK, "&OK"}}},
    {Language::French, "ERREUR! - l'imprimante ne r\x82pond pas", "Votre imprimante n'est pas connect\x82" "e", 6,
     "sa mise sous-tension. Cliquez sur 'OK'.", {{cmdQuit, "&Quitter"}, {cmdOK, "&OK"}}},
    {Language::German, "Fehler! - Drucker reagiert nicht", "Ihr Drucker ist entweder nicht", 8,
     "eingeschaltet ist. Dr\x81" "cken Sie dann OK.", {{cmdQuit, "Be&enden"}, {cmdOK, "&OK"}}},
    {Language::Italian, "ERRORE! - la stampante non risponde", "La vostra stampante non \x8A collegata", 6,
     "che sia accesa, quindi premete OK.", {{cmdQuit, "E&sci"}, {cmdOK, "&OK"}}},
    {Language::Spanish, "ERROR! - La impresora no responde", "Su impresora puede no estar conectada", 6,
     "que est\x82 activa. Pulse OK.", {{cmdQuit, "&Salir"}, {cmdOK, "&OK"}}},
};

// The texts for the limits -20 and 20. German has a third line, a blank one, so its last row is 4.
const BlockTexts CalibrationRangeTexts{
    {Language::English, "ERROR! - Value out of range", "Please enter an Offset Value", 3, "between -20 and 20.",
     {{cmdOK, "&OK"}}},
    {Language::French, "ERREUR! - Mauvaise Valeur de D\x82" "calage", "La Valeur de D\x82" "calage doit \x88tre", 3,
     "comprise entre -20 et 20.", {{cmdOK, "&OK"}}},
    {Language::German, "Fehler! - Wert nicht im g\x81ltigen Bereich", "Bitte einen Offset-Wert zwischen", 4, "",
     {{cmdOK, "&OK"}}},
    {Language::Italian, "ERRORE! - valore non ammesso", "Inserite un valore di offset compreso", 3, "tra -20 e 20.",
     {{cmdOK, "&OK"}}},
    {Language::Spanish, "ERROR! - Valor fuera de rango", "Entre un valor de desplazamiento", 3, "entre -20 y 20.",
     {{cmdOK, "&OK"}}},
};

// The same dialog texts for the limits -8 and 8. Here German fits its sentence on row 2 and leaves
// row 3 blank.
const BlockTexts ColourRangeTexts{
    {Language::English, "ERROR! - Value out of range", "Please enter an Offset Value", 3, "between -8 and 8.",
     {{cmdOK, "&OK"}}},
    {Language::French, "ERREUR! - Mauvaise Valeur de D\x82" "calage", "La Valeur de D\x82" "calage doit \x88tre", 3,
     "comprise entre -8 et 8.", {{cmdOK, "&OK"}}},
    {Language::German, "Fehler! - Wert au\xE1" "erhalb des g\x81ltigen Bereichs",
     "Bitte Offset-Wert zwischen -8 und 8 eingeben.", 3, "", {{cmdOK, "&OK"}}},
    {Language::Italian, "ERRORE! - valore non ammesso", "Inserite un valore di offset compreso", 3, "tra -8 e 8.",
     {{cmdOK, "&OK"}}},
    {Language::Spanish, "ERROR! - Valor fuera de rango", "Entre un valor de desplazamiento", 3, "entre -8 y 8.",
     {{cmdOK, "&OK"}}},
};

struct DialogCase {
  FormName Form;
  void (*Loader)(Session&, marletcal::Form&);
  // A reference to one of the tables above, which live as long as the program; a temporary here
  // would leave it dangling.
  const BlockTexts& Texts;
  // False means that the loader has to keep the print title it finds.
  bool SetsPrintTitle;
};

// Eight dialogs draw on five tables, which gives 40 loads over the five languages. Only
// frmCalnores keeps the print title.
const DialogCase DialogCases[] = {
    {frmCalnotic, LoadScreenText::Calnotic, NoticeTexts, true},
    {frmCalwarn, LoadScreenText::Calwarn, WarningTexts, true},
    {frmCalwarnc, LoadScreenText::Calwarnc, WarningTexts, true},
    {frmCalnores, LoadScreenText::Calnores, NotRespondingTexts, false},
    {frmCalrange, LoadScreenText::Calrange, CalibrationRangeTexts, true},
    {frmCalrncnf, LoadScreenText::Calrncnf, CalibrationRangeTexts, true},
    {frmCalrangeclr, LoadScreenText::Calrangeclr, ColourRangeTexts, true},
    {frmCalrangeclr2, LoadScreenText::Calrangeclr2, ColourRangeTexts, true},
};

// What a printing screen left for its print job.
constexpr std::string_view ScreenPrintTitle = "Justierungsmuster - Marlet 180+";

TEST(DialogText, PaintsEveryDialogInEveryLanguage) {
  for (const auto& dialog : DialogCases) {
    for (const auto& t : dialog.Texts) {
      SCOPED_TRACE(testing::Message() << dialog.Form << " " << t.Language);
      ScreenFixture screen(t.Language);
      // Set before loading, because only a title that was there already can show whether the
      // loader touched it.
      screen.session.PrintTitle = std::string(ScreenPrintTitle);
      Form& form = screen.Load(dialog.Form, dialog.Loader);
      // The client area's place on the screen; the helpers below take screen positions, the tables
      // client rows.
      const int left = form.ClientLeft();
      const int top = form.ClientTop();

      EXPECT_EQ(form.Caption(), t.Title);
      EXPECT_EQ(screen.session.PrintTitle, dialog.SetsPrintTitle ? t.Title : ScreenPrintTitle);
      // The title stands in the frame only.
      ExpectBlank(screen, left, top, form.ClientWidth());
      // Together with the check above this keeps both rows over the first line free, so a title
      // painted into the client area would be noticed.
      ExpectBlank(screen, left, top + 1, form.ClientWidth());

      ExpectTextAt(screen, left + 3, top + 2, t.FirstLine);
      // A blank last line has no text to look for, so the whole width of the row is checked
      // instead.
      if (t.LastLine.empty())
        ExpectBlank(screen, left, top + t.LastRow, form.ClientWidth());
      else
        ExpectTextAt(screen, left + 3, top + t.LastRow, t.LastLine);
      // The row after the last line has to be free, which catches a loader that paints one line
      // too many.
      ExpectBlank(screen, left, top + t.LastRow + 1, form.ClientWidth());

      for (const auto& caption : t.Captions)
        EXPECT_EQ(form.Button(caption.Button).Caption(), caption.Caption) << caption.Button;
    }
  }
}

}  // namespace
}  // namespace marletcal::test
