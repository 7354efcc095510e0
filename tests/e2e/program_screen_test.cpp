// The real program in tmux: what it shows, how it takes input, and that it
// gives the terminal back on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fault_run.h"
#include "fault_screens.h"
#include "program_in_tmux.h"
#include "support/eventually.h"
#include "support/run_command.h"

namespace marletcal::e2e {
namespace {

using test::CommandResult;
using test::Eventually;
using test::RunCommand;

using namespace std::chrono_literals;

constexpr int Any = -2;  // a blank cell shows no foreground

struct ExpectedCell {
  int Column;
  int Row;
  const char* Glyph;
  int Foreground;
  int Background;
};

// The German introduction screen as its Load leaves it: texts white on
// blue (title centred from column 18, footer ending in column 79), the model
// field moved beside "Drucker:" (focused, the first tab stop), the option
// buttons moved to the first rows of their texts with optPrint chosen, and the
// two buttons at the right edge with their captions in white and their access
// keys in bright white. Colours are PC colours.
const std::vector<ExpectedCell> Introduction = {
    {0, 0, " ", Any, 1},      {17, 0, " ", Any, 1},     {18, 0, "W", 7, 1},       {60, 0, "m", 7, 1},
    {3, 2, "B", 7, 1},        {3, 9, "Ü", 7, 1},        {30, 17, " ", Any, 1},
    {61, 3, "┌", 15, 1},      {76, 3, "┐", 15, 1},      {61, 4, "│", 15, 1},
    {64, 4, "J", 15, 1},      {65, 4, "u", 7, 1},       {72, 4, "n", 7, 1},
    {76, 4, "│", 0, 1},       {61, 5, "└", 15, 1},      {70, 5, "─", 0, 1},
    {76, 5, "┘", 0, 1},       {61, 7, "┌", 15, 1},      {64, 8, " ", Any, 1},
    {65, 8, "B", 15, 1},      {66, 8, "e", 7, 1},       {71, 8, "n", 7, 1},
    {10, 7, ":", 7, 1},       {11, 7, "M", 1, 15},      {32, 7, " ", Any, 15},
    {33, 7, "↓", 0, 7},       {34, 7, " ", Any, 1},
    {3, 18, "(", 15, 1},      {4, 18, "•", 15, 1},      {5, 18, ")", 15, 1},      {7, 18, "J", 7, 1},
    {3, 21, "(", 15, 1},      {4, 21, " ", Any, 1},     {5, 21, ")", 15, 1},      {7, 21, "O", 7, 1},
    {3, 24, "[", 7, 1},       {79, 24, "G", 7, 1},
};

// Whole rows of the German introduction screen.
void ExpectIntroductionTexts(const PaneScreen& screen, int left, int top) {
  EXPECT_EQ(screen.Text(top, left, 80),
            std::string(18, ' ') + "Willkommen im ORVEL Marlet Justage-Programm" + std::string(19, ' '));
  EXPECT_EQ(screen.Text(top + 3, left + 61, 16), "┌──────────────┐");
  EXPECT_EQ(screen.Text(top + 4, left + 61, 16), "│  Justieren   │");
  EXPECT_EQ(screen.Text(top + 8, left + 61, 16), "│   Beenden    │");
  EXPECT_EQ(screen.Text(top + 7, left, 34), "   Drucker:Marlet TINTA          ↓");
  EXPECT_EQ(screen.Text(top + 18, left, 52), "   (•) Justierungsmuster drucken. Wenn Sie noch kein");
  EXPECT_EQ(screen.Text(top + 21, left, 65), "   ( ) Offset-Wert direkt eingeben. Wenn Sie den Offset-Wert, den");
  EXPECT_EQ(screen.Text(top + 24, left, 80),
            "   [Verwenden Sie die Maus oder die Pfeil-, TAB- und ENTER-Tasten] Version 1.02G");
}

// On an 8-colour terminal a bright background shows as its dark colour.
int Shown(int background, int terminalColours) {
  return terminalColours < 16 && background >= 8 ? background - 8 : background;
}

void ExpectCells(const PaneScreen& screen, const std::vector<ExpectedCell>& cells, int left, int top,
                 int terminalColours) {
  for (const ExpectedCell& cell : cells) {
    const PaneCell& seen = screen.At(left + cell.Column, top + cell.Row);
    SCOPED_TRACE(testing::Message() << "screen cell (" << cell.Column << ", " << cell.Row << ")");
    EXPECT_EQ(seen.Glyph, cell.Glyph);
    EXPECT_EQ(seen.Background, Shown(cell.Background, terminalColours));
    if (cell.Foreground != Any) {
      EXPECT_EQ(seen.Foreground, cell.Foreground);
    }
  }
}

// After the program: the shell's screen is back with the shell's colours,
// the cursor shows, the keypad and mouse reporting are off, the tty modes
// are as before.
void ExpectTerminalGivenBack(ProgramInTmux& program) {
  EXPECT_TRUE(program.TtyModeRestored());
  const auto screen = program.Tmux().WaitForScreen(
      [](const PaneScreen& s) { return s.Text(0).rfind("FINISHED", 0) == 0; }, 30s);
  ASSERT_TRUE(screen) << "the shell's screen did not come back";
  for (int row = 0; row < screen->Rows(); ++row)
    EXPECT_EQ(screen->Text(row).find("Justieren"), std::string::npos) << "row " << row;
  EXPECT_EQ(screen->At(0, 0).Foreground, -1);
  EXPECT_EQ(screen->At(0, 0).Background, -1);
  EXPECT_EQ(program.Tmux().Display("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{mouse_standard_flag} "
                                   "#{mouse_button_flag} #{mouse_any_flag} #{mouse_sgr_flag}"),
            "0 1 0 0 0 0 0");
}

struct TerminalType {
  const char* Name;
  int Colours;
};

void PrintTo(const TerminalType& type, std::ostream* out) { *out << type.Name; }

class IntroductionScreen : public testing::TestWithParam<TerminalType> {};

TEST_P(IntroductionScreen, ShowsTheGermanTextsInTheProgramsColoursAndEscEndsTheRun) {
  ProgramInTmux program(GetParam().Name, 80, 25);
  const auto screen = program.WaitForIntroduction();
  ASSERT_TRUE(screen) << "the introduction screen did not appear";
  ExpectIntroductionTexts(*screen, 0, 0);
  ExpectCells(*screen, Introduction, 0, 0, GetParam().Colours);
  // Alternate screen on, cursor hidden (no text box has the focus), clicks reported.
  EXPECT_EQ(program.Tmux().Display("#{alternate_on} #{cursor_flag} #{mouse_standard_flag}"), "1 0 1");

  const auto pressed = std::chrono::steady_clock::now();
  program.Tmux().SendKeys({"Escape"});
  const auto status = program.WaitForEnd();
  const auto took = std::chrono::steady_clock::now() - pressed;
  ASSERT_TRUE(status) << "Esc did not end the program";
  EXPECT_EQ(*status, 0);
  // A hang: how long a lone Esc waits for the rest of a sequence is the key
  // decoder's tests' matter, which a loaded machine cannot blur.
  EXPECT_LT(took, 10s);
  EXPECT_EQ(program.Errors(), "");
  ExpectTerminalGivenBack(program);
}

// Terminal types without back-colour erase: the program then writes every
// blank, and capture-pane reports each cell's background (it leaves out the
// colour of cells cleared by an erase).
INSTANTIATE_TEST_SUITE_P(Terminals, IntroductionScreen,
                         testing::Values(TerminalType{"screen", 8}, TerminalType{"tmux-256color", 256}),
                         [](const auto& param_info) {
                           return param_info.param.Colours == 8 ? std::string("EightColours") : std::string("ManyColours");
                         });

TEST(IntroductionScreenWithoutUnicode, ShowsAsciiLookAlikes) {
  ProgramInTmux program("screen", 80, 25, "C");
  const auto screen = program.Tmux().WaitForScreen(
      [](const PaneScreen& s) { return s.Text(4, 61, 16) == "|  Justieren   |"; });
  ASSERT_TRUE(screen) << "the introduction screen did not appear in plain ASCII";
  EXPECT_EQ(screen->Text(3, 61, 16), "+--------------+");
  EXPECT_EQ(screen->Text(5, 61, 16), "+--------------+");
  EXPECT_EQ(screen->Text(8, 61, 16), "|   Beenden    |");
  EXPECT_EQ(screen->Text(7, 33, 1), "v");
  EXPECT_EQ(screen->Text(18, 3, 3), "(o)");
  EXPECT_EQ(screen->Text(21, 3, 3), "( )");
  // Umlauts and sharp s spelt in two letters, in the blanks after the line's text.
  EXPECT_EQ(screen->Text(9, 3, 58), "Ueberpruefen Sie, ob der Drucker ordnungsgemaess an Ihren ");
  EXPECT_EQ(screen->Text(4, 3, 54), "Mode) optimale Druckergebnisse erzielen. Waehlen Sie  ");
  // The focused button's double frame stands apart from the other's single one.
  program.Tmux().SendKeys({"Tab", "Tab"});
  const auto focused = program.Tmux().WaitForScreen(
      [](const PaneScreen& s) { return s.Text(3, 61, 16) == "+==============+"; });
  ASSERT_TRUE(focused) << "Justieren's frame did not change with the focus";
  EXPECT_EQ(focused->Text(5, 61, 16), "+==============+");
  EXPECT_EQ(focused->Text(7, 61, 16), "+--------------+");
  EXPECT_EQ(focused->Text(9, 61, 16), "+--------------+");
  program.Tmux().SendKeys({"Escape"});
  EXPECT_EQ(program.WaitForEnd(), 0);
}

TEST(CentredScreen, StandsInTheDesktopAndOutlivesATooSmallTerminal) {
  ProgramInTmux program("screen", 100, 30);
  const auto before = program.WaitForIntroduction(10, 2);
  ASSERT_TRUE(before) << "the introduction screen did not appear centred";
  ExpectIntroductionTexts(*before, 10, 2);
  ExpectCells(*before, Introduction, 10, 2, 8);
  for (const auto& [column, row] : std::vector<std::pair<int, int>>{{0, 0}, {9, 2}, {10, 1}, {90, 26}, {99, 29}}) {
    const PaneCell& desktop = before->At(column, row);
    EXPECT_EQ(desktop.Glyph, "░") << column << ", " << row;
    EXPECT_EQ(desktop.Foreground, 7) << column << ", " << row;
    EXPECT_EQ(desktop.Background, 0) << column << ", " << row;
  }

  program.Tmux().Resize(60, 20);
  const auto notice = program.Tmux().WaitForScreen([](const PaneScreen& s) {
    for (int row = 0; row < s.Rows(); ++row)
      if (s.Text(row).find("mindestens 80 x 25") != std::string::npos) return true;
    return false;
  });
  ASSERT_TRUE(notice) << "no notice in a 60 x 20 terminal";
  const long read = program.BytesRead();
  program.Tmux().SendKeys({"Tab"});  // swallowed while the screen cannot be shown
  ASSERT_TRUE(Eventually([&] { return program.BytesRead() > read; }, 10s)) << "the Tab was not read";

  program.Tmux().Resize(100, 30);
  const auto after = program.WaitForIntroduction(10, 2);
  ASSERT_TRUE(after) << "the screen did not come back";
  EXPECT_TRUE(*after == *before) << "the screen changed while the terminal was too small";

  program.Tmux().SendKeys({"Escape"});
  EXPECT_EQ(program.WaitForEnd(), 0);
  ExpectTerminalGivenBack(program);
}

// Without an alternate screen the program's last screen would stay, the
// shell's prompt written over its bottom row.
TEST(TerminalWithoutAlternateScreen, LeavesAClearScreenForTheShell) {
  for (const char* type : {"vt220", "linux"}) {
    SCOPED_TRACE(type);
    ProgramInTmux program(type, 80, 25);
    ASSERT_TRUE(program.WaitForIntroduction());
    program.Tmux().SendKeys({"Escape"});
    EXPECT_EQ(program.WaitForEnd(), 0);
    ExpectTerminalGivenBack(program);
  }
}

// Where the cursor cannot be hidden it stands in the bottom-right cell, not
// after the notice's last letter.
TEST(TooSmallNotice, ParksTheCursorWhereTheTerminalCannotHideIt) {
  for (const char* type : {"vt100", "ansi", "xterm-mono"}) {
    SCOPED_TRACE(type);
    ProgramInTmux program(type, 80, 25);
    ASSERT_TRUE(program.WaitForIntroduction());
    program.Tmux().Resize(60, 20);
    ASSERT_TRUE(program.Tmux().WaitForScreen([](const PaneScreen& s) {
      for (int row = 0; row < s.Rows(); ++row)
        if (s.Text(row).find("mindestens 80 x 25") != std::string::npos) return true;
      return false;
    })) << "no notice in a 60 x 20 terminal";
    // The cursor's move follows the letters.
    EXPECT_TRUE(Eventually([&] { return program.Tmux().Display("#{cursor_x} #{cursor_y}") == "59 19"; }, 10s))
        << program.Tmux().Display("#{cursor_x} #{cursor_y}");
    program.Tmux().Resize(80, 25);
    ASSERT_TRUE(program.WaitForIntroduction());
    program.Tmux().SendKeys({"Escape"});
    EXPECT_EQ(program.WaitForEnd(), 0);
  }
}

// The hidden cursor follows the focus on the introduction, as dialog's does:
// the model field's start, the chosen option's mark, each button's access
// letter, and round to the field again.
TEST(Introduction, TheCursorStandsOnTheFocusedControl) {
  ProgramInTmux program("xterm-256color", 80, 25);
  ASSERT_TRUE(program.WaitForIntroduction());
  const auto cursor = [&program] { return program.Tmux().Display("#{cursor_x} #{cursor_y}"); };
  for (const char* expected : {"11 7", "4 18", "64 4", "65 8", "11 7"}) {
    EXPECT_TRUE(Eventually([&] { return cursor() == expected; }, 30s)) << "at " << cursor() << ", not " << expected;
    program.Tmux().SendKeys({"Tab"});
  }
  EXPECT_EQ(program.Tmux().Display("#{cursor_flag}"), "0");  // hidden all the while
  program.Tmux().SendKeys({"Escape"});
  EXPECT_EQ(program.WaitForEnd(), 0);
}

struct ClickEncoding {
  const char* TerminalName;
  bool Sgr;  // the terminal type's mouse reports: SGR ("\e[<b;x;yM") or X10 ("\e[M" and three bytes)
};

void PrintTo(const ClickEncoding& encoding, std::ostream* out) { *out << encoding.TerminalName; }

class MouseClick : public testing::TestWithParam<ClickEncoding> {};

TEST_P(MouseClick, OnTheOtherOptionButtonSelectsIt) {
  ProgramInTmux program(GetParam().TerminalName, 100, 30);
  ASSERT_TRUE(program.WaitForIntroduction(10, 2));
  // optValue's marker: screen cell (4, 21), terminal cell (14, 23).
  std::string press;
  if (GetParam().Sgr) {
    press = "\x1b[<0;15;24M\x1b[<0;15;24m";
  } else {
    press = std::string("\x1b[M ") + static_cast<char>(33 + 14) + static_cast<char>(33 + 23) + "\x1b[M#" +
            static_cast<char>(33 + 14) + static_cast<char>(33 + 23);
  }
  program.Tmux().SendBytes(std::vector<unsigned char>(press.begin(), press.end()));
  const auto screen = program.Tmux().WaitForScreen(
      [](const PaneScreen& s) { return s.At(14, 23).Glyph == "•" && s.At(14, 20).Glyph == " "; });
  EXPECT_TRUE(screen) << "the click did not select optValue";
  program.Tmux().SendKeys({"Escape"});
  EXPECT_EQ(program.WaitForEnd(), 0);
}

INSTANTIATE_TEST_SUITE_P(Encodings, MouseClick,
                         testing::Values(ClickEncoding{"screen", false}, ClickEncoding{"xterm-256color", true}),
                         [](const auto& param_info) { return std::string(param_info.param.Sgr ? "Sgr" : "X10"); });

struct Ending {
  const char* Name;
  int Signal;
  bool FromKeyboard;  // Ctrl+C typed instead of a kill
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.Name; }

class EndedBySignal : public testing::TestWithParam<Ending> {};

TEST_P(EndedBySignal, GivesTheTerminalBackAndReportsTheSignal) {
  ProgramInTmux program("screen", 80, 25);
  ASSERT_TRUE(program.WaitForIntroduction());
  if (GetParam().FromKeyboard) {
    program.Tmux().SendKeys({"C-c"});
  } else {
    ASSERT_EQ(kill(program.Pid(), GetParam().Signal), 0);
  }
  const auto status = program.WaitForEnd();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 128 + GetParam().Signal);
  ExpectTerminalGivenBack(program);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(Ending{"Term", SIGTERM, false}, Ending{"Hangup", SIGHUP, false},
                                         Ending{"Interrupt", SIGINT, false}, Ending{"CtrlC", SIGINT, true}),
                         [](const auto& param_info) { return std::string(param_info.param.Name); });

// utime + stime of a process, in clock ticks.
long CpuTicks(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return ticks;
}

TEST(WaitingForInput, UsesNoCpu) {
  ProgramInTmux program("screen", 80, 25);
  ASSERT_TRUE(program.WaitForIntroduction());
  const int pid = program.Pid();
  const long before = CpuTicks(pid);
  std::this_thread::sleep_for(1500ms);
  const long after = CpuTicks(pid);
  EXPECT_LE(after - before, 1) << "clock ticks used in 1.5 s of waiting (100 per second of CPU)";
  program.Tmux().SendKeys({"Escape"});
  EXPECT_EQ(program.WaitForEnd(), 0);
}

TEST(StartWithoutTerminal, PrintsOneLineAndFails) {
  const CommandResult result = RunCommand({MARLETCAL_BINARY}, 10s, {"TERM=xterm"});
  EXPECT_NE(result.ExitStatus, 0);
  EXPECT_NE(result.ExitStatus, -1) << "did not end";
  EXPECT_EQ(result.Output, "");
  ASSERT_FALSE(result.Errors.empty());
  EXPECT_EQ(result.Errors.find('\n'), result.Errors.size() - 1) << result.Errors;
  EXPECT_NE(result.Errors.find("Terminal"), std::string::npos) << result.Errors;  // German, as the build
}

TEST(StartWithUnknownTerminalType, PrintsOneLineAndFails) {
  ProgramInTmux program("unknown-terminal", 80, 25);
  const auto status = program.WaitForEnd();
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_NE(*status, 0);
  const std::string errors = program.Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
  EXPECT_NE(errors.find("unknown-terminal"), std::string::npos) << errors;
  EXPECT_TRUE(program.TtyModeRestored());
}

// The keypad types what is on its keys, in the terminal's application keypad
// mode as tmux sends them: minus and 6 in the direct-entry box give -6, and
// 7 and 1 are digits, not Home and End.
TEST(Keypad, TypesTheCharactersOnItsKeys) {
  struct Case {
    std::vector<std::string> Keys;
    std::string Shown;  // the four cells of the box's input row
  };
  const Case cases[] = {
      {{"KP-", "KP6"}, "-6  "},
      {{"KP1", "KP7", "KP0"}, "170 "},
      {{"KP+", "KP2", "KP."}, "+2. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Keys));
    ProgramInTmux program("tmux-256color", 80, 25);
    ASSERT_TRUE(program.WaitForIntroduction());
    program.Tmux().SendKeys({"Tab", "Down", "Enter"});  // optValue, Justieren: direct entry
    ASSERT_TRUE(program.Tmux().WaitForScreen(ShowsDirectEntry)) << "no direct-entry screen";
    program.Tmux().SendKeys(c.Keys);
    EXPECT_TRUE(program.Tmux().WaitForScreen([&](const PaneScreen& s) { return s.Text(15, 37, 4) == c.Shown; }))
        << "the box does not show '" << c.Shown << "'";
  }
}

}  // namespace
}  // namespace marletcal::e2e
