#include "screens/terminal/ncurses_terminal.h"

#include "screens/terminal/terminal_messages.h"
#include "support/eventually.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include "catalogue/messages/messages.h"
#include "support/language_printing.h"

namespace marletcal {
namespace {

using namespace std::chrono_literals;

// Sets an environment variable for the length of one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A pseudo terminal of 100 x 30 cells standing in for the user's terminal:
// what the program writes is collected, and keys are typed into it.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    winsize size{};
    size.ws_row = 30;
    size.ws_col = 100;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    input_ = fdopen(dup(slave_), "r");
    output_ = fdopen(dup(slave_), "w");
    reader_ = std::thread([this] { Collect(); });
  }
  ~PseudoTerminal() {
    stop_ = true;
    reader_.join();
    std::fclose(input_);
    std::fclose(output_);
    close(slave_);
    close(master_);
  }

  std::FILE* Input() const { return input_; }
  std::FILE* Output() const { return output_; }
  int Slave() const { return slave_; }

  // Bytes typed that wait for the program to read them.
  int Waiting() const {
    int waiting = 0;
    return ioctl(slave_, FIONREAD, &waiting) == 0 ? waiting : -1;
  }
  // Waits until at least this many typed bytes are there to read.
  bool Arrived(int bytes) const { return test::Eventually([&] { return Waiting() >= bytes; }); }
  void Type(std::string_view bytes) const {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The window changes size; the process is told as the terminal would tell it.
  void Resize(int columns, int rows) const {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
    std::raise(SIGWINCH);
  }
  std::string Written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  // Waits until the program has written `text` since the last call.
  bool Shows(std::string_view text, std::chrono::milliseconds timeout = 2000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      {
        std::lock_guard lock(mutex_);
        const auto at = written_.find(text, seen_);
        if (at != std::string::npos) {
          seen_ = at + text.size();
          return true;
        }
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

 private:
  void Collect() {
    char buffer[4096];
    while (!stop_) {
      pollfd watched{master_, POLLIN, 0};
      if (poll(&watched, 1, 20) <= 0) continue;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      written_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
  std::thread reader_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string written_;
  std::size_t seen_ = 0;
};

class NcursesTerminalTest : public testing::Test {
 protected:
  // A wait that never ends fails the test instead of hanging it.
  void SetUp() override { alarm(20); }
  void TearDown() override { alarm(0); }

  ScopedEnv locale_{"LC_ALL", "C.UTF-8"};
  ScopedEnv type_{"TERM", "screen"};
  PseudoTerminal tty_;
};

// The error is in the language the program gives the terminal.
TEST_F(NcursesTerminalTest, RefusesToStartWithoutATerminal) {
  std::FILE* nowhere = std::fopen("/dev/null", "r+");
  ASSERT_NE(nowhere, nullptr);
  for (Language language : {Language::French, Language::Spanish}) {
    try {
      NcursesTerminal terminal(language, nowhere, tty_.Output());
      ADD_FAILURE() << "took over /dev/null";
    } catch (const TerminalStartupError& error) {
      EXPECT_EQ(std::string(error.what()), Text(Message::NotATerminal, language))  // C.UTF-8: as written
          << LanguageName(language);
    }
  }
  EXPECT_THROW(NcursesTerminal(Language::German, tty_.Input(), nowhere), TerminalStartupError);
  std::fclose(nowhere);
}

TEST_F(NcursesTerminalTest, RefusesUnknownAndUnusableTerminalTypes) {
  for (const char* type : {"unknown-terminal", "dumb", ""}) {
    ScopedEnv unusable("TERM", type);
    try {
      NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
      ADD_FAILURE() << "took over a terminal of type '" << type << "'";
    } catch (const TerminalStartupError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find('\n'), std::string::npos);
      if (*type != '\0') {
        EXPECT_NE(message.find(type), std::string::npos) << message;
      }
    }
  }
}

// A terminal type is text from outside: printed in the error, its control
// characters must not act on the terminal.
TEST_F(NcursesTerminalTest, TheTerminalTypeInAnErrorHasItsControlCharactersEscaped) {
  ScopedEnv hostile("TERM", "x\x1b]0;owned\x07\r\x9b" "2J");
  try {
    NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
    ADD_FAILURE() << "took over a terminal of a hostile type";
  } catch (const TerminalStartupError& error) {
    const std::string message = error.what();
    for (const char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << testing::PrintToString(message);
    EXPECT_NE(message.find("x\\x1b]0;owned\\x07\\r\\x9b2J"), std::string::npos) << message;
  }
}

TEST_F(NcursesTerminalTest, TakesTheTerminalOverAndGivesItBack) {
  termios before{};
  tcgetattr(tty_.Slave(), &before);
  {
    NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
    EXPECT_TRUE(tty_.Shows("\x1b[?1049h"));  // alternate screen
    termios during{};
    tcgetattr(tty_.Slave(), &during);
    EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);

    CellBuffer screen;
    screen.Fill(0, 0, ScreenColumns, ScreenRows, 0xB3, MakeAttr(15, 1));
    screen.Put(0, 0, 0x84, MakeAttr(15, 1));
    terminal.Present(screen, std::nullopt, Cell{0xB0, MakeAttr(7, 0)});
    EXPECT_TRUE(tty_.Shows("\xe2\x96\x91"));  // the surround: light shade
    EXPECT_TRUE(tty_.Shows("\xc3\xa4"));      // ä at the screen's corner
    EXPECT_TRUE(tty_.Shows("\xe2\x94\x82"));  // and the vertical lines after it
  }
  EXPECT_TRUE(tty_.Shows("\x1b[?25h"));    // cursor shown again
  EXPECT_TRUE(tty_.Shows("\x1b[?1049l"));  // normal screen back
  termios after{};
  tcgetattr(tty_.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST_F(NcursesTerminalTest, DecodesTypedKeysAndCentredClicks) {
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  struct Case {
    std::string_view Typed;
    InputEvent Event;
  };
  const Case cases[] = {
      {"q", KeyEvent{.Code = Key::Character, .Char = 'q'}},
      {"\xc3\xbc", KeyEvent{.Code = Key::Character, .Char = 0x81}},
      {"\x1bx", KeyEvent{.Code = Key::Character, .Char = 'x', .Alt = true}},
      {"\r", KeyEvent{.Code = Key::Enter}},
      {"\t", KeyEvent{.Code = Key::Tab}},
      {"\x1b[Z", KeyEvent{.Code = Key::BackTab}},
      {"\x1bOB", KeyEvent{.Code = Key::Down}},      // the terminal type's own arrow
      {"\x1b[1;3B", KeyEvent{.Code = Key::Down, .Alt = true}},    // Alt+Down, which the type does not list
      {"\x1bOS", KeyEvent{.Code = Key::F4}},
      {"\x1b[3~", KeyEvent{.Code = Key::Delete}},
      {"\x1b[1~", KeyEvent{.Code = Key::Home}},
      {"\x1b[4~", KeyEvent{.Code = Key::End}},
      {"\x7f", KeyEvent{.Code = Key::Backspace}},
      // Left press and release at terminal column 10, row 2: the screen's
      // top-left cell, since the 80 x 25 screen stands centred in 100 x 30.
      {"\x1b[M +#\x1b[M#+#", MouseEvent{0, 0}},
      {"\x1b[M v%\x1b[M#v%", MouseEvent{75, 2}},  // column 85, row 4
      // A click left of the screen is dropped.
      {"\x1b[M *#\x1b[M#*#z", KeyEvent{.Code = Key::Character, .Char = 'z'}},
      {"\x1bOq", KeyEvent{.Code = Key::Character, .Char = '1'}},  // the application keypad
      {"\x1bOm", KeyEvent{.Code = Key::Character, .Char = '-'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Typed)));
    tty_.Type(c.Typed);
    EXPECT_EQ(terminal.WaitForInput(), c.Event);
  }
}

// xterm's description lists Alt+Down and reports clicks in the SGR form.
TEST_F(NcursesTerminalTest, DecodesAltKeysAndClicksAsTheTerminalTypeDescribesThem) {
  ScopedEnv xterm("TERM", "xterm-256color");
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  struct Case {
    std::string_view Typed;
    InputEvent Event;
  };
  const Case cases[] = {
      {"\x1b[1;3B", KeyEvent{.Code = Key::Down, .Alt = true}},
      {"\x1b[1;3A", KeyEvent{.Code = Key::Up, .Alt = true}},
      {"\x1bOB", KeyEvent{.Code = Key::Down}},
      {"\x1bOS", KeyEvent{.Code = Key::F4}},
      {"\x1b[<0;11;3M\x1b[<0;11;3m", MouseEvent{0, 0}},    // 1-based column 11, row 3
      {"\x1b[<0;90;27M\x1b[<0;90;27m", MouseEvent{79, 24}},
      {"\x1b[<2;50;10M\x1b[<2;50;10mq", KeyEvent{.Code = Key::Character, .Char = 'q'}},  // right button dropped
      // Keypad keys this type names by their place: read by what is on them.
      {"\x1bOw", KeyEvent{.Code = Key::Character, .Char = '7'}},
      {"\x1bOq", KeyEvent{.Code = Key::Character, .Char = '1'}},
      {"\x1bOu", KeyEvent{.Code = Key::Character, .Char = '5'}},
      {"\x1bOy", KeyEvent{.Code = Key::Character, .Char = '9'}},
      {"\x1bOs", KeyEvent{.Code = Key::Character, .Char = '3'}},
      {"\x1bOp", KeyEvent{.Code = Key::Character, .Char = '0'}},
      {"\x1bOk", KeyEvent{.Code = Key::Character, .Char = '+'}},
      {"\x1bOM", KeyEvent{.Code = Key::Enter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.Typed)));
    tty_.Type(c.Typed);
    EXPECT_EQ(terminal.WaitForInput(), c.Event);
  }
}

// A caption in light grey and its access key in bright white, on blue: each
// terminal type gets the colours it can show, the key told apart from the
// caption on every one.
TEST_F(NcursesTerminalTest, CaptionAndAccessKeyGetTheColoursTheTerminalCanShow) {
  struct Case {
    const char* Type;
    std::string_view Key;      // the bytes before the access key
    std::string_view Caption;  // and before the caption after it
  };
  const Case cases[] = {
      // Bright white and the palette's #A8A8A8 on #0000AF, not the terminal's
      // own white (#E5E5E5 on xterm), too close to bright white.
      {"xterm-256color", "\x1b[97m\x1b[48;5;19m", "\x1b[38;5;248m\x1b[48;5;19m"},
      {"xterm", "\x1b(B\x1b[0;1m\x1b[37m\x1b[44m", "\x1b(B\x1b[0m\x1b[37m\x1b[44m"},  // bright as bold
      {"xterm-mono", "\x1b[1m", "\x1b[m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    ScopedEnv type("TERM", c.Type);
    NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
    CellBuffer screen;
    screen.Fill(0, 0, ScreenColumns, ScreenRows, ' ', MakeAttr(7, 1));
    screen.Put(10, 4, 'J', MakeAttr(15, 1));
    screen.PutText(11, 4, "ustieren", MakeAttr(7, 1));
    terminal.Present(screen, std::nullopt, Cell{' ', MakeAttr(7, 0)});
    EXPECT_TRUE(tty_.Shows(std::string(c.Key) + "J" + std::string(c.Caption) + "ustieren"))
        << testing::PrintToString(tty_.Written());
  }
}

// xterm's default Alt sets the eighth bit: Alt+e comes as å, in UTF-8 or as
// the byte 0xE5 in an 8-bit locale; but a letter of the program's language
// is that letter.
TEST_F(NcursesTerminalTest, EightBitAltInEitherKindOfLocale) {
  ScopedEnv xterm("TERM", "xterm-256color");
  struct Case {
    marletcal::Language Language;
    const char* Locale;
    std::string_view Typed;
    InputEvent Event;
  };
  const Case cases[] = {
      {Language::German, "C.UTF-8", "\xc3\xa5", KeyEvent{.Code = Key::Character, .Char = 'e', .Alt = true}},
      {Language::German, "C.UTF-8", "\xc3\x82", KeyEvent{.Code = Key::Character, .Char = 'B', .Alt = true}},
      {Language::German, "C.UTF-8", "\x1b\xc3\xa5", KeyEvent{.Code = Key::Character, .Char = 0x86, .Alt = true}},  // Alt+å
      {Language::German, "C.UTF-8", "\xc3\xa4", KeyEvent{.Code = Key::Character, .Char = 0x84}},  // ä
      {Language::French, "C.UTF-8", "\xc3\xb4", KeyEvent{.Code = Key::Character, .Char = 0x93}},  // ô, not Alt+t
      {Language::French, "C.UTF-8", "\xc3\xb8", KeyEvent{.Code = Key::Character, .Char = 'x', .Alt = true}},  // ø
      {Language::Spanish, "C.UTF-8", "\xc3\xb3", KeyEvent{.Code = Key::Character, .Char = 0xA2}},  // ó, not Alt+s
      {Language::German, "C", "\xe5", KeyEvent{.Code = Key::Character, .Char = 'e', .Alt = true}},
      // The C locale has no ô: the byte is xterm's Alt+t.
      {Language::French, "C", "\xf4", KeyEvent{.Code = Key::Character, .Char = 't', .Alt = true}},
      {Language::German, "C", "\xb1q", KeyEvent{.Code = Key::Character, .Char = 'q'}},  // no letter: dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(LanguageName(c.Language)) + " " + c.Locale + " " + std::string(c.Typed)));
    ScopedEnv locale("LC_ALL", c.Locale);
    NcursesTerminal terminal(c.Language, tty_.Input(), tty_.Output());
    tty_.Type(c.Typed);
    EXPECT_EQ(terminal.WaitForInput(), c.Event);
  }
}

// A key's bytes written by a process of its own, with a gap between its two
// parts: below ESCDELAY they are one key, above it the sequence is given up
// and dropped whole, and the key after it comes as typed.
TEST_F(NcursesTerminalTest, SplitSequencesWaitForTheirRestUpToEscDelay) {
  struct Case {
    const char* Delay;  // ESCDELAY
    std::chrono::milliseconds Gap;
    std::string_view First;
    std::string_view Rest;
    bool Joined;  // expected for a gap below the delay
    InputEvent Event;
  };
  const KeyEvent after{.Code = Key::Character, .Char = 'z'};
  const Case cases[] = {
      {"1000", 30ms, "\x1b[", "B", true, KeyEvent{.Code = Key::Down}},
      {"1000", 30ms, "\x1b[M", " +#", true, MouseEvent{0, 0}},  // an X10 press cut before its cells
      {"40", 400ms, "\x1b[", "Bz", false, after},
      {"40", 400ms, "\x1b[M", " +#z", false, after},
      {"40", 400ms, "\x1b[1;3", "Bz", false, after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.First) + " | " + std::string(c.Rest)) + " ESCDELAY=" + c.Delay);
    ScopedEnv delay("ESCDELAY", c.Delay);
    NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
    int gapPipe[2];
    ASSERT_EQ(pipe(gapPipe), 0);
    const int reading = fileno(tty_.Input());
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {  // only async-signal-safe calls here
      close(gapPipe[0]);
      tty_.Type(c.First);
      // The gap counts from the reader's having the first part: a reader
      // that a loaded machine kept from it would find the rest beside it.
      const timespec look{0, 1000000};
      for (int waiting = 1; ioctl(reading, FIONREAD, &waiting) == 0 && waiting > 0;) nanosleep(&look, nullptr);
      timespec start{};
      clock_gettime(CLOCK_MONOTONIC, &start);
      const timespec gap{0, static_cast<long>(std::chrono::nanoseconds(c.Gap).count())};
      nanosleep(&gap, nullptr);
      timespec end{};
      clock_gettime(CLOCK_MONOTONIC, &end);
      tty_.Type(c.Rest);
      const long ms = (end.tv_sec - start.tv_sec) * 1000 + (end.tv_nsec - start.tv_nsec) / 1000000;
      [[maybe_unused]] const ssize_t n = write(gapPipe[1], &ms, sizeof ms);
      _exit(0);
    }
    close(gapPipe[1]);
    const InputEvent event = terminal.WaitForInput();
    long measured = 0;
    ASSERT_EQ(read(gapPipe[0], &measured, sizeof measured), static_cast<ssize_t>(sizeof measured));
    close(gapPipe[0]);
    waitpid(writer, nullptr, 0);
    const long delayMs = std::atol(c.Delay);
    // The gap the writer made, not the one asked for, says what must come.
    ASSERT_EQ(measured < delayMs, c.Joined) << "gap " << measured << " ms, ESCDELAY " << delayMs;
    EXPECT_EQ(event, c.Event);
  }
}

TEST_F(NcursesTerminalTest, CursorShowsOnlyWhenAskedFor) {
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  CellBuffer screen;
  terminal.Present(screen, CursorPosition{40, 14}, Cell{0xB0, MakeAttr(7, 0)});
  EXPECT_TRUE(tty_.Shows("\x1b[?25h"));
  terminal.Present(screen, std::nullopt, Cell{0xB0, MakeAttr(7, 0)});
  EXPECT_TRUE(tty_.Shows("\x1b[?25l"));
}

// Ctrl+L asks for the screen again (and is no key); a stop hands the terminal
// to the shell, which puts its own line mode back, and on continuing the
// program's mode returns. Both draw every cell again.
TEST_F(NcursesTerminalTest, CtrlLAndContinuingAfterAStopDrawEverythingAgain) {
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  CellBuffer screen;
  screen.PutText(0, 0, "MARKER", MakeAttr(7, 1));
  terminal.Present(screen, std::nullopt, Cell{0xB0, MakeAttr(7, 0)});
  ASSERT_TRUE(tty_.Shows("MARKER"));
  struct Case {
    const char* What;
    std::function<void()> Cause;
  };
  const Case cases[] = {
      {"Ctrl+L", [this] { tty_.Type("\x0c"); }},
      {"continued in the shell's mode",
       [this] {
         termios shell{};
         tcgetattr(tty_.Slave(), &shell);
         shell.c_lflag |= ECHO | ICANON;
         tcsetattr(tty_.Slave(), TCSANOW, &shell);
         std::raise(SIGCONT);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    terminal.Present(screen, std::nullopt, Cell{0xB0, MakeAttr(7, 0)});  // unchanged: nothing sent
    c.Cause();
    tty_.Type("z");
    EXPECT_EQ(terminal.WaitForInput(), InputEvent(KeyEvent{.Code = Key::Character, .Char = 'z'}));
    termios after{};
    tcgetattr(tty_.Slave(), &after);
    EXPECT_EQ(after.c_lflag & (ECHO | ICANON), 0u);
    EXPECT_TRUE(tty_.Shows("MARKER"));
  }
}

TEST_F(NcursesTerminalTest, PollTakesWhatHasArrivedAndDiscardDropsIt) {
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  EXPECT_EQ(terminal.PollInput(), std::nullopt);
  tty_.Type("ab");
  ASSERT_TRUE(tty_.Arrived(2));
  EXPECT_EQ(terminal.PollInput(), InputEvent(KeyEvent{.Code = Key::Character, .Char = 'a'}));
  tty_.Type("cd\x1b[");
  ASSERT_TRUE(tty_.Arrived(4));
  terminal.DiscardInput();
  EXPECT_EQ(terminal.PollInput(), std::nullopt);
  tty_.Type("e");
  EXPECT_EQ(terminal.WaitForInput(), InputEvent(KeyEvent{.Code = Key::Character, .Char = 'e'}));
}

// Once ESCDELAY has passed with nothing after it.
TEST_F(NcursesTerminalTest, LoneEscapeActsAtOnce) {
  ScopedEnv delay("ESCDELAY", "25");
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  const auto start = std::chrono::steady_clock::now();
  tty_.Type("\x1b");
  EXPECT_EQ(terminal.WaitForInput(), InputEvent(KeyEvent{.Code = Key::Escape}));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);  // a hang
}

TEST_F(NcursesTerminalTest, TooSmallTerminalShowsANoticeSwallowsInputAndComesBack) {
  NcursesTerminal terminal(Language::German, tty_.Input(), tty_.Output());
  CellBuffer screen;
  screen.PutText(0, 0, "MARKER", MakeAttr(7, 1));
  terminal.Present(screen, std::nullopt, Cell{0xB0, MakeAttr(7, 0)});
  ASSERT_TRUE(tty_.Shows("MARKER"));

  tty_.Resize(60, 20);
  tty_.Type("a");  // wakes the wait, which notices the resize first and swallows the key
  // Back to its size once the notice is out and the key taken, and the
  // next key once the screen is drawn again.
  const auto after = [this](std::string_view first, std::string_view then) {
    const std::string written = tty_.Written();
    const std::size_t at = written.rfind(first);
    return at != std::string::npos && written.find(then, at) != std::string::npos;
  };
  std::thread later([&] {
    (void)test::Eventually([&] { return after("MARKER", "80 x 25") && tty_.Waiting() == 0; });
    tty_.Resize(100, 30);
    (void)test::Eventually([&] { return after("80 x 25", "MARKER"); });
    tty_.Type("b");
  });
  const InputEvent event = terminal.WaitForInput();
  later.join();
  EXPECT_EQ(event, InputEvent(KeyEvent{.Code = Key::Character, .Char = 'b'}));
  EXPECT_TRUE(tty_.Shows("80 x 25"));
  EXPECT_TRUE(tty_.Shows("MARKER"));  // the screen drawn again, unchanged
}

}  // namespace
}  // namespace marletcal
