// The whole program headless (German catalogue), driven by key and mouse
// events decoded from the input, on a capture device that fails where the
// input's first bytes say. Properties: no crash; whenever the program waits
// for input exactly one visible form is active (the not-responding dialog
// whenever it is up); a run ends only by ProgramEnd or by running out of
// input; the device is closed afterwards; and what the device received is
// whole, well-formed jobs.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "capture_device.h"
#include "flow/program_parts.h"
#include "fuzz_failure.h"
#include "printer/transport/settle_timer.h"
#include "printer_stream_check.h"
#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "scripted_terminal.h"
#include "screens/toolkit/toolkit.h"
#include "session/program_end.h"
#include "session/session.h"

namespace marletcal::fuzz {
namespace {

constexpr FormName FormNames[] = {
    frmCalintro, frmCalvalue, frmCalprint,    frmCalconf,     frmCalcolor,
    frmCalclrcf, frmCalnotic, frmCalwarn,     frmCalwarnc,    frmCalnores,
    frmCalrange, frmCalrncnf, frmCalrangeclr, frmCalrangeclr2,
};

// What the German build prints: its two offset labels, and its print-title
// heads with each model of the introduction screen's list.
StreamTexts GermanTexts() {
  StreamTexts texts;
  texts.Labels = {
      " \xB3       \xB3        \xB3        \xB3    Offset-Wert: ###   \xB3        \xB3        \xB3        \xB3 ",
      " \xB3       \xB3        \xB3        \xB3        \xB3        \xB3        \xB3     Offset-Wert: ###    \xB3    "
      "    \xB3        \xB3        \xB3        \xB3        \xB3        \xB3 ",
  };
  const char* heads[] = {"Justierungsmuster - ", "Schwarz/Farbe-Ausrichtungsmuster - ",
                         "Best\x84tigung der Ausrichtung von Schwarz/Farbe - ", "Best\x84tigung der Justierung - "};
  const char* models[] = {"Marlet 120",  "Marlet 180",         "Marlet 180+",
                          "Marlet 2200", "Marlet 2200 /Breit", "Marlet TINTA"};
  for (const char* head : heads)
    for (const char* model : models) texts.Titles.push_back(std::string(head) + model);
  return texts;
}

class NoSettleWait final : public SettleTimer {
 public:
  void SettleWait() override {}
};

// The scripted terminal, checking the screens each time the program waits.
class CheckedTerminal final : public Terminal {
 public:
  ScriptedTerminal Script;
  Toolkit* Screens = nullptr;

  void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) override {
    Script.Present(screen, cursor, surround);
  }
  InputEvent WaitForInput() override {
    CheckForms();
    return Script.WaitForInput();
  }

 private:
  void CheckForms() const {
    const Form* active = Screens->ActiveForm();
    Require(active != nullptr, "no active form while waiting for input");
    Require(active->Loaded() && active->Visible(), "the active form is not on the screen");
    int activeCount = 0;
    for (FormName name : FormNames) {
      const Form& form = Screens->FindForm(name);
      if (form.Active()) ++activeCount;
      Require(form.Loaded() || !form.Visible(), "a form is visible without being loaded");
    }
    Require(activeCount == 1, "not exactly one active form");
    if (Screens->FindForm(frmCalnores).Visible())
      Require(active->Name() == frmCalnores.Text, "the not-responding dialog is up but not active");
  }
};

struct HeadlessDoubles {
  CaptureDevice Device;
  NoSettleWait Timer;
  CheckedTerminal Terminal;
};

// The whole program on the checked terminal and the capture device.
struct HeadlessProgram : HeadlessDoubles, ProgramParts {
  HeadlessProgram() : ProgramParts(Terminal, Device, Timer, {"/dev/lp0", 30}) {
    State.Language = Language::German;
    Terminal.Screens = &Screens;
  }
};

// Reads the input front to back; past its end every byte is 0.
class InputReader {
 public:
  explicit InputReader(std::span<const std::uint8_t> data) : data_(data) {}
  bool AtEnd() const { return at_ >= data_.size(); }
  std::uint8_t Byte() { return AtEnd() ? 0 : data_[at_++]; }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

// First byte: how many device faults follow (0 to 3), each three bytes: the
// kind (Failed or Gone) and the number of the device call that fails.
void PlanFaults(InputReader& in, CaptureDevice& device) {
  const int faults = in.Byte() % 4;
  for (int f = 0; f < faults; ++f) {
    const DeviceResult result = in.Byte() % 2 == 0 ? DeviceResult::Failed : DeviceResult::Gone;
    const std::size_t call = static_cast<std::size_t>(in.Byte()) << 8 | in.Byte();
    device.FailCall(call, result);
  }
}

constexpr Key NamedKeys[] = {Key::Enter, Key::Escape, Key::Tab,       Key::BackTab, Key::Up,
                             Key::Down,  Key::Left,   Key::Right,     Key::Home,    Key::End,
                             Key::Backspace,          Key::Delete,    Key::F4};
constexpr std::string_view TypedCharacters = "0123456789-.+ EH&";
constexpr std::string_view AccessLetters = "abcdefghijklmnopqrstuvwxyz";

// The rest: events. Named keys and the characters of Offset Values are the
// most frequent, then any byte typed, Alt with a letter, and clicks.
void ScriptEvents(InputReader& in, ScriptedTerminal& script) {
  while (!in.AtEnd()) {
    const std::uint8_t b = in.Byte();
    const std::size_t kind = b % 40;
    if (kind < std::size(NamedKeys)) {
      script.PushKey(NamedKeys[kind]);
    } else if (kind < 30) {
      script.PushChar(TypedCharacters[(kind - 13) % TypedCharacters.size()]);
    } else if (kind < 32) {
      script.PushChar(static_cast<char>(in.Byte()));
    } else if (kind < 35) {
      script.PushAlt(AccessLetters[in.Byte() % AccessLetters.size()]);
    } else if (kind < 36) {
      script.Push(KeyEvent{.Code = Key::Character, .Char = in.Byte(), .Alt = true});
    } else {
      const int column = in.Byte() % ScreenColumns;
      const int row = in.Byte() % ScreenRows;
      script.PushClick(column, row);
    }
  }
}

}  // namespace
}  // namespace marletcal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marletcal;
  using namespace marletcal::fuzz;
  static const StreamTexts texts = GermanTexts();

  HeadlessProgram program;
  InputReader in(std::span<const std::uint8_t>(data, size));
  PlanFaults(in, program.Device);
  ScriptEvents(in, program.Terminal.Script);

  try {
    program.Wizard.Run();
  } catch (const ScriptExhausted&) {
  } catch (const ProgramEnd& end) {
    Require(end.ExitStatus == 0, "the run ended with a failure status");
  }

  Require(!program.Device.IsOpen(), "the device was left open");
  CapturedStream captured = program.Device.Captured();
  captured.EndedInsideJob = program.Device.JobUnderWay();
  const std::string fault = CheckPrinterStream(captured, texts);
  if (!fault.empty()) Fail("printer stream: " + fault);
  return 0;
}
