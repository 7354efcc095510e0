// The texts of this build's language, as the program shows them: the whole
// program headless on a scripted terminal with a default Session, so that
// every text is read through BuildLanguage, fixed when the build was
// configured. Every language build runs these.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "e2e/text/headless_program.h"
#include "screens/form_names.h"
#include "session/build_config.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// One row per language, from the catalogue's tables; texts in code page 437
// (82 e-acute, A2 o-acute, 8D i-grave).
struct LanguageTexts {
  marletcal::Language Language;
  std::string_view Title;
  int TitleColumn;
  std::string_view PrinterLabel;
  int LabelRow;
  std::string_view Hint;
  int FooterBlanks;
  std::string_view VersionText;
  std::string_view Calibrate;  // button captions without their "&"
  std::string_view Quit;
  std::string_view NoticeTitle;
  std::string_view NoticeLine1;
  std::string_view NoticeNo;
  std::string_view NoticeYes;
};

constexpr std::array<LanguageTexts, 5> Expected = {{
    {Language::English, "Welcome to the Orvel Marlet Calibration Utility", 16, "Printer:", 7,
     "[Use mouse or <Tab>, <Arrow>, and <Enter> keys]", 17, "Version 1.02E", "Calibrate", "Exit",
     "Notice to color users", "It is recommended that you align the", "No", "Yes"},
    {Language::French, "Bienvenue dans R\x82glage Bidirectionnel pour ORVEL Marlet", 12, "Imprimante:", 7,
     "[Utilisez la souris ou les touches fl\x82" "ch\x82" "es, <TAB> et <ENTREE>]", 1, "Version 1.02F",
     "R\x82glage", "Quitter", "Note pour le r\x82glage en couleur", "Il est recommand\x82 d'aligner les", "Non",
     "Oui"},
    {Language::German, "Willkommen im ORVEL Marlet Justage-Programm", 18, "Drucker:", 7,
     "[Verwenden Sie die Maus oder die Pfeil-, TAB- und ENTER-Tasten]", 1, "Version 1.02G", "Justieren",
     "Beenden", "Hinweis an die Benutzer des Farbdruckers", "Es wird empfohlen, den Druckkopf mit der", "Nein",
     "Ja"},
    {Language::Italian, "Utility di taratura per stampanti Orvel Marlet", 16, "Stampante:", 8,
     "[Usare il mouse o i tasti <Tab>, <Cursore> e <Invio>]", 10, "Versione 1.02I", "Taratura", "Esci",
     "Avvertenza per utenti di stampanti a colori", "E' opportuno procedere all'allineamento", "No",
     "S\x8D"},
    {Language::Spanish, "Bienvenido a la utilidad de calibraci\xA2n para ORVEL Marlet", 10, "Impresora:", 7,
     "[Utilice el mouse, las teclas de direcci\xA2n o <Tab> y <Enter>]", 3, "Versi\xA2n 1.02S", "Calibrar",
     "Salir", "Avisos para usuarios de impresora color", "Se recomienda que realice la alineaci\xA2n", "No",
     "Si"},
}};

const LanguageTexts* ForThisBuild() {
  for (const LanguageTexts& texts : Expected)
    if (texts.Language == BuildLanguage) return &texts;
  return nullptr;
}

class BuildLanguageText : public testing::Test {
 protected:
  void SetUp() override {
    texts_ = ForThisBuild();
    ASSERT_NE(texts_, nullptr) << "no expected texts for the build language " << BuildLanguage;
    program_.Start();
  }
  const LanguageTexts& Texts() const { return *texts_; }
  HeadlessProgram program_;

 private:
  const LanguageTexts* texts_ = nullptr;
};

TEST_F(BuildLanguageText, IntroductionTitleLabelAndButtons) {
  std::string title(static_cast<std::size_t>(Texts().TitleColumn), ' ');
  title += Texts().Title;
  title.resize(ScreenColumns, ' ');
  EXPECT_EQ(program_.Row(0), title);

  // The model field beside the printer label shows the preselected colour model.
  const int field = 3 + static_cast<int>(Texts().PrinterLabel.size());
  EXPECT_EQ(program_.Row(Texts().LabelRow, 3, field - 3), Texts().PrinterLabel);
  EXPECT_EQ(program_.Row(Texts().LabelRow, field, 12), "Marlet TINTA");

  EXPECT_TRUE(program_.RowHolds(4, 61, 16, Texts().Calibrate)) << program_.Row(4, 61, 16);
  EXPECT_TRUE(program_.RowHolds(8, 61, 16, Texts().Quit)) << program_.Row(8, 61, 16);
}

TEST_F(BuildLanguageText, FooterEndsWithTheVersionInTheLastColumn) {
  std::string footer = "   ";
  footer += Texts().Hint;
  footer += std::string(static_cast<std::size_t>(Texts().FooterBlanks), ' ');
  footer += Texts().VersionText;
  ASSERT_EQ(footer.size(), static_cast<std::size_t>(ScreenColumns)) << "fixture";
  EXPECT_EQ(program_.Row(24), footer);
  EXPECT_EQ(program_.State.VersionText, Texts().VersionText);
}

// Calibrate with the preselected colour model opens the notice: its caption
// in the top frame row, its first line at column 3 of the second client row,
// and its two buttons.
TEST_F(BuildLanguageText, NoticeDialog) {
  program_.Terminal.PushKey(Key::Enter);
  program_.Continue();
  ASSERT_EQ(program_.Screens.ActiveForm(), &program_.Screens.FindForm(frmCalnotic));
  EXPECT_TRUE(program_.RowHolds(6, 15, 50, Texts().NoticeTitle)) << program_.Row(6, 15, 50);
  EXPECT_EQ(program_.Row(9, 18, static_cast<int>(Texts().NoticeLine1.size()) + 2),
            std::string(" ").append(Texts().NoticeLine1).append(" "));
  EXPECT_TRUE(program_.RowHolds(17, 22, 12, Texts().NoticeNo)) << program_.Row(17, 22, 12);
  EXPECT_TRUE(program_.RowHolds(17, 45, 12, Texts().NoticeYes)) << program_.Row(17, 45, 12);
  EXPECT_TRUE(program_.Log.Stream.empty());
}

}  // namespace
}  // namespace marletcal::test
