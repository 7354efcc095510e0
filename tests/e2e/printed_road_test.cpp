// The German end-to-end build in tmux at 80 x 25, driven key by key as a
// person types, its printer a capture file: every road compares the whole
// captured stream with the one put together from the byte tables, and the
// screens the user sees on the way; at the end the virtual printer checks the
// stream and lists what it received as the road went.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "printed_run.h"
#include "road_names.h"
#include "virtual_printer_check.h"

namespace marletcal::e2e {
namespace {

// The introduction screen's model list, in list order; the colour model
// (the last) is preselected. The field shows 22 cells from (11, 7).
constexpr std::array<const char*, 6> ModelList = {"Marlet 120",  "Marlet 180",         "Marlet 180+",
                                                  "Marlet 2200", "Marlet 2200 /Breit", "Marlet TINTA"};

// Screen titles (title head and model), each at its centring column.
const std::string PatternTitle = "Muster der Justierung im bidirektionalen Druck drucken - ";
const std::string AlignmentTitle = "Muster zur Ausrichtung von Schwarz/Farbe drucken - ";
const std::string AlignmentConfirmationTitle = "Bestätigung des Musters zur Ausrichtung von Schwarz/Farbe - ";
const std::string ConfirmationTitle = "Bestätigung der Justierung im bidirektionalen Druck - ";
const std::string CalibrationPrompt = "Offset-Wert (Bereich -20 bis 20):";
const std::string AlignmentPrompt = "Offset-Wert (Bereich -8 bis 8):";

// Where each screen's txtOffset stands (its top-left frame cell).
struct BoxPlace {
  int Left;
  int Top;
};
constexpr BoxPlace CalprintBox{36, 18};
constexpr BoxPlace CalcolorBox{34, 18};
constexpr BoxPlace CalclrcfBox{34, 13};
constexpr BoxPlace CalvalueBox{36, 14};

std::string Box(const Screen& s, BoxPlace box) { return BoxText(s, box.Left, box.Top); }

// Up from the preselected colour model, one key at a time, each step seen in
// the field before the next key.
bool ChooseModel(PrintedRun& run, std::size_t index) {
  for (std::size_t shown = ModelList.size() - 1; shown > index;) {
    run.Press("Up");
    --shown;
    std::string field = ModelList[shown];
    field.resize(22, ' ');
    if (!run.WaitFor(std::string("the model ") + ModelList[shown],
                     [&](const Screen& s) { return s.Text(7, 11, 22) == field; }, 0))
      return false;
  }
  return true;
}

// `shown` is what the four cells of the box show once the text is typed.
bool TypeInto(PrintedRun& run, BoxPlace box, const std::string& text, std::size_t printed,
              const std::string& shown = "") {
  run.Type(text);
  const std::string seen = shown.empty() ? text : shown;
  return run.WaitFor("'" + text + "' in the text box", [&](const Screen& s) { return Box(s, box) == seen; },
                     printed)
      .has_value();
}

bool ShowsPatternScreen(const Screen& s, const std::string& model, int titleColumn) {
  return ShowsAt(s, titleColumn, 0, PatternTitle + model) && ShowsAt(s, 3, 19, CalibrationPrompt);
}

// What a dialog over the pattern screen leaves to see of it.
bool ShowsPatternScreenAround(const Screen& s, const std::string& model, int titleColumn) {
  return ShowsAt(s, titleColumn, 0, PatternTitle + model) &&
         ShowsAt(s, 3, 3, "Der Drucker druckt nun die Justierungsmuster.") &&
         ShowsAt(s, 3, 24, "[Verwenden Sie die Maus oder die Pfeil-, TAB- und ENTER-Tasten]");
}

bool ShowsConfirmationScreen(const Screen& s, const std::string& model, int titleColumn) {
  return ShowsAt(s, titleColumn, 0, ConfirmationTitle + model) && RowHolds(s, 4, 61, 77, "Ende") &&
         RowHolds(s, 8, 61, 77, "Neu Justieren");
}

void ExpectCell(const Screen& s, int column, int row, int foreground, int background) {
  EXPECT_EQ(s.At(column, row).Foreground, foreground) << "cell (" << column << ", " << row << ")";
  EXPECT_EQ(s.At(column, row).Background, background) << "cell (" << column << ", " << row << ")";
}

// `told`: what the program says on standard error at its end, after a
// printer failure.
void ExpectEnd(PrintedRun& run, const std::string& expected, const PrinterEntries& received,
               const std::string& told = "") {
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), told);
  const std::string captured = run.Printer().Read();
  EXPECT_TRUE(SameStream(captured, expected));
  EXPECT_TRUE(AcceptedByVirtualPrinter(captured, received));
  testing::Test::RecordProperty("printed_bytes", static_cast<int>(run.Printer().Size()));
}

TEST(PrintedRoad, MonochromeModelPatternValueConfirmationDone) {
  PrintedRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ChooseModel(run, 2));  // "Marlet 180+"

  run.Press("Enter");  // Justieren: the pattern prints on the pattern screen
  std::string expected = CalibrationPatternStream(PatternFrame(test::SessionStartMono, "Marlet 180+", 24));
  ASSERT_TRUE(run.WaitFor("the pattern screen and its pattern",
                          [](const Screen& s) { return ShowsPatternScreen(s, "Marlet 180+", 5) && Box(s, CalprintBox).empty(); },
                          expected.size()));
  EXPECT_TRUE(SameStream(run.Printer().Read(), expected));

  ASSERT_TRUE(TypeInto(run, CalprintBox, "-3", expected.size()));
  run.Press("Enter");  // Fortsetzen: the confirmation prints before its screen shows
  expected += CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180+", 20), Value(-3));
  ASSERT_TRUE(run.WaitFor("the confirmation screen and its print",
                          [](const Screen& s) { return ShowsConfirmationScreen(s, "Marlet 180+", 6); },
                          expected.size()));

  run.Press("Enter");  // Ende: this model asks for the session end
  ExpectEnd(run, expected + test::SessionEndMono,
            Join({{"run start, mono set"},
                  CalibrationPatternOffsets(),
                  {"sheet 1, 80 columns", "bidirectional offset -3", "sheet 2, 80 columns", "run end, mono set"}}));
}

TEST(PrintedRoad, ColourModelAlignsReAlignsThenCalibrates) {
  PrintedRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());

  run.Press("Enter");  // Justieren with the preselected colour model: the notice over nothing
  const auto notice = run.WaitFor("the notice", [](const Screen& s) {
    return RowHolds(s, 6, 15, 65, "Hinweis an die Benutzer des Farbdruckers") &&
           ShowsAt(s, 19, 9, "Es wird empfohlen, den Druckkopf mit der");
  }, 0);
  ASSERT_TRUE(notice);
  EXPECT_TRUE(ShowsAt(*notice, 19, 13, "Möchten Sie sie nun ausrichten?"));
  EXPECT_TRUE(RowHolds(*notice, 17, 22, 34, "Nein"));
  EXPECT_TRUE(RowHolds(*notice, 17, 45, 57, "Ja"));
  EXPECT_EQ(notice->At(0, 0).Glyph, "░") << "the introduction screen is hidden: the desktop shows";
  ExpectCell(*notice, 15, 6, 15, 0);  // the first dialog of the run: framed in bright white

  run.Press("Enter");  // Ja: the alignment pattern
  std::string expected = ColourPatternStream(AlignmentFrame(test::SessionStartColour));
  ASSERT_TRUE(run.WaitFor("the alignment screen and its pattern", [](const Screen& s) {
    return ShowsAt(s, 8, 0, AlignmentTitle + "Marlet TINTA") && ShowsAt(s, 3, 19, AlignmentPrompt);
  }, expected.size()));

  ASSERT_TRUE(TypeInto(run, CalcolorBox, "4", expected.size()));
  run.Press("Enter");  // Fortsetzen: the alignment confirmation with 4
  expected += ColourConfirmationStream(AlignmentConfirmationFrame(), Value(4));
  ASSERT_TRUE(run.WaitFor("the alignment confirmation screen", [](const Screen& s) {
    return ShowsAt(s, 3, 0, AlignmentConfirmationTitle + "Marlet TINTA") && ShowsAt(s, 3, 14, AlignmentPrompt) &&
           Box(s, CalclrcfBox).empty();
  }, expected.size()));

  ASSERT_TRUE(TypeInto(run, CalclrcfBox, "-8", expected.size()));
  run.Press("Escape");  // Neu ausrichten: the screen reloads with a new confirmation
  expected += ColourConfirmationStream(AlignmentConfirmationFrame(), Value(-8));
  ASSERT_TRUE(run.WaitFor("the alignment confirmation again, its box empty", [](const Screen& s) {
    return ShowsAt(s, 3, 0, AlignmentConfirmationTitle + "Marlet TINTA") && Box(s, CalclrcfBox).empty();
  }, expected.size()));

  run.Press("Enter");  // Fortsetzen: the calibration pattern, still pending
  expected += CalibrationPatternStream(PatternFrame("", "Marlet TINTA", 24));
  ASSERT_TRUE(run.WaitFor("the pattern screen and its pattern",
                          [](const Screen& s) { return ShowsPatternScreen(s, "Marlet TINTA", 4); }, expected.size()));

  ASSERT_TRUE(TypeInto(run, CalprintBox, "20", expected.size()));
  run.Press("Enter");
  expected += CalibrationConfirmationStream(ConfirmationFrame("", "Marlet TINTA", 20), Value(20));
  ASSERT_TRUE(run.WaitFor("the confirmation screen",
                          [](const Screen& s) { return ShowsConfirmationScreen(s, "Marlet TINTA", 6); },
                          expected.size()));

  run.Press("Enter");  // Ende
  ExpectEnd(run, expected + test::SessionEndColour,
            Join({{"run start, colour set"},
                  AlignmentPatternOffsets(),
                  {"sheet 1, 80 columns", "black/colour offset 4", "sheet 2, 80 columns", "black/colour offset -8",
                   "sheet 3, 80 columns"},
                  CalibrationPatternOffsets(),
                  {"sheet 4, 80 columns", "bidirectional offset 20", "sheet 5, 80 columns", "run end, colour set"}}));
}

// How long the capture stood still at `bytes` before growing: the settle
// wait after SessionStartCmd, on the real clock.
std::optional<std::chrono::milliseconds> PauseAt(const PrinterCapture& printer, std::size_t bytes,
                                                 std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::optional<std::chrono::steady_clock::time_point> reached;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::size_t size = printer.Size();
    const auto now = std::chrono::steady_clock::now();
    if (size == bytes && !reached) reached = now;
    if (size > bytes) {
      if (!reached) return std::nullopt;
      return std::chrono::duration_cast<std::chrono::milliseconds>(now - *reached);
    }
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

// The direct-entry road prints no pattern: its confirmation is the run's
// first job, so it starts the session and settles for a little over a second.
TEST(PrintedRoad, DirectEntryConfirmationIsTheFirstJob) {
  PrintedRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ChooseModel(run, 0));  // "Marlet 120"
  run.Press("Tab");                  // to the option group
  run.Press("Down");                 // optValue
  ASSERT_TRUE(run.WaitFor("optValue chosen", [](const Screen& s) {
    return s.At(4, 21).Glyph == "•" && s.At(4, 18).Glyph == " ";
  }, 0));

  run.Press("Enter");  // Justieren: direct entry
  ASSERT_TRUE(run.WaitFor("the direct-entry screen", [](const Screen& s) {
    return ShowsAt(s, 29, 0, "Offset-Wert eingeben") && ShowsAt(s, 3, 15, CalibrationPrompt) &&
           RowHolds(s, 8, 61, 77, "Zurück");
  }, 0));

  ASSERT_TRUE(TypeInto(run, CalvalueBox, "-7", 0));
  run.Press("Enter");  // Fortsetzen
  // A loaded machine can only lengthen the pause; how long the settle
  // lasts is the settle timer's own tests' matter, and 30 s is a hang.
  const auto pause = PauseAt(run.Printer(), test::SessionStartMono.size(), 30s);
  ASSERT_TRUE(pause) << "the stream did not stop after SessionStartCmd, or did not go on";
  EXPECT_GE(*pause, 900ms);
  const std::string expected =
      CalibrationConfirmationStream(ConfirmationFrame(test::SessionStartMono, "Marlet 120", 20), Value(-7));
  ASSERT_TRUE(run.WaitFor("the confirmation screen",
                          [](const Screen& s) { return ShowsConfirmationScreen(s, "Marlet 120", 7); },
                          expected.size()));

  run.Press("Enter");  // Ende: this model skips the session end
  ExpectEnd(run, expected, {"run start, mono set", "bidirectional offset -7", "sheet 1, 80 columns"});
}

// A refused value empties the box and shows the range dialog over the pattern
// screen, prints nothing; OK returns to the box, and a value accepted then
// prints its confirmation.
TEST(PrintedRoad, RefusedValueShowsTheRangeDialogOverItsScreen) {
  PrintedRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ChooseModel(run, 1));  // "Marlet 180"
  run.Press("Enter");
  std::string expected = CalibrationPatternStream(PatternFrame(test::SessionStartMono, "Marlet 180", 25));
  ASSERT_TRUE(run.WaitFor("the pattern screen and its pattern",
                          [](const Screen& s) { return ShowsPatternScreen(s, "Marlet 180", 6); }, expected.size()));

  ASSERT_TRUE(TypeInto(run, CalprintBox, "21", expected.size()));
  run.Press("Enter");
  const auto dialog = run.WaitFor("the range dialog", [](const Screen& s) {
    return RowHolds(s, 6, 14, 66, "Fehler! - Wert nicht im gültigen Bereich") &&
           ShowsAt(s, 18, 9, "Bitte einen Offset-Wert zwischen") && ShowsAt(s, 18, 10, "-20 und 20 eingeben.");
  }, expected.size());
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(RowHolds(*dialog, 17, 33, 45, "OK"));
  ExpectCell(*dialog, 14, 6, 12, 0);  // the dialogs' frame: light red on black
  EXPECT_EQ(dialog->At(15, 7).Background, 1);
  EXPECT_TRUE(ShowsPatternScreenAround(*dialog, "Marlet 180", 6)) << "the dialog lies over the pattern screen";

  run.Press("Enter");  // OK
  ASSERT_TRUE(run.WaitFor("the pattern screen again, its box empty", [](const Screen& s) {
    return !RowHolds(s, 6, 14, 66, "Fehler!") && ShowsPatternScreen(s, "Marlet 180", 6) && Box(s, CalprintBox).empty();
  }, expected.size()));

  // Four characters in the four-cell box: the cursor after them, the first scrolled out.
  ASSERT_TRUE(TypeInto(run, CalprintBox, "20.5", expected.size(), "0.5"));
  run.Press("Enter");  // 20.5 is 20
  expected += CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180", 20), Value(20));
  ASSERT_TRUE(run.WaitFor("the confirmation screen",
                          [](const Screen& s) { return ShowsConfirmationScreen(s, "Marlet 180", 7); },
                          expected.size()));
  run.Press("Enter");
  ExpectEnd(run, expected,
            Join({{"run start, mono set"},
                  CalibrationPatternOffsets(),
                  {"sheet 1, 80 columns", "bidirectional offset 20", "sheet 2, 80 columns"}}));
}

bool ShowsAbortWarning(const Screen& s) {
  return RowHolds(s, 4, 17, 63, "WARNUNG!") && ShowsAt(s, 21, 7, "Wenn Sie die Justierung nun abbrechen,");
}

// Enter on the warning is No: back into the box, nothing printed again; then
// Alt+J (Ja) ends the run, silently for this model.
TEST(PrintedRoad, AbortWarningAnsweredNoThenYes) {
  PrintedRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ChooseModel(run, 4));  // "Marlet 2200 /Breit": the wide label
  run.Press("Enter");
  const std::string expected =
      CalibrationPatternStream(PatternFrame(test::SessionStartMono, "Marlet 2200 /Breit", 49, test::GermanWideLabel));
  ASSERT_TRUE(run.WaitFor("the pattern screen and its pattern",
                          [](const Screen& s) { return ShowsPatternScreen(s, "Marlet 2200 /Breit", 2); },
                          expected.size()));

  run.Press("Escape");  // Beenden: the warning
  const auto warning = run.WaitFor("the abort warning", ShowsAbortWarning, expected.size());
  ASSERT_TRUE(warning);
  EXPECT_TRUE(ShowsAt(*warning, 21, 12, "Trotzdem abbrechen?"));
  EXPECT_TRUE(RowHolds(*warning, 17, 24, 36, "Ja"));
  EXPECT_TRUE(RowHolds(*warning, 17, 44, 56, "Nein"));
  EXPECT_TRUE(ShowsPatternScreenAround(*warning, "Marlet 2200 /Breit", 2));

  run.Press("Enter");  // Nein
  ASSERT_TRUE(run.WaitFor("the pattern screen again", [](const Screen& s) {
    return !ShowsAbortWarning(s) && ShowsPatternScreen(s, "Marlet 2200 /Breit", 2);
  }, expected.size()));
  ASSERT_TRUE(TypeInto(run, CalprintBox, "5", expected.size()));  // the focus is back in the box

  run.Press("Escape");
  ASSERT_TRUE(run.WaitFor("the abort warning again", ShowsAbortWarning, expected.size()));
  run.Press("M-j");  // Ja
  ExpectEnd(run, expected, Join({{"run start, mono set"}, CalibrationPatternOffsets(), {"sheet 1, 136 columns"}}));
}

// No printer file at the first job: the dialog comes over the pattern screen
// and stays; the file appears, OK repeats the open and the whole pattern
// follows from its first byte.
TEST(PrintedRoad, PrinterNotRespondingUntilTheDeviceAppears) {
  PrintedRun run(PrintedRun::PrinterAtStart::Missing);
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  ASSERT_TRUE(ChooseModel(run, 2));  // "Marlet 180+"
  run.Press("Enter");
  const auto dialog = run.WaitFor("the printer-not-responding dialog", [](const Screen& s) {
    return RowHolds(s, 5, 17, 63, "Fehler! - Drucker reagiert nicht") &&
           ShowsAt(s, 21, 8, "Ihr Drucker ist entweder nicht") &&
           ShowsAt(s, 21, 14, "eingeschaltet ist. Drücken Sie dann OK.");
  }, 0);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(RowHolds(*dialog, 17, 24, 36, "Beenden"));
  EXPECT_TRUE(RowHolds(*dialog, 17, 42, 54, "OK"));
  ExpectCell(*dialog, 17, 5, 12, 0);
  EXPECT_TRUE(ShowsPatternScreenAround(*dialog, "Marlet 180+", 5)) << "the dialog lies over the pattern screen";

  std::this_thread::sleep_for(300ms);  // the dialog waits for the user, the job tries nothing by itself
  EXPECT_FALSE(run.Printer().Exists());
  run.Printer().CreateEmpty();
  run.Press("Enter");  // OK
  const std::string expected = CalibrationPatternStream(PatternFrame(test::SessionStartMono, "Marlet 180+", 24));
  ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", [](const Screen& s) {
    return !RowHolds(s, 5, 17, 63, "Fehler!") && ShowsPatternScreen(s, "Marlet 180+", 5);
  }, expected.size()));
  EXPECT_TRUE(SameStream(run.Printer().Read(), expected));

  run.Press("Escape");  // Beenden, then Ja: the session end follows the completed job
  ASSERT_TRUE(run.WaitFor("the abort warning", ShowsAbortWarning, expected.size()));
  run.Press("M-j");
  ExpectEnd(run, expected + test::SessionEndMono,
            Join({{"run start, mono set"}, CalibrationPatternOffsets(), {"sheet 1, 80 columns", "run end, mono set"}}),
            "marletcal: " + std::string(MARLETCAL_PRINTER_CAPTURE) +
                ": nicht vorhanden (verwaltet CUPS diesen Drucker, bauen Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE)\n");
}

}  // namespace
}  // namespace marletcal::e2e
