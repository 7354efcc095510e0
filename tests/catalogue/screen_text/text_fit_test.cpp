/*
 * Loads the forms in every language and checks that no text leaves its place. Full screens are run
 * with each model name as well, with the buttons moved away so that text running under them
 * becomes visible; dialogs are widened to the full screen so that text beyond their real width
 * shows up instead of being cut. The unaltered design is kept beside the altered one, since it
 * supplies the limits to check against. Titles and dialog captions are checked on the unaltered
 * forms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "catalogue/screen_text/load_screen_text.h"
#include "catalogue/screen_text/screen_fixture.h"
#include "screens/form_designs.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/text_box.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// Every text must fit every screen whatever the language and the model. The
// forms are loaded from altered designs so that nothing hides an overflow:
// full screens without their buttons in the way, dialogs as wide as the
// screen.

const std::array<std::array<std::string_view, 6>, 5> ModelNames{{
    {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col", "Marlet TINTA"},
    {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col", "Marlet TINTA"},
    {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Breit", "Marlet TINTA"},
    {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /largo", "Marlet TINTA"},
    {"Marlet 120", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Ancho", "Marlet TINTA"},
}};

// Pairs a form with the function that fills it. The parameter type is written marletcal::Form
// because the member Form hides the plain name.
struct ScreenLoader {
  FormName Form;
  void (*Loader)(Session&, marletcal::Form&);
};

const ScreenLoader FullScreens[] = {
    {frmCalintro, LoadScreenText::Calintro}, {frmCalprint, LoadScreenText::Calprint},
    {frmCalcolor, LoadScreenText::Calcolor}, {frmCalclrcf, LoadScreenText::Calclrcf},
    {frmCalconf, LoadScreenText::Calconf},   {frmCalvalue, LoadScreenText::Calvalue},
};

const ScreenLoader Dialogs[] = {
    {frmCalnotic, LoadScreenText::Calnotic}, {frmCalwarn, LoadScreenText::Calwarn},
    {frmCalwarnc, LoadScreenText::Calwarnc}, {frmCalnores, LoadScreenText::Calnores},
    {frmCalrange, LoadScreenText::Calrange}, {frmCalrncnf, LoadScreenText::Calrncnf},
    {frmCalrangeclr, LoadScreenText::Calrangeclr}, {frmCalrangeclr2, LoadScreenText::Calrangeclr2},
};

constexpr int ButtonColumn = 61;
// Controls have to end above this row, so row 23 is the last they may cover.
constexpr int FooterRow = 24;

// A toolkit holding just one form, built from the given design.
struct SingleForm {
  // The language has to be in the session before Load, because the loader gets its session only
  // when the form is shown.
  SingleForm(Language language, FormDesign design) : form(toolkit.AddForm(std::move(design))) {
    session.Language = language;
  }
  void Load(void (*loader)(Session&, Form&)) {
    // The handler keeps a pointer to this object, so a SingleForm must stay where it was built for
    // as long as its form can be shown.
    form.OnLoad = [this, loader] { loader(session, form); };
    form.Show();
  }
  std::string Row(int row, int column, int length) const { return terminal.Row(row, column, length); }

  // The order of the members matters, as they are initialised from top to bottom: the toolkit is
  // built on the terminal, and form refers to what the toolkit returns.
  ScriptedTerminal terminal;
  Toolkit toolkit{terminal};
  Session session;
  Form& form;
};

std::string Blanks(int length) { return std::string(static_cast<std::size_t>(length), ' '); }

TEST(TextFit, FullScreenTextsStayLeftOfTheButtonsForEveryModel) {
  // The index serves both arrays, so the rows of ModelNames must stand in the same order as
  // Languages.
  for (std::size_t language = 0; language < Languages.size(); ++language) {
    for (std::string_view model : ModelNames[language]) {
      for (const auto& screen : FullScreens) {
        SCOPED_TRACE(testing::Message() << screen.Form << " " << Languages[language] << " " << model);
        const FormDesign design = FormDesignOf(screen.Form);
        // Only the copy loses its buttons; design still tells which rows they cover.
        FormDesign unobstructed = design;
        for (ControlDesign& control : unobstructed.Controls)
          if (control.Kind == ControlKind::CommandButton) control.Left = ScreenColumns;  // off the screen

        SingleForm loaded(Languages[language], unobstructed);
        loaded.session.ModelName = std::string(model);
        // The introduction loader fills FooterLine, but each screen here starts with a new
        // session. A blank line of the usual 77 characters keeps the footer from adding text of
        // its own.
        loaded.session.FooterLine = Blanks(77);
        loaded.Load(screen.Loader);

        for (const ControlDesign& button : design.Controls) {
          if (button.Kind != ControlKind::CommandButton) continue;
          // Only rows that a button covers in the real design are limited to columns 0 to 60;
          // their other 19 cells must be blank. Other rows, such as the title's, may run further
          // right.
          for (int row = button.Top; row < button.Top + button.Height; ++row)
            EXPECT_EQ(loaded.Row(row, ButtonColumn, ScreenColumns - ButtonColumn), Blanks(ScreenColumns - ButtonColumn))
                << "row " << row;
        }
        for (const auto& control : loaded.form.Controls()) {
          if (control->Kind() == ControlKind::CommandButton) continue;
          // Left + Width is the first column after the control, so equality is allowed: a control
          // ending in column 60 gives 61.
          EXPECT_LE(control->Left() + control->Width(), ButtonColumn) << control->Name();
          EXPECT_LE(control->Top() + control->Height(), FooterRow) << control->Name();
        }
      }
    }
  }
}

TEST(TextFit, FullScreenTitlesWithEveryModelFitRowZero) {
  // The loaders whose title on row 0 ends with the model name.
  const std::pair<FormName, void (*)(Session&, Form&)> printing[] = {
      {frmCalprint, LoadScreenText::Calprint}, {frmCalcolor, LoadScreenText::Calcolor},
      {frmCalclrcf, LoadScreenText::Calclrcf}, {frmCalconf, LoadScreenText::Calconf}};
  for (std::size_t language = 0; language < Languages.size(); ++language) {
    for (std::string_view model : ModelNames[language]) {
      for (const auto& [name, loader] : printing) {
        SCOPED_TRACE(testing::Message() << name << " " << Languages[language] << " " << model);
        ScreenFixture screen(Languages[language]);
        screen.session.ModelName = std::string(model);
        screen.Load(name, loader);
        const std::string row = screen.Row(0);
        const std::size_t start = row.find_first_not_of(' ');
        const std::size_t end = row.find_last_not_of(' ');
        // On a blank row both searches give npos, and the arithmetic below would be meaningless.
        ASSERT_NE(start, std::string::npos);
        // Ends with the whole model name, so nothing ran past column 79.
        EXPECT_EQ(row.substr(end + 1 - model.size(), model.size()), model);
        // A title of 78 characters is centred at 39 - 78 / 2 = 0, so it already starts in the
        // first column.
        EXPECT_LE(end - start + 1, 78u);
      }
    }
  }
}

TEST(TextFit, DialogTextsStayInsideTheirDialogs) {
  for (const Language language : Languages) {
    for (const auto& dialog : Dialogs) {
      SCOPED_TRACE(testing::Message() << dialog.Form << " " << language);
      const FormDesign design = FormDesignOf(dialog.Form);
      // The frame takes one column on each side.
      const int clientWidth = design.Width - 2;
      FormDesign wide = design;
      wide.Left = 0;
      wide.Width = ScreenColumns;

      SingleForm loaded(language, wide);
      loaded.Load(dialog.Loader);
      // The row of the topmost control, whatever its kind. The result is dereferenced at once, so
      // a dialog design must hold at least one control.
      const int firstButtonRow = std::min_element(design.Controls.begin(), design.Controls.end(),
                                                  [](const ControlDesign& a, const ControlDesign& b) {
                                                    return a.Top < b.Top;
                                                  })->Top;
      // The print position is on the row after the last body line.
      EXPECT_LE(loaded.form.CurrentY(), firstButtonRow);
      // Client rows begin one below the frame. With a real width of 40 the client width is 38:
      // text may use columns 1 to 38 of the widened form, and the 40 cells from 39 to 78 must be
      // blank. Column 79 is the widened frame.
      for (int row = 0; row < design.Height - 2; ++row)
        EXPECT_EQ(loaded.Row(design.Top + 1 + row, 1 + clientWidth, ScreenColumns - 2 - clientWidth),
                  Blanks(ScreenColumns - 2 - clientWidth))
            << "client row " << row;

      // The caption is shown whole in the top frame row of the real dialog.
      SingleForm real(language, design);
      real.Load(dialog.Loader);
      // The search covers only the dialog's own width, so a caption that was cut short is not
      // found.
      EXPECT_NE(real.Row(design.Top, design.Left, design.Width).find(real.form.Caption()), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace marletcal::test
