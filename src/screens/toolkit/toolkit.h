#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "screens/toolkit/cell_buffer.h"
#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/form_design.h"
#include "screens/toolkit/terminal.h"

namespace marletcal {

class CommandButton;
class Control;

// The forms toolkit: owns every form for the whole run, the colour scheme, the
// stacking order, the focus and the event loop. A change only marks the
// screen; it is composed into the 80 x 25 cell buffer and presented as one
// frame when the loop is about to wait and no input is queued, so a flood of
// keys is served in order with one frame after the last. Nothing is presented
// before the first form is visible.
//
// Events: OnLoad runs inside the show that loads a form; OnClick runs at once
// when a button is pressed; OnGotFocus is queued and served by the event loop
// after the running handler has ended. No exception is caught anywhere in the
// toolkit, so ProgramEnd thrown from a handler unwinds straight through it.
class Toolkit final : public FrameSource {
 public:
  explicit Toolkit(Terminal& terminal);
  ~Toolkit() override;
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // Creates a form (not loaded) from its design. The reference stays valid
  // for the toolkit's lifetime.
  Form& AddForm(FormDesign design);
  // Throws std::invalid_argument for an unknown name.
  Form& FindForm(FormName name);
  bool HasForm(FormName name) const;

  // The active form: the one most recently shown or given the focus; nullptr
  // when no form is visible.
  Form* ActiveForm() const;

  // --- the colour scheme; a change redraws the whole screen in the next frame ---
  const ColourScheme& Scheme() const { return scheme_; }
  void SetSchemeEntry(SchemeEntry entry, int value);

  // --- form operations (also reachable as Form::Show and so on) ---
  void Show(Form& form);
  void ShowModal(Form& form);
  void Hide(Form& form);
  void Unload(Form& form);
  void SetFocus(Control& control);

  // --- the event loop ---
  // Serves queued events and input for ever; the run ends only by an
  // exception from a handler (ProgramEnd).
  [[noreturn]] void Run();
  // One input event, with the handlers it causes; queued GotFocus events stay
  // queued.
  void HandleEvent(const InputEvent& event);
  // Runs the queued GotFocus handlers, including those queued meanwhile.
  void RunPendingEvents();
  // HandleEvent, then RunPendingEvents: what the loop does with one input.
  void Dispatch(const InputEvent& event);
  bool HasPendingEvents() const { return !pending_.empty(); }

  // --- input around a print job, which holds the screens while it runs ---
  // Presents the screen the job runs under and keeps the input typed before
  // it, to be served in order after the job.
  void HoldInputForJob();
  // Drops the input that arrived while the job ran: it was not meant for the
  // screen that follows.
  void DropInputOfJob();
  // Drops all input not yet served, before a question the user did not see coming.
  void DropAllInput();

  // --- the display ---
  // The screen and cursor as composed now: what the next frame shows.
  const CellBuffer& Screen() { return ComposedFrame().Screen; }
  std::optional<CursorPosition> Cursor() { return ComposedFrame().Cursor; }
  // The cell shown wherever no form is (entry 7 in entry 6 on entry 5).
  Cell DesktopCell() const;
  // Marks the whole screen to be composed again and presented in the next frame.
  void Refresh();
  // Presents the screen now if it changed since the last frame.
  void PresentFrame();
  const Frame& ComposedFrame() override;

 private:
  struct PendingFocus {
    Control* Target = nullptr;
    unsigned LoadCount = 0;
  };

  void Raise(Form& form);                 // top of the stacking order
  void RemoveFromStack(Form& form);
  void NoteFocusChange();                 // queues GotFocus when the focus moved
  Control* CurrentFocus() const;
  void HandleKey(Form& form, const KeyEvent& key);
  void HandleClick(Form& form, const MouseEvent& click);
  void Press(CommandButton& button);
  enum class FocusStep { Forward, Backward };  // Tab, Shift+Tab
  void MoveFocus(Form& form, FocusStep direction);
  void Compose();
  // The next input: what is queued, else a frame and then the wait.
  InputEvent NextInput();

  Terminal& terminal_;
  ColourScheme scheme_;
  std::vector<std::unique_ptr<Form>> forms_;
  std::vector<Form*> stack_;              // visible forms, bottom to top
  std::deque<PendingFocus> pending_;
  Control* last_focus_ = nullptr;
  unsigned last_focus_load_ = 0;
  std::deque<InputEvent> typeahead_;     // taken from the terminal before a print job
  Frame frame_;
  bool compose_ = true;                   // frame_ is out of date
  bool present_ = true;                   // frame_ has changed since the terminal got it
  bool presented_ = false;                // a frame has reached the terminal
};

}  // namespace marletcal
