// The not-responding dialog names the destination and the cause on a row of
// its own, in the session's language, under the catalogue's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/screen_text/load_screen_text.h"
#include "catalogue/screen_text/screen_fixture.h"
#include "cp437/code_page_437.h"
#include "printer/transport/failure_words.h"
#include "program_harness.h"
#include "screens/cell_picture.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// Direct entry with the colour model: the confirmation is the run's first job,
// and its open fails.
void ToTheDialogOverDirectEntry(Program& p, const PrinterFailure& cause) {
  // The cause and the failing open are both armed before any key is served, because nothing runs
  // until Start below; by then the device must already know how to fail.
  p.Device.Tell(cause);
  p.Device.Fail({ScriptedDevice::Where::Open, 0, DeviceResult::Gone});
  // Tab leaves the model list for the print option, Down picks the value option, and Enter is
  // Calibrate. The 5 typed next lies within the limit of 20, so it is accepted and the
  // confirmation job is reached.
  p.Press(Key::Tab).Press(Key::Down).Press(Key::Enter);
  p.Type("5").Press(Key::Enter);
  // WaitingForInput means the script ran out while the dialog stood waiting. The ASSERT macros
  // need a function returning void, and a failure here leaves only this helper, not the test that
  // called it.
  ASSERT_EQ(p.Start(), Program::Outcome::WaitingForInput);
  ASSERT_EQ(p.Showing(), "frmCalnores over frmCalvalue");
}

// Takes all rows and columns rather than the dialog alone, so the form beneath, the frame and the
// bottom line are compared too.
std::string WholeScreen(const Program& p) {
  return Picture(p.Terminal.Script.Screen(), {.Left = 0, .Top = 0, .Width = ScreenColumns, .Height = ScreenRows});
}

// The German dialog over direct entry, whole, with the given cause row.
std::string GermanScreen(const std::string& causeRow) {
  // causeRow has to be exactly 41 characters, blanks included: the frame's inside is 44 columns
  // wide and 3 blanks come first. A shorter or longer row would shift the right frame in the
  // expected picture.
  return
      "                             Offset-Wert eingeben                               \n"
      "                                                                                \n"
      "                                                                                \n"
      "   Sie haben entschieden, kein Justierungsmuster zu          ┌──────────────┐   \n"
      "   drucken.                                                  │  Fortsetzen  │   \n"
      "                 ╔═════ Fehler! - Drucker reagiert nicht ═════╗─────────────┘   \n"
      "   Wenn Sie den O║                                            ║                 \n"
      "   kennen, geben ║                                            ║─────────────┐   \n"
      "   drücken Sie 'F║   Ihr Drucker ist entweder nicht           ║   Zurück    │   \n"
      "                 ║   ordnungsgemäß angeschlossen oder         ║─────────────┘   \n"
      "   Wenn Sie nicht║   nicht eingeschaltet.                     ║                 \n"
      "   eingeben solle║                                            ║─────────────┐   \n"
      "   ein Justierung║   Schließen Sie den Drucker an, und        ║  Beenden    │   \n"
      "                 ║   vergewissern Sie sich, daß er            ║─────────────┘   \n"
      "                 ║   eingeschaltet ist. Drücken Sie dann OK.  ║                 \n"
      "   Offset-Wert (B║   " + causeRow + "║                 \n"
      "                 ║      ┌──────────┐      ╔══════════╗        ║                 \n"
      "                 ║      │ Beenden  │      ║    OK    ║        ║                 \n"
      "                 ║      └──────────┘      ╚══════════╝        ║                 \n"
      "                 ╚════════════════════════════════════════════╝                 \n"
      "                                                                                \n"
      "                                                                                \n"
      "                                                                                \n"
      "                                                                                \n"
      "   [Verwenden Sie die Maus oder die Pfeil-, TAB- und ENTER-Tasten] Version 1.02G\n";
}

struct PictureCase {
  // The type is written with its namespace because the member takes the same name, Language.
  marletcal::Language Language;
  FailureContext Printer;
  PrinterFailure Cause;
  std::string Screen;
};

// The cases are filled by position, in the order of the fields above. In the last one the text is
// cut to 38 columns: "cups: CUPS-Fehler: The printer or c" is 35, the three dots make 38, and 3
// blanks fill the 41 up to the frame.
const PictureCase PictureCases[] = {
    {Language::German, {"cups:Marlet180", 30}, {.Cause = FailureCause::QueueMissing, .Detail = ""},
     GermanScreen("cups:Marlet180: Warteschlange fehlt      ")},
    // The printer time-out, as the device named no time-out of its own.
    {Language::English, {"/dev/usb/lp0", 30}, {.Cause = FailureCause::NoProgress, .Detail = "", .Seconds = 0},
     "                              Enter Offset Value                                \n"
     "                                                                                \n"
     "                                                                                \n"
     "   You have opted not to print a calibration pattern.        ┌──────────────┐   \n"
     "                                                             │   Continue   │   \n"
     "   If you know th╔═════ ERROR! - Printer not responding ══════╗─────────────┘   \n"
     "   enter it in th║                                            ║                 \n"
     "                 ║                                            ║─────────────┐   \n"
     "   If you are not║   Your printer is either not connected     ║  Go Back    │   \n"
     "   click `Go Back║   properly or not turned on.               ║─────────────┘   \n"
     "                 ║                                            ║                 \n"
     "                 ║   Connect the printer and make sure the    ║─────────────┐   \n"
     "                 ║   power is on.  Then press OK.             ║    Exit     │   \n"
     "                 ║                                            ║─────────────┘   \n"
     "   Offset Value (║                                            ║                 \n"
     "                 ║   /dev/usb/lp0: no progress within 30 s    ║                 \n"
     "                 ║      ┌──────────┐      ╔══════════╗        ║                 \n"
     "                 ║      │   Exit   │      ║    OK    ║        ║                 \n"
     "                 ║      └──────────┘      ╚══════════╝        ║                 \n"
     "                 ╚════════════════════════════════════════════╝                 \n"
     "                                                                                \n"
     "                                                                                \n"
     "                                                                                \n"
     "                                                                                \n"
     "   [Use mouse or <Tab>, <Arrow>, and <Enter> keys]                 Version 1.02E\n"},
    // The default queue, and the scheduler's own words cut to the row.
    {Language::German, {"cups:", 30},
     {.Cause = FailureCause::SchedulerError, .Detail = "The printer or class is not shared."},
     GermanScreen("cups: CUPS-Fehler: The printer or c...   ")},
};

TEST(PrinterCause, DialogPicturesWithTheCauseUnderTheTexts) {
  for (const PictureCase& c : PictureCases) {
    SCOPED_TRACE(testing::Message() << c.Language << " " << c.Printer.Destination);
    // A new Program for each case, so no script, device failure or loaded form carries over from
    // the case before.
    Program p(c.Printer);
    // Program's constructor sets German, so the case's language has to be set after it and before
    // the helper starts the run.
    p.State.Language = c.Language;
    ToTheDialogOverDirectEntry(p, c.Cause);
    EXPECT_EQ(WholeScreen(p), c.Screen);
  }
}

// OK with the printer failing for another reason brings the dialog back with
// the new cause; a device that names no cause leaves the row empty.
TEST(PrinterCause, EachShowNamesTheLatestCause) {
  // Rows count from 0, so this is the sixteenth line of the pictures above.
  constexpr int CauseRow = 15;
  Program p({"/dev/lp0", 30});
  std::vector<std::string> rows;  // the cause row each time the dialog waits
  // Keeps the harness's own hook, which fills Seen. The replacement below calls it first; without
  // that call Seen would stay empty for this program.
  const auto noteSeen = p.Terminal.BeforeInput;
  p.Terminal.BeforeInput = [&] {
    noteSeen();
    // The hook runs before every wait, on the introduction and value screens too; only waits with
    // the dialog up are recorded.
    if (!p.FormNamed(frmCalnores).Visible()) return;
    // Column 21 is the frame at 17, one step inside, plus 3 blanks; 38 columns are the room for
    // the cause text.
    rows.push_back(p.Terminal.Script.Row(CauseRow, 21, 38));
    // Told only once the dialog is up, so the first failure still reports Missing and the one
    // after OK reports this cause.
    p.Device.Tell({.Cause = FailureCause::PermissionDenied, .Detail = ""});  // for the next failure
  };
  p.Device.Tell({.Cause = FailureCause::Missing, .Detail = ""});
  p.Device.Fail({ScriptedDevice::Where::Open, 0, DeviceResult::Gone, 2});
  p.Press(Key::Tab).Press(Key::Down).Press(Key::Enter);
  p.Type("5").Press(Key::Enter);
  p.Press(Key::Enter);  // OK: the open fails again
  ASSERT_EQ(p.Start(), Program::Outcome::WaitingForInput);
  // Two rows although only one OK is typed: the hook runs before the script is asked for input, so
  // the second dialog is noted before the empty script ends the run. Each row is padded to 38, as
  // in 25 characters plus 13 blanks.
  EXPECT_EQ(rows, (std::vector<std::string>{"/dev/lp0: nicht vorhanden" + std::string(13, ' '),
                                            "/dev/lp0: Zugriff verweigert" + std::string(10, ' ')}));

  Program silent({"/dev/lp0", 30});
  silent.Device.Fail({ScriptedDevice::Where::Open, 0, DeviceResult::Gone});
  silent.Press(Key::Tab).Press(Key::Down).Press(Key::Enter).Type("5").Press(Key::Enter);
  ASSERT_EQ(silent.Start(), Program::Outcome::WaitingForInput);
  ASSERT_EQ(silent.Showing(), "frmCalnores over frmCalvalue");
  // Reads the full 44 columns inside the frame, from column 18, so a stray character in the
  // margins would show as well.
  EXPECT_EQ(silent.Terminal.Script.Row(CauseRow, 18, 44), std::string(44, ' '));
}

// Every cause, in every language: the words and hint the code page can show,
// a time-out wherever English names one, and the words whole on the dialog's
// row after a destination of twelve characters, before the frame.
TEST(PrinterCause, EveryCauseInEveryLanguageFitsTheDialog) {
  std::vector<FailureCause> causes;
  // Probes the numbers 0 to 63 for causes that have words; a cause numbered 64 or higher would
  // need a larger bound.
  for (int value = 0; value < 64; ++value) {
    const auto cause = static_cast<FailureCause>(value);
    if (HasWords(cause)) {
      // Keeps the numbering free of gaps. If 5 had no words but 6 did, the list would hold 5
      // entries when 6 came up, and the test would stop there.
      ASSERT_EQ(static_cast<int>(causes.size()), value) << "no words for the cause numbered " << causes.size();
      causes.push_back(cause);
    }
  }
  // With no gaps, a size above SchedulerError's number proves that every cause up to and including
  // it has words.
  ASSERT_GT(causes.size(), static_cast<std::size_t>(FailureCause::SchedulerError));

  // A character the code page lacks is expected to turn into a question mark, so the count must
  // not grow. Question marks in the text itself count on both sides and do no harm.
  const auto shows = [](std::string_view utf8) {
    const std::string cp437 = Utf8ToCp437(utf8);
    return std::count(cp437.begin(), cp437.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
  };
  constexpr std::string_view Destination = "/dev/usb/lp0";
  for (const FailureCause cause : causes) {
    const CauseWords english = WordsOf(cause, Language::English);
    for (const Language language : Languages) {
      const CauseWords words = WordsOf(cause, language);
      SCOPED_TRACE(testing::Message() << language << " cause " << static_cast<int>(cause) << " \"" << words.Words
                                      << "\"");
      EXPECT_TRUE(shows(words.Words));
      EXPECT_TRUE(shows(words.Hint));
      // {1} is the place of the time-out in seconds; a translation must have it exactly when
      // English does.
      EXPECT_EQ(words.Words.find("{1}") != std::string_view::npos, english.Words.find("{1}") != std::string_view::npos);
      EXPECT_EQ(words.Hint.empty(), english.Hint.empty());

      ScreenFixture screen(language);
      // Set before the form is loaded, and converted first because the screen rows are compared as
      // code page 437 bytes.
      screen.session.PrinterCause =
          Utf8ToCp437(FailureSummary(Destination, {.Cause = cause, .Detail = ""}, 30, language,
                                     LoadScreenText::PrinterCauseColumns));
      const Form& form = screen.Load(frmCalnores, LoadScreenText::Calnores);
      // Built apart from FailureSummary and never cut, so a summary shortened to fit the row fails
      // the comparison below. After the conversion one byte is one column, which lets size()
      // measure the width.
      std::string expected = std::string(Destination) + ": " + Utf8ToCp437(words.Words);
      if (const std::size_t at = expected.find("{1}"); at != std::string::npos) expected.replace(at, 3, "30");
      // Positions follow the loaded form rather than fixed numbers. In the pictures above the
      // inside starts at column 18 and row 6, which gives column 21, row 15 and a room of 41.
      const int column = form.ClientLeft() + 3;
      const int row = form.ClientTop() + 9;
      const int room = form.ClientLeft() + form.ClientWidth() - column;
      // Must stay fatal and come before the padding: with a text longer than the room, the
      // unsigned subtraction below would wrap to a huge count of blanks. "/dev/usb/lp0: no
      // progress within 30 s" takes 37 of the 40 allowed.
      ASSERT_LE(static_cast<int>(expected.size()), room - 1);  // a blank before the frame
      EXPECT_EQ(screen.Row(row, column, room), expected + std::string(static_cast<std::size_t>(room) - expected.size(), ' '));
    }
  }
}

}  // namespace
}  // namespace marletcal::test
