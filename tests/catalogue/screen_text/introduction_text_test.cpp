/*
 * Checks what the Calintro loader leaves behind when it runs as the Load handler of frmCalintro. A
 * table gives the expected texts and positions for each language; the main test builds a fresh
 * fixture per entry, loads the form, then reads back the painted rows, the control positions and
 * captions, and the session fields the loader fills. Two shorter tests pin down the right edge of
 * the footer and the loader's independence from where the session's catalogue reader last stood.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "catalogue/screen_text/load_screen_text.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/option_button.h"
#include "catalogue/screen_text/screen_fixture.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// Expected result for one language. Rows and columns count from 0. Text columns that are the same
// in every language, 3 for body lines and 7 for option texts, are written in the test instead of
// here.
struct IntroductionCase {
  // The type needs its namespace because the field has the same name.
  marletcal::Language Language;
  std::string_view Title;
  // Follows from the title length as 39 - length / 2 with halves going to the even column: the
  // English title has 47 characters, so 15.5 becomes 16.
  int TitleColumn;
  std::string_view FirstIntroductionLine;  // row 2
  std::string_view PrinterLabel;
  CellPosition Model;  // cboModel, beside the label on the label's row
  std::string_view FirstCheckLine;
  int FirstCheckRow, LastCheckRow;  // the last check-list line is empty in every language
  CellPosition PrintOption;
  std::string_view FirstPrintLine;
  int LastPrintRow;  // empty in every language
  CellPosition ValueOption;
  std::string_view FirstValueLine;
  std::string_view LastValueLine;
  int LastValueRow;
  std::string_view Hint;
  // Pads between hint and version so that the footer is always 77 characters. In English that is
  // 47 + 17 + 13.
  int FooterBlanks;
  std::string_view VersionText;
  std::string_view CalibrateCaption, QuitCaption;
  std::array<std::string_view, 6> Models;
};

// Texts are code page 437 bytes, as the screen returns them. Some literals are split after an
// escape because a hex escape takes in every hex digit that follows: without the split in "D\x82"
// "calage", the letters c and a would become part of the number.
const IntroductionCase IntroductionCases[] = {
    {Language::English, "Welcome to the Orvel Marlet Calibration Utility", 16, "", "Printer:", {11, 7},
     "Verify that your printer is properly connected to your", 9, 16, {3, 17},
     "Print calibration pattern.  If you have not yet printed", 19, {3, 20},
     "Enter Offset Value directly.  If you already know the",
     "Offset Value you wish to enter, select this option.", 21,
     "[Use mouse or <Tab>, <Arrow>, and <Enter> keys]", 17, "Version 1.02E", "&Calibrate", "E&xit",
     {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col", "Marlet TINTA"}},
    {Language::French, "Bienvenue dans R\x82glage Bidirectionnel pour ORVEL Marlet", 12, "", "Imprimante:", {14, 7},
     "V\x82rifiez que les points suivants sont corrects:", 9, 16, {3, 17},
     "Imprimez la Mire de R\x82glage bidirectionnel. Si vous n'avez", 19, {3, 20},
     "Entrez la Valeur de D\x82" "calage. Si vous connaissez d\x82j\x85 la", "cette option.", 22,
     "[Utilisez la souris ou les touches fl\x82" "ch\x82" "es, <TAB> et <ENTREE>]", 1, "Version 1.02F",
     "&R\x82glage", "&Quitter",
     {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col", "Marlet TINTA"}},
    {Language::German, "Willkommen im ORVEL Marlet Justage-Programm", 18,
     "Benutzen Sie dieses Programm, damit Sie mit Ihrem", "Drucker:", {11, 7},
     "\x9A" "berpr\x81" "fen Sie, ob der Drucker ordnungsgem\x84\xE1 an Ihren", 9, 17, {3, 18},
     "Justierungsmuster drucken. Wenn Sie noch kein", 20, {3, 21},
     "Offset-Wert direkt eingeben. Wenn Sie den Offset-Wert, den",
     "Sie eingeben wollen, schon kennen, w\x84hlen Sie diese Option.", 22,
     "[Verwenden Sie die Maus oder die Pfeil-, TAB- und ENTER-Tasten]", 1, "Version 1.02G", "&Justieren",
     "&Beenden",
     {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Breit", "Marlet TINTA"}},
    {Language::Italian, "Utility di taratura per stampanti Orvel Marlet", 16, "", "Stampante:", {13, 8},
     "Verificate che la stampante sia collegata al vostro", 10, 17, {3, 18},
     "Pattern di taratura della stampa.  Se non avete ancora", 20, {3, 21},
     "Inserite direttamente il valore di offset. Se conoscete",
     "gi\x85 il valore di offset, selezionate questa opzione.", 22,
     "[Usare il mouse o i tasti <Tab>, <Cursore> e <Invio>]", 10, "Versione 1.02I", "&Taratura", "E&sci",
     {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /largo", "Marlet TINTA"}},
    {Language::Spanish, "Bienvenido a la utilidad de calibraci\xA2n para ORVEL Marlet", 10, "", "Impresora:", {13, 7},
     "Compruebe que su impresora est\xA0 conectada al ordenador", 9, 16, {3, 17},
     "Imprimir patr\xA2n de calibraci\xA2n. Si no ha impreso el", 19, {3, 20},
     "Entre el valor correcto de desplazamiento si ya lo ", "conoce y seleccione esta opci\xA2n.", 21,
     "[Utilice el mouse, las teclas de direcci\xA2n o <Tab> y <Enter>]", 3, "Versi\xA2n 1.02S", "&Calibrar",
     "&Salir",
     {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Ancho", "Marlet TINTA"}},
};

// Rows that may have a button at the right are checked for blanks only in columns 0 to 60.
constexpr int ButtonColumn = 61;

TEST(IntroductionText, PaintsEveryLanguageAtItsPositions) {
  for (const auto& c : IntroductionCases) {
    SCOPED_TRACE(c.Language);
    ScreenFixture screen(c.Language);
    Form& form = screen.Load(frmCalintro, LoadScreenText::Calintro);

    ExpectOnlyTextOnRow(screen, c.TitleColumn, 0, c.Title);
    ExpectBlank(screen, 0, 1, ButtonColumn);
    // An empty expected line still checks something: the whole of row 2 must then be blank.
    ExpectOnlyTextOnRow(screen, 3, 2, c.FirstIntroductionLine);

    // The combo box starts right behind the label, so no blank cell can be expected after it.
    // English: 3 blanks and 8 label characters fill columns 0 to 10, and cboModel stands at column
    // 11.
    EXPECT_EQ(screen.Row(c.Model.Row, 0, 3 + static_cast<int>(c.PrinterLabel.size())),
              "   " + std::string(c.PrinterLabel));
    EXPECT_EQ(PositionOf(form.Combo(cboModel)), c.Model);
    ExpectBlank(screen, 0, c.Model.Row + 1, ButtonColumn);

    // Looks only at the text and the cell on either side of it, so whatever stands further right
    // on the row does not matter.
    ExpectTextAt(screen, 3, c.FirstCheckRow, c.FirstCheckLine);
    ExpectBlank(screen, 0, c.LastCheckRow, ButtonColumn);

    EXPECT_EQ(PositionOf(form.Option(optPrint)), c.PrintOption);
    // The option's text begins at column 7, four columns right of the control itself, and column 6
    // must be blank.
    ExpectTextAt(screen, 7, c.PrintOption.Row, c.FirstPrintLine);
    ExpectBlank(screen, 0, c.LastPrintRow, ScreenColumns);

    EXPECT_EQ(PositionOf(form.Option(optValue)), c.ValueOption);
    ExpectTextAt(screen, 7, c.ValueOption.Row, c.FirstValueLine);
    ExpectTextAt(screen, 7, c.LastValueRow, c.LastValueLine);
    // From below the last option line down to row 23. Row 24 belongs to the footer.
    for (int row = c.LastValueRow + 1; row < 24; ++row) ExpectBlank(screen, 0, row, ScreenColumns);

    const std::string footer =
        std::string(c.Hint) + std::string(static_cast<std::size_t>(c.FooterBlanks), ' ') + std::string(c.VersionText);
    // The loader keeps the joined footer in the session as well as painting it, so both the stored
    // string and row 24 are compared.
    EXPECT_EQ(screen.session.FooterLine, footer);
    EXPECT_EQ(footer.size(), 77u);
    EXPECT_EQ(screen.session.VersionText, c.VersionText);
    ExpectOnlyTextOnRow(screen, 3, 24, footer);
    EXPECT_EQ(screen.session.PrintTitle, c.Title);

    // Captions are compared with their & marks still in place.
    EXPECT_EQ(form.Button(cmdCalibrate).Caption(), c.CalibrateCaption);
    EXPECT_EQ(form.Button(cmdQuit).Caption(), c.QuitCaption);

    const ComboBox& models = form.Combo(cboModel);
    // An assertion, so that a wrong count ends the test before Item is asked for an entry that is
    // not there.
    ASSERT_EQ(models.ListCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(models.Item(i), c.Models[static_cast<std::size_t>(i)]) << i;
    // Preselecting the colour model is the Load handler's part, not the loader's.
    EXPECT_EQ(models.ListIndex(), -1);
  }
}

// The columns are spelled out here without the table. The footer starts at column 3: the hint
// takes columns 3 to 65, one blank follows at 66, and the 13 version characters take 67 to 79. One
// more character would not fit on the row.
TEST(IntroductionText, GermanFooterEndsInTheLastColumn) {
  ScreenFixture screen(Language::German);
  screen.Load(frmCalintro, LoadScreenText::Calintro);

  EXPECT_EQ(screen.Row(0, 18, 43), "Willkommen im ORVEL Marlet Justage-Programm");
  EXPECT_EQ(screen.Row(7, 3, 8), "Drucker:");
  EXPECT_EQ(screen.Row(24, 0, 66), "   [Verwenden Sie die Maus oder die Pfeil-, TAB- und ENTER-Tasten]");
  EXPECT_EQ(screen.Row(24, 66, 14), " Version 1.02G");
  EXPECT_EQ(screen.Row(24, 79, 1), "G");
}

TEST(IntroductionText, ReadsTheBlockAfreshWhereverTheReaderStood) {
  ScreenFixture screen(Language::Italian);
  // The reader belongs to the session and keeps its place between loads, so the loader has to find
  // its own block first. If it read on from here, the version text would come out wrong.
  screen.session.Reader.Seek(900);  // another reader stopped in the middle of the catalogue
  screen.session.Reader.ReadText();
  screen.Load(frmCalintro, LoadScreenText::Calintro);
  EXPECT_EQ(screen.session.VersionText, "Versione 1.02I");
  // One character more than the 13 of the other languages, so a length fixed at 13 would cut it.
  EXPECT_EQ(screen.session.VersionText.size(), 14u);
}

}  // namespace
}  // namespace marletcal::test
