#include "screens/terminal/ncurses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "catalogue/messages/messages.h"
#include "cp437/code_page_437.h"
#include "screens/terminal/colour_pair_table.h"
#include "screens/terminal/escape_delay.h"
#include "screens/terminal/escaped_text.h"
#include "screens/terminal/frame_painter.h"
#include "screens/terminal/locale_letters.h"
#include "screens/terminal/key_decoder.h"
#include "screens/terminal/language_letters.h"
#include "screens/terminal/screen_placement.h"
#include "screens/terminal/screen_spelling.h"
#include "screens/terminal/signal_guard.h"
#include "screens/terminal/terminal_colours.h"
#include "screens/terminal/terminal_messages.h"

namespace marletcal {
namespace {

// What one read takes of the keys waiting: typed ahead, they are decoded
// from here instead of one read each.
constexpr std::size_t InputBlock = 4096;

// The program's language as the terminal needs it: its messages, and whether
// letters the terminal lacks are spelt the German way (ae for ä).
struct Wording {
  explicit Wording(marletcal::Language language)
      : Language(language), German(language == Language::German), Letters(LanguageLetters(language)) {}
  std::string Say(Message message, std::string_view value = {}) const { return Text(message, Language, {value}); }
  marletcal::Language Language;
  bool German;
  std::u32string_view Letters;
};

// A start-up error in the program's language, in letters the locale has.
TerminalStartupError StartupError(const Wording& wording, const std::string& utf8) {
  return TerminalStartupError(InLocaleLetters(utf8, wording.German));
}

termios ShellMode(const Wording& wording, int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) throw StartupError(wording, wording.Say(Message::SettingsUnreadable));
  return mode;
}

// A terminfo string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// Without one the last screen would stay when the program ends, and the
// shell's prompt would be written over its bottom row.
bool HasAlternateScreen() { return !Capability("smcup").empty(); }

// A capability without its padding ("$<50>"), which only the library's
// output routine turns into delay.
std::string Unpadded(std::string sequence) {
  for (std::size_t at = sequence.find("$<"); at != std::string::npos; at = sequence.find("$<", at)) {
    const std::size_t end = sequence.find('>', at);
    if (end == std::string::npos) break;
    sequence.erase(at, end + 1 - at);
  }
  return sequence;
}

// What the terminal library itself sends when it gives the terminal back;
// written by the signal handler when the program is ended from outside.
std::string ResetSequence() {
  std::string reset = Capability("sgr0") + Capability("op") + Capability("cnorm");
  const std::string mouseMode = Capability("XM");
  if (!mouseMode.empty()) {
    if (const char* off = tiparm(mouseMode.c_str(), 0)) reset += off;
  } else if (!Capability("kmous").empty()) {
    reset += "\033[?1000l";
  }
  reset += Capability("rmkx") + Capability("rmcup");
  if (!HasAlternateScreen()) reset += Capability("clear");
  return Unpadded(reset);
}

// Ctrl+S and Ctrl+Q become keys (which no screen takes) instead of stopping
// and restarting the output: stopped output would hold the next screen
// update, and with it the program, until Ctrl+Q. The library keeps the mode
// as the program's, which it restores after a stop; the shell's mode, saved
// before, gets flow control back at the end.
void FlowControlOff(int fd) {
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) return;
  mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(fd, TCSANOW, &mode);
  def_prog_mode();
}

// The screen of one terminal: taken over by the constructor, given back by
// the destructor.
class CursesScreen {
 public:
  CursesScreen(const Wording& wording, std::FILE* input, std::FILE* output) {
    const char* variable = std::getenv("TERM");
    if (variable == nullptr || *variable == '\0')
      throw StartupError(wording, wording.Say(Message::TypeNotSet));
    const std::string type = EscapedText(variable);
    screen_ = newterm(nullptr, output, input);
    output_ = output;
    if (screen_ == nullptr)
      throw StartupError(wording, wording.Say(Message::TypeUnknown, type));
    set_term(screen_);
    if (Capability("cup").empty()) {
      GiveBack();
      throw StartupError(wording, wording.Say(Message::TypeCannotPlaceCursor, type));
    }
  }
  ~CursesScreen() { GiveBack(); }
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

 private:
  void GiveBack() {
    if (screen_ == nullptr) return;
    mousemask(0, nullptr);
    curs_set(1);
    endwin();
    if (!HasAlternateScreen()) {  // a clean screen, the shell's prompt at its top
      putp(Capability("clear").c_str());
      std::fflush(output_);
    }
    delscreen(screen_);
    screen_ = nullptr;
  }
  SCREEN* screen_ = nullptr;
  std::FILE* output_ = nullptr;
};

// How the locale's typed characters arrive, with the language's letters.
TypedCharacters TypedIn(bool utf8, std::u32string_view letters) {
  TypedCharacters typed{.Utf8 = utf8, .OwnLetters = letters};
  if (utf8) return typed;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const wint_t character = btowc(byte);
    if (character != WEOF) typed.EightBitSet[static_cast<std::size_t>(byte - 0x80)] = static_cast<char32_t>(character);
  }
  return typed;
}

// The locale's character set has the character (a UTF-8 locale has them all).
bool Encodable(wchar_t character) {
  std::mbstate_t state{};
  std::array<char, MB_LEN_MAX> bytes{};
  return std::wcrtomb(bytes.data(), character, &state) != static_cast<std::size_t>(-1);
}

}  // namespace

struct NcursesTerminal::State {
  State(Language language, std::FILE* in, std::FILE* out)
      : wording(language),
        inputFd(CheckedTerminal(wording, in)),
        outputFd(CheckedTerminal(wording, out)),
        unicode(UseLocale()),
        signals(inputFd, outputFd, ShellMode(wording, inputFd)),
        screen(wording, in, out),
        typed(TypedIn(unicode, wording.Letters)),
        escapeDelayMs(EscapeDelayMs(std::getenv("ESCDELAY"))),
        decoder(typed) {}

  static int CheckedTerminal(const Wording& wording, std::FILE* file) {
    const int fd = file != nullptr ? fileno(file) : -1;
    if (fd < 0 || isatty(fd) == 0)
      throw StartupError(wording, wording.Say(Message::NotATerminal));
    return fd;
  }
  static bool UseLocale() {
    std::setlocale(LC_ALL, "");
    return LocaleIsUtf8();
  }

  Wording wording;
  int inputFd;
  int outputFd;
  bool unicode;
  SignalGuard signals;  // before the screen: the library leaves signals that are handled alone
  CursesScreen screen;
  TypedCharacters typed;
  int escapeDelayMs;  // the wait for a sequence's rest
  KeyDecoder decoder;
  std::array<wchar_t, 256> glyphs{};
  ShowableGlyphs showable{};
  bool showsAll = true;  // every glyph as it is: no spelling needed
  int colours = 0;
  ColourPairTable pairs{0};
  bool cursorHides = false;
  // Bytes read from the terminal and not decoded yet: [inputAt, inputEnd).
  std::array<std::uint8_t, InputBlock> input{};
  std::size_t inputAt = 0;
  std::size_t inputEnd = 0;

  // The last screen presented, drawn again after a resize.
  bool hasFrame = false;
  CellBuffer frame;
  std::optional<CursorPosition> cursor;
  Cell surround;
  ScreenPlacement placement;
  FramePainter painter;

  struct CursesWriter final : CellWriter {
    explicit CursesWriter(State& state) : owner(state) {}
    void Write(int row, int column, Cell cell) override { owner.PutCell(row, column, cell); }
    State& owner;
  };

  void Configure();
  bool FollowTerminal();  // true if the terminal was resized or restored
  void TakeModeBack();
  void RepaintAll();
  void Draw();
  void DrawFrame();
  void DrawTooSmall();
  void HideCursor();
  void PutCell(int row, int column, Cell cell);
  std::optional<InputEvent> Translate(std::uint8_t byte);
  bool ReadWaiting(int timeoutMs);
  std::optional<InputEvent> ReadQueued();
  void DropRead();
};

void NcursesTerminal::State::Configure() {
  cbreak();  // Ctrl+C stays SIGINT, which ends the program with the terminal given back
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  FlowControlOff(inputFd);
  // The keys are read from the terminal here and decoded by the key decoder;
  // the library only puts the keypad in the mode its codes are read in.
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  typeahead(-1);  // a frame is drawn only once no key waits: no need to look again
  curs_set(0);
  mouseinterval(0);  // report presses at once instead of waiting to see a click
  // On the Linux console the library's mouse is GPM, whose events come on a
  // socket of its own that the key reader never reads: asking for it would
  // only load GPM (and the few bytes it never frees).
  if (!std::string_view(termname()).starts_with("linux")) mousemask(BUTTON1_PRESSED, nullptr);
  if (has_colors()) {
    start_color();
    // Every cell names its colours; pair 0, which the library returns to
    // after each update, is the terminal's own and costs no colour bytes.
    assume_default_colors(-1, -1);
    colours = COLORS;
    pairs = ColourPairTable(COLOR_PAIRS);
  }
  cursorHides = !Capability("civis").empty();
  for (int byte = 0; byte < 256; ++byte) {
    const auto cp437 = static_cast<std::uint8_t>(byte);
    const auto glyph = static_cast<wchar_t>(Cp437ToUnicode(cp437));
    const bool shows = wcwidth(glyph) == 1 && Encodable(glyph);
    showable[static_cast<std::size_t>(byte)] = shows;
    showsAll = showsAll && shows;
    glyphs[static_cast<std::size_t>(byte)] = shows ? glyph : static_cast<wchar_t>(Cp437ToAscii(cp437));
  }
  signals.SetResetSequence(ResetSequence());
  placement = PlaceScreen(COLS, LINES);
}

bool NcursesTerminal::State::FollowTerminal() {
  const SignalGuard::Wakeups wakeups = signals.TakeWakeups();
  if (wakeups.Continued) TakeModeBack();
  if (!wakeups.Resized && !wakeups.Continued) return false;
  winsize size{};
  if (ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  placement = PlaceScreen(COLS, LINES);
  RepaintAll();  // the terminal may have rewrapped or dropped what it showed
  return true;
}

// After a stop the shell had the terminal and left it in its own line mode
// with echo, and maybe keypad and mouse reporting off.
void NcursesTerminal::State::TakeModeBack() {
  reset_prog_mode();
  putp(Capability("smcup").c_str());
  keypad(stdscr, FALSE);
  keypad(stdscr, TRUE);
  mousemask(0, nullptr);
  mousemask(BUTTON1_PRESSED, nullptr);
  DropRead();
}

void NcursesTerminal::State::DropRead() {
  inputAt = inputEnd = 0;
  decoder = KeyDecoder(typed);
}

void NcursesTerminal::State::RepaintAll() {
  painter.Forget();
  clearok(curscr, TRUE);
}

void NcursesTerminal::State::PutCell(int row, int column, Cell cell) {
  const CellStyle style = StyleFor(cell.Attr, colours);
  attr_t attributes = A_NORMAL;
  if (style.Bold) attributes |= A_BOLD;
  if (style.Reverse) attributes |= A_REVERSE;
  int pair = 0;
  if (style.Foreground >= 0) {
    const ColourPairTable::Slot slot = pairs.PairFor(style.Foreground, style.Background);
    if (slot.Fresh) init_extended_pair(slot.Pair, style.Foreground, style.Background);
    pair = slot.Pair;
  }
  const wchar_t text[2] = {glyphs[cell.Char], L'\0'};
  cchar_t character;
  setcchar(&character, text, attributes, 0, &pair);
  mvwadd_wch(stdscr, row, column, &character);  // the bottom-right cell reports an error and is drawn
}

void NcursesTerminal::State::DrawFrame() {
  CursesWriter writer(*this);
  painter.Paint(frame, surround, placement, COLS, LINES, writer);
  if (cursor && CellBuffer::Contains(cursor->Column, cursor->Row)) {
    // Hidden or not, the cursor stands on the focus, for screen readers
    // and magnifiers to follow.
    leaveok(stdscr, FALSE);
    wmove(stdscr, placement.Top + cursor->Row, placement.Left + cursor->Column);
    curs_set(cursor->Look == CursorLook::Shown ? 1 : 0);
  } else {
    HideCursor();
  }
}

void NcursesTerminal::State::HideCursor() {
  if (cursorHides) {
    curs_set(0);
    leaveok(stdscr, TRUE);  // a hidden cursor need not be moved anywhere
  } else {
    leaveok(stdscr, FALSE);
    wmove(stdscr, LINES - 1, COLS - 1);  // out of the way where the cursor cannot be hidden
  }
}

void NcursesTerminal::State::DrawTooSmall() {
  const Cell blank{' ', MakeAttr(7, 0)};
  for (int row = 0; row < LINES; ++row)
    for (int column = 0; column < COLS; ++column) PutCell(row, column, blank);
  const std::vector<std::string> lines =
      TooSmallNotice(PlainText(TooSmallText(wording.Language, COLS, LINES), showable, wording.German), COLS);
  const int top = LINES > static_cast<int>(lines.size()) ? (LINES - static_cast<int>(lines.size())) / 2 : 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int row = top + static_cast<int>(i);
    const int left = (COLS - static_cast<int>(lines[i].size())) / 2;
    for (std::size_t j = 0; j < lines[i].size(); ++j)
      PutCell(row, left + static_cast<int>(j),
              Cell{static_cast<std::uint8_t>(lines[i][j]), MakeAttr(15, 0)});
  }
  HideCursor();
  painter.Forget();  // the notice stands where the frame's cells were
}

void NcursesTerminal::State::Draw() {
  if (!placement.Fits) {
    DrawTooSmall();
  } else if (hasFrame) {
    DrawFrame();
  } else {
    return;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

std::optional<InputEvent> NcursesTerminal::State::Translate(std::uint8_t byte) {
  const std::optional<KeyEvent> key = decoder.FeedByte(byte);
  if (decoder.TakeRedraw()) {
    RepaintAll();
    Draw();
  }
  if (key) return InputEvent{*key};
  if (const auto click = decoder.TakeClick()) {
    if (auto onScreen = ClickOnScreen(placement, click->Column, click->Row)) return InputEvent{*onScreen};
  }
  return std::nullopt;
}

// Reads what the terminal has waiting, up to a block, within the time given;
// false when nothing came.
bool NcursesTerminal::State::ReadWaiting(int timeoutMs) {
  pollfd watched{inputFd, POLLIN, 0};
  // A resize's signal does not cut the wait for a sequence's rest short.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int ready = 0;
  while ((ready = poll(&watched, 1, timeoutMs)) < 0 && errno == EINTR) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    timeoutMs = left.count() > 0 ? static_cast<int>(left.count()) : 0;
  }
  if (ready <= 0) return false;
  if ((watched.revents & POLLIN) == 0) {
    if ((watched.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) signals.EndAfterHangup();
    return false;
  }
  const ssize_t n = read(inputFd, input.data(), input.size());
  if (n == 0) signals.EndAfterHangup();
  if (n <= 0) return false;
  inputAt = 0;
  inputEnd = static_cast<std::size_t>(n);
  return true;
}

// A key or click that has already arrived; none once nothing more is there.
std::optional<InputEvent> NcursesTerminal::State::ReadQueued() {
  for (;;) {
    while (inputAt < inputEnd) {
      std::optional<InputEvent> event = Translate(input[inputAt++]);
      if (event && placement.Fits) return event;
    }
    // Inside a sequence, its next bytes may be a moment behind.
    if (ReadWaiting(decoder.InSequence() ? escapeDelayMs : 0)) continue;
    const auto key = decoder.Idle();
    if (key && placement.Fits) return InputEvent{*key};
    return std::nullopt;
  }
}

NcursesTerminal::NcursesTerminal(Language language) : NcursesTerminal(language, stdin, stdout) {}

NcursesTerminal::NcursesTerminal(Language language, std::FILE* input, std::FILE* output)
    : state_(std::make_unique<State>(language, input, output)) {
  state_->Configure();
}

NcursesTerminal::~NcursesTerminal() = default;

void NcursesTerminal::Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) {
  State& s = *state_;
  s.frame = s.showsAll ? screen : SpellForTerminal(screen, s.showable, s.wording.German);
  s.cursor = cursor;
  s.surround = surround;
  s.hasFrame = true;
  s.FollowTerminal();
  s.Draw();
}

InputEvent NcursesTerminal::WaitForInput() {
  State& s = *state_;
  for (;;) {
    if (s.FollowTerminal()) s.Draw();
    // Nothing complete yet, or swallowed while the screen cannot be shown.
    if (auto event = s.ReadQueued()) return *event;
    std::array<pollfd, 2> watched{{{s.inputFd, POLLIN, 0}, {s.signals.WakeFd(), POLLIN, 0}}};
    if (poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) s.signals.EndAfterHangup();
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) s.signals.EndAfterHangup();
  }
}

std::optional<InputEvent> NcursesTerminal::PollInput() {
  State& s = *state_;
  // Keys already read are taken first; a resize is followed once they are.
  if (s.inputAt == s.inputEnd && s.FollowTerminal()) s.Draw();
  return s.ReadQueued();
}

void NcursesTerminal::DiscardInput() {
  State& s = *state_;
  flushinp();  // what waits in the tty
  s.DropRead();
}

}  // namespace marletcal
