/*
 * Loads the five full screens in each language and compares title, body, prompt, box, footer,
 * captions and print title with a table of expected values. The session is filled first, because
 * the loaders take the model name and the footer line from it. Most checks come in pairs, the
 * expected text in its place and blanks around it, so that surplus or shifted text fails too.
 * Three shorter tests deal with a model name of another length, with a title that must stay free
 * of the model name, and with loading a screen a second time.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/screen_text/load_screen_text.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/text_box.h"
#include "catalogue/screen_text/screen_fixture.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// The ampersand is part of the expected caption.
struct ButtonCaption {
  ButtonName Button;
  std::string_view Caption;
};

// Every case is loaded with ModelName "Marlet TINTA" (12 characters), which
// the printing screens append to their title head.
struct FullScreenCase {
  FormName Form;
  void (*Loader)(Session&, marletcal::Form&);
  marletcal::Language Language;
  // Ends in " - " for the screens that append the model name; the test adds the name before it
  // compares.
  std::string_view Title;  // as read: head or whole title
  // Agrees with 39 less half the length shown, a half going to the even column. The English
  // pattern title has 39 + 12 = 51 characters, 39 - 25.5 = 13.5, column 14; the French one has 45,
  // 39 - 22.5 = 16.5, column 16.
  int TitleColumn;         // of the title as shown
  std::string_view FirstBodyLine;  // row 3
  // The body starts on row 3, so this is the block's count in BlockLayouts plus 2: 14 lines end on
  // row 16, the 15 German ones on row 17.
  int LastBodyRow;
  // Empty when the body ends in a blank line, which still takes its row.
  std::string_view LastBodyLine;
  // The row is the one after the body, the column 3 plus the prompt's length. "Offset Value (range
  // -20 to 20):" has 31 characters, so the box stands at column 34.
  CellPosition Box;  // txtOffset; unused without a prompt
  std::string_view Prompt;  // empty: the screen has none
  // One below the box's own row, because that row holds the top of the frame and the prompt is
  // level with the inside.
  int PromptRow;
  std::vector<ButtonCaption> Captions;
  // For the printing screens a second head from the block with the model name after it, often
  // worded differently from the title on the screen. For frmCalvalue it is the title itself.
  std::string_view PrintTitle;  // after loading
};

// Its length goes into each TitleColumn of a printing screen, so another name here would shift
// those expected columns.
constexpr std::string_view Model = "Marlet TINTA";

// Five screens in five languages. The frmCalconf rows have no prompt, and their zeros for box and
// prompt row are never looked at. Literals are split after a hex escape wherever the next letter
// would be read as another hex digit, as in "D\x82" "calage".
const FullScreenCase FullScreenCases[] = {
    // frmCalprint
    {frmCalprint, LoadScreenText::Calprint, Language::English, "Print High Speed Calibration Pattern - ", 14, "The printer is now printing a calibration pattern.", 16, "",
     {34, 17}, "Offset Value (range -20 to 20):", 18, {{cmdContinue, "&Continue"}, {cmdAbort, "&Abort"}}, "Calibration Pattern - Marlet TINTA"},
    {frmCalprint, LoadScreenText::Calprint, Language::French, "Mire de Reglage bidirectionnel - ", 16, "Votre Orvel Marlet imprime une mire de test.", 16, "",
     {36, 17}, "Valeur de D\x82" "calage (de -20 \x85 20):", 18, {{cmdContinue, "&Continuer"}, {cmdAbort, "&Arr\x88ter"}}, "Mire de R\x82glage - Marlet TINTA"},
    {frmCalprint, LoadScreenText::Calprint, Language::German, "Muster der Justierung im bidirektionalen Druck drucken - ", 4, "Der Drucker druckt nun die Justierungsmuster.", 17, "",
     {36, 18}, "Offset-Wert (Bereich -20 bis 20):", 19, {{cmdContinue, "&Fortsetzen"}, {cmdAbort, "&Beenden"}}, "Justierungsmuster - Marlet TINTA"},
    {frmCalprint, LoadScreenText::Calprint, Language::Italian, "Stampa del pattern di taratura ad alta velocit\x85 - ", 8, "La stampante sta stampando un pattern di taratura.", 16, "",
     {35, 17}, "Valore di offset (tra -20 e 20):", 18, {{cmdContinue, "&Continua"}, {cmdAbort, "&Annulla"}}, "Pattern di taratura - Marlet TINTA"},
    {frmCalprint, LoadScreenText::Calprint, Language::Spanish, "Imprimir Patron calibraci\xA2n Alta Velocidad - ", 10, "La impresora imprimir\xA0 ahora el patr\xA2n de alineaci\xA2n.", 15, "",
     {44, 16}, "Valor Desplazamiento (rango de -20 a 20):", 17, {{cmdContinue, "&Continuar"}, {cmdAbort, "C&ancelar"}}, "Patr\xA2n de Calibraci\xA2n - Marlet TINTA"},
    // frmCalcolor
    {frmCalcolor, LoadScreenText::Calcolor, Language::English, "Print Black/Color Alignment Pattern - ", 14, "The printer is now printing an alignment pattern.", 16, "",
     {32, 17}, "Offset Value (range -8 to 8):", 18, {{cmdContinue, "&Continue"}, {cmdAbort, "&Abort"}}, "Black/Color Alignment Pattern - Marlet TINTA"},
    {frmCalcolor, LoadScreenText::Calcolor, Language::French, "Mire d'alignement des t\x88tes noir et couleur - ", 10, "Votre Orvel Marlet imprime la mire d'alignement.", 16, "",
     {34, 17}, "Valeur de D\x82" "calage (de -8 \x85 8):", 18, {{cmdContinue, "&Continuer"}, {cmdAbort, "&Arr\x88ter"}}, "Mire d'Alignement Noir/Couleur - Marlet TINTA"},
    {frmCalcolor, LoadScreenText::Calcolor, Language::German, "Muster zur Ausrichtung von Schwarz/Farbe drucken - ", 8, "Der Drucker druckt nun das Muster der Ausrichtung.", 17, "",
     {34, 18}, "Offset-Wert (Bereich -8 bis 8):", 19, {{cmdContinue, "&Fortsetzen"}, {cmdAbort, "&Abbrechen"}}, "Schwarz/Farbe-Ausrichtungsmuster - Marlet TINTA"},
    {frmCalcolor, LoadScreenText::Calcolor, Language::Italian, "Patter di allineamento Nero/Colore - ", 14, "La stampante sta stampando un pattern di allineamento.", 15, "",
     {33, 16}, "Valore di offset (tra -8 e 8):", 17, {{cmdContinue, "&Continua"}, {cmdAbort, "&Annulla"}}, "Pattern di allineamento Nero/Colore - Marlet TINTA"},
    {frmCalcolor, LoadScreenText::Calcolor, Language::Spanish, "Patr\xA2n alineaci\xA2n impresora BlancoNegro/Color - ", 9, "La impresora imprimir\xA0 ahora el patr\xA2n de alineaci\xA2n.", 15, "",
     {42, 16}, "Valor Desplazamiento (rango de -8 a 8):", 17, {{cmdContinue, "&Continuar"}, {cmdAbort, "C&ancelar"}}, "Patron Alineaci\xA2n BlancoNegro/Color - Marlet TINTA"},
    // frmCalclrcf
    {frmCalclrcf, LoadScreenText::Calclrcf, Language::English, "Confirm Black/Color Alignment - ", 17, "The printer is now printing a confirmation pattern", 11, "below and click `Re-Align'.",
     {32, 12}, "Offset Value (range -8 to 8):", 13, {{cmdContinue, "&Continue"}, {cmdReAlign, "&Re-Align"}, {cmdQuit, "E&xit"}}, "Black/Color Alignment Confirmation - Marlet TINTA"},
    {frmCalclrcf, LoadScreenText::Calclrcf, Language::French, "Confirmation de l'alignement Noir/Couleur - ", 11, "Votre Orvel Marlet imprime un exemple test utilisant", 12, "",
     {34, 13}, "Valeur de D\x82" "calage (de -8 \x85 8):", 14, {{cmdContinue, "&Continuer"}, {cmdReAlign, "&R\x82-Aligner"}, {cmdQuit, "&Quitter"}}, "Confirmation de l'alignement Noir/Couleur - Marlet TINTA"},
    {frmCalclrcf, LoadScreenText::Calclrcf, Language::German, "Best\x84tigung des Musters zur Ausrichtung von Schwarz/Farbe - ", 3, "Der Drucker druckt nun ein Testmuster mit dem von", 12, "Sie 'Neu ausrichten'.",
     {34, 13}, "Offset-Wert (Bereich -8 bis 8):", 14, {{cmdContinue, "&Fortsetzen"}, {cmdReAlign, "&Neu ausrichten"}, {cmdQuit, "&Beenden"}}, "Best\x84tigung der Ausrichtung von Schwarz/Farbe - Marlet TINTA"},
    {frmCalclrcf, LoadScreenText::Calclrcf, Language::Italian, "Conferma allineamento Nero/Colore - ", 15, "La stampante procede ora alla stampa di un pattern", 12, "",
     {33, 13}, "Valore di offset (tra -8 e 8):", 14, {{cmdContinue, "&Continua"}, {cmdReAlign, "&Riallinea"}, {cmdQuit, "E&sci"}}, "Conferma allineamento Nero/Colore - Marlet TINTA"},
    {frmCalclrcf, LoadScreenText::Calclrcf, Language::Spanish, "Confirmar Alineaci\xA2n BlancoNegro/Color - ", 12, "La impresora imprime el patr\xA2n de test con el", 12, "",
     {42, 13}, "Valor Desplazamiento (rango de -8 a 8):", 14, {{cmdContinue, "&Continuar"}, {cmdReAlign, "&Re-Alinear"}, {cmdQuit, "&Salir"}}, "Confirmaci\xA2n Alineaci\xA2n BlancoNegro/Color - Marlet TINTA"},
    // frmCalconf
    {frmCalconf, LoadScreenText::Calconf, Language::English, "Confirm High Speed Calibration - ", 16, "The printer is now printing a confirmation pattern", 20, "Enjoy using your `High Speed' Orvel Marlet!",
     {0, 0}, "", 0, {{cmdDone, "&Done"}, {cmdReCalibrate, "&Re-Calibrate"}}, "Calibration Confirmation - Marlet TINTA"},
    {frmCalconf, LoadScreenText::Calconf, Language::French, "Confirmez le r\x82glage bidirectionnel - ", 14, "Votre Orvel Marlet imprime un exemple test utilisant", 18, "'Haute Vitesse' dans votre driver.",
     {0, 0}, "", 0, {{cmdDone, "&Terminer"}, {cmdReCalibrate, "&Modifier"}}, "Confirmation du r\x82glage bidirectionnel - Marlet TINTA"},
    {frmCalconf, LoadScreenText::Calconf, Language::German, "Best\x84tigung der Justierung im bidirektionalen Druck - ", 6, "Der Drucker druckt nun ein Testmuster mit dem von", 21, "Viel Spa\xE1 bei der Nutzung Ihres 'High Speed' ORVEL Marlet!",
     {0, 0}, "", 0, {{cmdDone, "&Ende"}, {cmdReCalibrate, "&Neu Justieren"}}, "Best\x84tigung der Justierung - Marlet TINTA"},
    {frmCalconf, LoadScreenText::Calconf, Language::Italian, "Conferma taratura ad alta velocit\x85 - ", 14, "La stampante sta stampando un pattern di prova", 19, "",
     {0, 0}, "", 0, {{cmdDone, "&Va bene"}, {cmdReCalibrate, "&Nuova taratura"}}, "Conferma taratura - Marlet TINTA"},
    {frmCalconf, LoadScreenText::Calconf, Language::Spanish, "Confirmar Calibraci\xA2n `Alta Velocidad' - ", 12, "La impresora imprime el patr\xA2n de test utilizando", 21, "Listo para utilizar su impresora Marlet en modo Alta Velocidad!",
     {0, 0}, "", 0, {{cmdDone, "&Fin"}, {cmdReCalibrate, "&Re-Calibrar"}}, "Confirmaci\xA2n Calibraci\xA2n - Marlet TINTA"},
    // frmCalvalue
    {frmCalvalue, LoadScreenText::Calvalue, Language::English, "Enter Offset Value", 30, "You have opted not to print a calibration pattern.", 12, "",
     {34, 13}, "Offset Value (range -20 to 20):", 14, {{cmdContinue, "&Continue"}, {cmdGoBack, "&Go Back"}, {cmdQuit, "E&xit"}}, "Enter Offset Value"},
    {frmCalvalue, LoadScreenText::Calvalue, Language::French, "Entrez la Valeur de D\x82" "calage", 25, "Vous avez choisi de ne pas imprimer la Mire de", 14, "",
     {34, 15}, "Valeur de d\x82" "calage (-20 \x85 20) :", 16, {{cmdContinue, "&Continuer"}, {cmdGoBack, "&Retour"}, {cmdQuit, "&Quitter"}}, "Entrez la Valeur de D\x82" "calage"},
    {frmCalvalue, LoadScreenText::Calvalue, Language::German, "Offset-Wert eingeben", 29, "Sie haben entschieden, kein Justierungsmuster zu", 13, "",
     {36, 14}, "Offset-Wert (Bereich -20 bis 20):", 15, {{cmdContinue, "&Fortsetzen"}, {cmdGoBack, "&Zur\x81" "ck"}, {cmdQuit, "&Beenden"}}, "Offset-Wert eingeben"},
    {frmCalvalue, LoadScreenText::Calvalue, Language::Italian, "Inserite un valore di offset", 25, "Avete scelto di non stampare un pattern di taratura.", 12, "",
     {35, 13}, "Valori di offset (tra -20 e 20):", 14, {{cmdContinue, "&Continua"}, {cmdGoBack, "&Ritorna"}, {cmdQuit, "E&sci"}}, "Inserite un valore di offset"},
    {frmCalvalue, LoadScreenText::Calvalue, Language::Spanish, "Entre el valor de desplazamiento", 23, "Ha seleccionado no imprimir el patr\xA2n de calibraci\xA2n.", 12, "",
     {47, 13}, "Valor de Desplazamiento (rango de -20 a 20):", 14, {{cmdContinue, "&Continuar"}, {cmdGoBack, "&Volver"}, {cmdQuit, "&Salir"}}, "Entre el valor de desplazamiento"},
};

// Checks for blank rows in the body stop before this column and leave the area from here on to the
// buttons.
constexpr int ButtonColumn = 61;
// Made up for the test, so that finding it on the screen proves that the loader shows the
// session's line and does not build one of its own.
constexpr std::string_view Footer = "[footer as the introduction left it]  Version 9.99X";

TEST(FullScreenText, PaintsEveryScreenInEveryLanguageAtItsPositions) {
  for (const auto& c : FullScreenCases) {
    SCOPED_TRACE(testing::Message() << c.Form << " " << c.Language);
    // A new fixture for every case keeps one screen's cells and session values out of the next.
    ScreenFixture screen(c.Language);
    // Has to be set before Load, since both the title and the print title are put together while
    // loading.
    screen.session.ModelName = std::string(Model);
    screen.session.FooterLine = std::string(Footer);
    Form& form = screen.Load(c.Form, c.Loader);

    const bool printing = c.Form != frmCalvalue;  // the other four append the model name
    // The row may hold nothing but the title, so a model name too many or a title in the wrong
    // column fails here.
    ExpectOnlyTextOnRow(screen, c.TitleColumn, 0, std::string(c.Title) + std::string(printing ? Model : ""));
    ExpectBlank(screen, 0, 1, ScreenColumns);
    ExpectBlank(screen, 0, 2, ScreenColumns);
    ExpectTextAt(screen, 3, 3, c.FirstBodyLine);
    // A blank last line is checked only as far as the buttons, which may share its row.
    if (c.LastBodyLine.empty())
      ExpectBlank(screen, 0, c.LastBodyRow, ButtonColumn);
    else
      ExpectTextAt(screen, 3, c.LastBodyRow, c.LastBodyLine);

    // Holds for a screen without a prompt; with one, the box pushes it further down.
    int firstFreeRow = c.LastBodyRow + 1;
    if (!c.Prompt.empty()) {
      EXPECT_EQ(PositionOf(form.Box(txtOffset)), c.Box);
      // Ties the two table columns together, so a body that grows by a line has to move the box
      // with it.
      EXPECT_EQ(c.Box.Row, c.LastBodyRow + 1);
      // Beside the top of the box's frame there is no text; the prompt comes one row lower.
      ExpectBlank(screen, 0, c.Box.Row, c.Box.Column);
      // The box's left frame stands right after the prompt's last character.
      EXPECT_EQ(screen.Row(c.PromptRow, 0, 3 + static_cast<int>(c.Prompt.size())),
                "   " + std::string(c.Prompt));
      // The box takes three rows, from the one above the prompt to the one below it. For the
      // English calibration pattern these are 17 to 19, so the first free row is 20.
      firstFreeRow = c.PromptRow + 2;  // below the box's bottom frame
    }
    // Everything between the text and the footer on row 24 has to be empty. For the German
    // frmCalconf, whose body ends on row 21, only rows 22 and 23 are left.
    for (int row = firstFreeRow; row < 24; ++row) ExpectBlank(screen, 0, row, ButtonColumn);

    // The footer is the only text allowed on its row.
    ExpectOnlyTextOnRow(screen, 3, 24, Footer);
    for (const auto& caption : c.Captions)
      EXPECT_EQ(form.Button(caption.Button).Caption(), caption.Caption) << caption.Button;
    // Starting from a new session, this shows that each of the five loaders sets the print title.
    EXPECT_EQ(screen.session.PrintTitle, c.PrintTitle);
  }
}

// Shows that the title's column follows the length of the model name. With 68 characters it is 39
// - 34 = 5, while the longer "Marlet TINTA" makes 69 and puts the same head at column 4.
TEST(FullScreenText, GermanCalibrationPatternWithMarlet180Plus) {
  ScreenFixture screen(Language::German);
  screen.session.ModelName = "Marlet 180+";
  screen.Load(frmCalprint, LoadScreenText::Calprint);

  // 57 + 11 = 68 characters.
  ExpectOnlyTextOnRow(screen, 5, 0, "Muster der Justierung im bidirektionalen Druck drucken - Marlet 180+");
  // The print title gets the same model name after its own, shorter head.
  EXPECT_EQ(screen.session.PrintTitle, "Justierungsmuster - Marlet 180+");
}

// The session holds a model name and the print title of an earlier screen, so the test fails both
// if the name is appended and if the old print title stays.
TEST(FullScreenText, DirectEntryTitleCarriesNoModelName) {
  ScreenFixture screen(Language::German);
  screen.session.ModelName = "Marlet 180+";
  screen.session.PrintTitle = "Justierungsmuster - Marlet 180+";
  screen.Load(frmCalvalue, LoadScreenText::Calvalue);

  // A title of 20 characters, so 39 - 10 = 29.
  ExpectOnlyTextOnRow(screen, 29, 0, "Offset-Wert eingeben");
  EXPECT_EQ(screen.session.PrintTitle, "Offset-Wert eingeben");
}

// A second load has to start from the same texts as the first and leave no traces of it, neither
// in the cells nor in the session.
TEST(FullScreenText, ReloadingRepaintsTheSameScreen) {
  ScreenFixture screen(Language::English);
  screen.session.ModelName = "Marlet TINTA";
  Form& form = screen.Load(frmCalclrcf, LoadScreenText::Calclrcf);
  // Kept as an object of its own, because the second load paints the toolkit's screen again and
  // the comparison needs the state before that.
  const CellBuffer first = screen.toolkit.Screen();
  // Takes the form down first, so that the next Load has to build the whole screen anew.
  form.Unload();
  screen.Load(frmCalclrcf, LoadScreenText::Calclrcf);
  EXPECT_EQ(screen.toolkit.Screen(), first);
  // The model name stands there once, so the second load did not append it to a title that already
  // carried it.
  EXPECT_EQ(screen.session.PrintTitle, "Black/Color Alignment Confirmation - Marlet TINTA");
}

}  // namespace
}  // namespace marletcal::test
