#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/program_parts.h"
#include "printer/device_doubles.h"
#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "scripted_terminal.h"
#include "session/program_end.h"
#include "typed_name_printing.h"
#include "support/language_printing.h"

namespace marletcal::test {

// A scripted terminal that reports each time the program waits for input.
class WatchedTerminal final : public Terminal {
 public:
  ScriptedTerminal Script;
  std::function<void()> BeforeInput;

  void Present(const CellBuffer& screen, std::optional<CursorPosition> cursor, Cell surround) override {
    Script.Present(screen, cursor, surround);
  }
  InputEvent WaitForInput() override {
    if (BeforeInput) BeforeInput();
    return Script.WaitForInput();
  }
};

inline constexpr FormName FormNames[] = {
    frmCalintro, frmCalvalue, frmCalprint, frmCalconf,  frmCalcolor, frmCalclrcf,    frmCalnotic,
    frmCalwarn,  frmCalwarnc, frmCalnores, frmCalrange, frmCalrncnf, frmCalrangeclr, frmCalrangeclr2,
};

// The whole program in-process, in German whatever the build's language: the
// real toolkit on a scripted terminal, the real flow, channel and jobs, and a
// capture device whose settle wait does not wait.
struct ProgramDoubles {
  DeviceLog Log;
  ScriptedDevice Device{Log};
  RecordingTimer Timer{Log};
  WatchedTerminal Terminal;
};

class Program : public ProgramDoubles, public ProgramParts {
 public:
  enum class Outcome { WaitingForInput, Ended };

  explicit Program(FailureContext printer = {"/dev/lp0", 30}) : ProgramParts(Terminal, Device, Timer, printer) {
    State.Language = Language::German;
    Terminal.BeforeInput = [this] { NoteWhatIsSeen(); };
  }

  // --- the script, as a person types ---
  Program& Type(std::string_view text) {
    Terminal.Script.PushText(text);
    return *this;
  }
  Program& Press(Key key) {
    Terminal.Script.PushKey(key);
    return *this;
  }
  Program& Alt(char letter) {
    Terminal.Script.PushAlt(letter);
    return *this;
  }

  // Starts the program and serves the script until it is used up (the
  // program waits for more input) or the run ends.
  Outcome Start() {
    return Serve([this] { Wizard.Run(); });
  }
  // Serves the input pushed since.
  Outcome Continue() {
    return Serve([this] { Screens.Run(); });
  }

  Form& FormNamed(FormName name) { return Screens.FindForm(name); }

  // What the user saw each time the program waited for input, repeats dropped:
  // the active form, then " over " and the other visible forms; "end" when
  // the run ended.
  std::vector<std::string> Seen;
  std::string Showing() const { return Seen.empty() ? "" : Seen.back(); }

 private:
  template <typename Body>
  Outcome Serve(Body body) {
    try {
      body();
    } catch (const ScriptExhausted&) {
      return Outcome::WaitingForInput;
    } catch (const ProgramEnd&) {
      Seen.push_back("end");
      return Outcome::Ended;
    }
    return Outcome::WaitingForInput;  // not reached: the loop never returns
  }

  void NoteWhatIsSeen() {
    std::string seen;
    if (const Form* active = Screens.ActiveForm()) seen = active->Name();
    std::string beneath;
    for (FormName name : FormNames) {
      const Form& form = Screens.FindForm(name);
      if (!form.Visible() || &form == Screens.ActiveForm()) continue;
      beneath += (beneath.empty() ? "" : ", ") + std::string(name.Text);
    }
    if (!beneath.empty()) seen += " over " + beneath;
    if (Seen.empty() || Seen.back() != seen) Seen.push_back(seen);
  }
};

}  // namespace marletcal::test
