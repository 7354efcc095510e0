/*
 * Feeds input to a stack of forms and paints that stack into one text screen. An event goes
 * through HandleEvent to the active form, the last one in stack_, where it presses a button, moves
 * the focus or reaches a control. Show, Hide, Unload and SetFocus change the stack or the focus
 * first, then call NoteFocusChange, which queues the GotFocus handler, and Refresh, which only
 * sets flags. RunPendingEvents runs the queued handlers afterwards, and PresentFrame composes and
 * sends the picture once NextInput finds no input waiting.
 */
#include "screens/toolkit/toolkit.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "screens/toolkit/box_drawing.h"
#include "screens/toolkit/combo_box.h"
#include "screens/toolkit/command_button.h"
#include "screens/toolkit/control.h"
#include "screens/toolkit/option_button.h"
#include "screens/toolkit/text_box.h"

namespace marletcal {

namespace {
// Looks only at the focused control, so a list left open on another combo box would get neither
// keys nor clicks; Show and SetFocus call CloseLists before the focus leaves.
ComboBox* OpenCombo(const Form& form) {
  Control* focus = form.FocusedControl();
  if (focus == nullptr || focus->Kind() != ControlKind::ComboBox) return nullptr;
  auto* combo = static_cast<ComboBox*>(focus);
  return combo->IsOpen() ? combo : nullptr;
}

CommandButton* ButtonWhere(const Form& form, bool (CommandButton::*role)() const) {
  for (const auto& control : form.Controls())
    if (control->Kind() == ControlKind::CommandButton) {
      auto* button = static_cast<CommandButton*>(control.get());
      if ((button->*role)()) return button;
    }
  return nullptr;
}

CommandButton* ButtonWithAccessKey(const Form& form, std::uint8_t letter) {
  const char wanted = static_cast<char>(std::toupper(letter));
  for (const auto& control : form.Controls())
    if (control->Kind() == ControlKind::CommandButton) {
      auto* button = static_cast<CommandButton*>(control.get());
      if (button->AccessKey() == wanted) return button;
    }
  return nullptr;
}

void CloseLists(Form& form) {
  for (const auto& control : form.Controls())
    if (control->Kind() == ControlKind::ComboBox) static_cast<ComboBox&>(*control).Close();
}
}  // namespace

Toolkit::Toolkit(Terminal& terminal) : terminal_(terminal) { terminal_.SetFrameSource(this); }

Toolkit::~Toolkit() { terminal_.SetFrameSource(nullptr); }

Form& Toolkit::AddForm(FormDesign design) {
  if (HasForm(FormName{design.Name})) throw std::invalid_argument("form " + design.Name + " exists already");
  // Forms live behind unique_ptr, so growth of forms_ moves only the pointers and references
  // already handed out stay valid.
  forms_.push_back(std::make_unique<Form>(*this, std::move(design)));
  return *forms_.back();
}

Form& Toolkit::FindForm(FormName name) {
  for (const auto& form : forms_)
    if (form->Name() == name.Text) return *form;
  throw std::invalid_argument("no form " + std::string(name.Text));
}

bool Toolkit::HasForm(FormName name) const {
  return std::any_of(forms_.begin(), forms_.end(), [&](const auto& form) { return form->Name() == name.Text; });
}

Form* Toolkit::ActiveForm() const { return stack_.empty() ? nullptr : stack_.back(); }

void Toolkit::SetSchemeEntry(SchemeEntry entry, int value) {
  if (scheme_.SetEntry(entry, value)) Refresh();
}

void Toolkit::Show(Form& form) {
  bool loadedNow = false;
  if (!form.loaded_) {
    form.ResetToDesign();
    loadedNow = true;
    // A handler that unloads the form and loads it again leaves loaded_ true; only the changed
    // LoadCount then tells that this show has been overtaken.
    const unsigned load = form.LoadCount();
    const auto handler = form.OnLoad;  // the handler may rebind OnLoad
    if (handler) handler();
    // Load may have unloaded (or reloaded and shown) the form itself.
    if (!form.loaded_ || form.LoadCount() != load || form.visible_) {
      // If visible_ is already set, a nested Show inside OnLoad has raised the form and chosen its
      // focus; going on would put the focus back on the first tab stop.
      Refresh();
      return;
    }
  }
  // A list left open on the form being covered would stand over it later.
  if (Form* previous = ActiveForm(); previous != nullptr && previous != &form) CloseLists(*previous);
  form.visible_ = true;
  Raise(form);
  if (loadedNow || form.focused_ == nullptr) {
    const std::vector<Control*> order = form.TabOrder();
    form.focused_ = order.empty() ? nullptr : order.front();
  }
  NoteFocusChange();
  Refresh();
}

void Toolkit::ShowModal(Form& form) {
  Show(form);
  while (form.Visible()) {
    RunPendingEvents();
    // A GotFocus handler may have hidden the form. Without this second test NextInput would wait
    // for one more event, which would then go to whatever form is active by that time.
    if (!form.Visible()) break;
    Dispatch(NextInput());
  }
}

void Toolkit::Hide(Form& form) {
  if (!form.visible_) return;
  CloseLists(form);
  form.visible_ = false;
  RemoveFromStack(form);
  NoteFocusChange();
  Refresh();
}

void Toolkit::Unload(Form& form) {
  if (!form.loaded_) return;
  // The form leaves the stack before its state is discarded, so NoteFocusChange below finds the
  // form underneath as the active one and queues GotFocus for its control.
  RemoveFromStack(form);
  form.Discard();
  NoteFocusChange();
  Refresh();
}

void Toolkit::SetFocus(Control& control) {
  Form& form = control.Parent();
  if (!form.visible_) {
    Show(form);
    if (!form.visible_) return;  // its Load took it away again
  } else {
    Raise(form);
  }
  if (form.focused_ != &control) CloseLists(form);
  // When Show ran above, it may already have queued GotFocus for the form's own focused control.
  // Choosing another control here queues a second one, served after the first.
  form.focused_ = &control;
  NoteFocusChange();
  Refresh();
}

[[noreturn]] void Toolkit::Run() {
  for (;;) {
    RunPendingEvents();
    Dispatch(NextInput());
  }
}

InputEvent Toolkit::NextInput() {
  if (!typeahead_.empty()) {
    // typeahead_ was taken from the terminal before a job, so it is older than anything still
    // waiting there and must go first to keep the typing order.
    const InputEvent next = typeahead_.front();
    typeahead_.pop_front();
    return next;
  }
  if (auto queued = terminal_.PollInput()) return *queued;
  PresentFrame();
  return terminal_.WaitForInput();
}

void Toolkit::HoldInputForJob() {
  PresentFrame();
  while (auto typed = terminal_.PollInput()) typeahead_.push_back(*typed);
}

void Toolkit::DropInputOfJob() { terminal_.DiscardInput(); }

void Toolkit::DropAllInput() {
  typeahead_.clear();
  terminal_.DiscardInput();
}

void Toolkit::HandleEvent(const InputEvent& event) {
  Form* active = ActiveForm();
  if (active == nullptr) return;
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    HandleKey(*active, *key);
  } else {
    HandleClick(*active, std::get<MouseEvent>(event));
  }
}

// A GotFocus queued for an earlier load of a form that has since been
// unloaded (and perhaps loaded again) is dropped: that control state is gone.
void Toolkit::RunPendingEvents() {
  while (!pending_.empty()) {
    const PendingFocus next = pending_.front();
    // The entry is removed before its handler runs, because the handler may open a modal form
    // whose own loop calls RunPendingEvents; an entry still in the queue would be served twice.
    pending_.pop_front();
    const Form& form = next.Target->Parent();
    if (!form.Loaded() || form.LoadCount() != next.LoadCount) continue;
    const auto handler = next.Target->OnGotFocus;
    if (handler) handler();
  }
}

void Toolkit::Dispatch(const InputEvent& event) {
  HandleEvent(event);
  RunPendingEvents();
}

Cell Toolkit::DesktopCell() const {
  return Cell{static_cast<std::uint8_t>(scheme_.Entry(SchemeEntry::DesktopFill)),
              scheme_.Attr(SchemeEntry::DesktopFore, SchemeEntry::DesktopBack)};
}

void Toolkit::Refresh() {
  // The two flags are cleared in different places: reading Screen() or Cursor() composes and
  // clears compose_, while present_ stays set until PresentFrame has sent the frame.
  compose_ = true;
  present_ = true;
}

const Frame& Toolkit::ComposedFrame() {
  if (compose_) {
    Compose();
    compose_ = false;
  }
  return frame_;
}

void Toolkit::PresentFrame() {
  // Until a first frame has gone out, an empty stack presents nothing and present_ stays set.
  // After that an empty stack does present the bare desktop, as when the last form is hidden.
  if (!present_ || (!presented_ && ActiveForm() == nullptr)) return;
  const Frame& frame = ComposedFrame();
  terminal_.Present(frame.Screen, frame.Cursor, frame.Surround);
  present_ = false;
  presented_ = true;
}

void Toolkit::Raise(Form& form) {
  RemoveFromStack(form);
  stack_.push_back(&form);
}

void Toolkit::RemoveFromStack(Form& form) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), &form), stack_.end());
}

Control* Toolkit::CurrentFocus() const {
  const Form* active = ActiveForm();
  return active == nullptr ? nullptr : active->FocusedControl();
}

// The focus is the focused control of the active form; whenever that changes
// (show, hide, unload, set focus, Tab, arrows, clicks), the new control's
// GotFocus is queued.
void Toolkit::NoteFocusChange() {
  Control* focus = CurrentFocus();
  const unsigned load = focus == nullptr ? 0 : focus->Parent().LoadCount();
  // The load number is compared too, because a form unloaded and loaded again can have the same
  // control pointer in focus. If the focus goes to nothing and returns, last_focus_ was nullptr in
  // between, so GotFocus is queued again.
  if (focus == last_focus_ && load == last_focus_load_) return;
  last_focus_ = focus;
  last_focus_load_ = load;
  if (focus != nullptr) pending_.push_back(PendingFocus{focus, load});
}

void Toolkit::HandleKey(Form& form, const KeyEvent& key) {
  Control* focus = form.FocusedControl();
  // An opened list takes the keys first; keys it does not use close it.
  if (ComboBox* combo = OpenCombo(form)) {
    // A key the list turns down carries on below, so one key press can close the list and still do
    // its normal work.
    if (combo->HandleKey(key)) return;
  }
  if (key.Code == Key::Character && key.Alt) {
    if (CommandButton* button = ButtonWithAccessKey(form, key.Char)) Press(*button);
    // Returns with or without a match, so an Alt letter that no button owns is not typed into the
    // focused control.
    return;
  }
  switch (key.Code) {
    case Key::Enter:
      // A focused button takes Enter ahead of the default button. Other controls do not get Enter
      // from here on, since this case returns before focus->HandleKey.
      if (focus != nullptr && focus->Kind() == ControlKind::CommandButton) {
        Press(static_cast<CommandButton&>(*focus));
      } else if (CommandButton* button = ButtonWhere(form, &CommandButton::IsDefault)) {
        Press(*button);
      }
      return;
    case Key::Escape:
      if (CommandButton* button = ButtonWhere(form, &CommandButton::IsCancel)) Press(*button);
      return;
    case Key::Tab:
      MoveFocus(form, FocusStep::Forward);
      return;
    case Key::BackTab:
      MoveFocus(form, FocusStep::Backward);
      return;
    default:
      break;
  }
  if (focus == nullptr) return;
  if (focus->HandleKey(key)) return;
  // On a command button the plain letter works as its access key.
  if (key.Code == Key::Character && focus->Kind() == ControlKind::CommandButton) {
    if (CommandButton* button = ButtonWithAccessKey(form, key.Char)) Press(*button);
  }
}

void Toolkit::HandleClick(Form& form, const MouseEvent& click) {
  if (ComboBox* combo = OpenCombo(form)) {
    // An open list takes every click, so no control beneath or beside it reacts. Control positions
    // count from the client area: with ClientLeft 10 and Left 5, the list is told that its box
    // starts at column 15.
    combo->HandleListClick(click.Column, click.Row, form.ClientLeft() + combo->Left(),
                           form.ClientTop() + combo->Top());
    return;
  }
  const int column = click.Column - form.ClientLeft();
  const int row = click.Row - form.ClientTop();
  const auto& controls = form.Controls();
  // Walks from the last control to the first, so where two overlap the later one gets the click.
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control& control = **it;
    if (!control.Contains(column, row)) continue;
    if (control.Kind() == ControlKind::CommandButton) {
      Press(static_cast<CommandButton&>(control));
    } else {
      SetFocus(control);
      control.HandleClick(column - control.Left(), row - control.Top());
    }
    return;
  }
}

void Toolkit::Press(CommandButton& button) { button.Press(); }

// The next tab stop in tab order (TabIndex, then place on the form), found
// without building the order: keys typed ahead move the focus thousands of
// times in a row.
void Toolkit::MoveFocus(Form& form, FocusStep direction) {
  const bool forward = direction == FocusStep::Forward;
  const auto& controls = form.Controls();
  const Control* focus = form.FocusedControl();
  std::size_t at = controls.size();  // the focus's place, if it is a tab stop
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].get() == focus && focus->IsTabStop()) at = i;
  // Whether tab stop a comes before tab stop b.
  auto before = [&controls](std::size_t a, std::size_t b) {
    const int tabA = controls[a]->TabIndex();
    const int tabB = controls[b]->TabIndex();
    // Equal TabIndex values fall back to the place, so two tab stops never tie: with TabIndex 2 at
    // places 1 and 4, place 1 comes first.
    return tabA != tabB ? tabA < tabB : a < b;
  };
  // After the focus in the direction of the step: a tab stop by its order, a
  // control that is none by its TabIndex alone.
  auto beyondFocus = [&](std::size_t i) {
    if (focus == nullptr) return false;
    if (at < controls.size()) return forward ? before(at, i) : before(i, at);
    return forward ? controls[i]->TabIndex() > focus->TabIndex() : controls[i]->TabIndex() < focus->TabIndex();
  };
  // Nearer to the start of the step: the first in order going forward, the last going back.
  auto nearer = [&](std::size_t a, std::size_t b) { return forward ? before(a, b) : before(b, a); };
  std::size_t next = controls.size();
  std::size_t wrapped = controls.size();  // where the step goes round
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!controls[i]->IsTabStop()) continue;
    if (wrapped == controls.size() || nearer(i, wrapped)) wrapped = i;
    if (beyondFocus(i) && (next == controls.size() || nearer(i, next))) next = i;
  }
  // Take tab stops with TabIndex 0, 1 and 2 at places 0, 1 and 2, the focus at place 2, going
  // forward: nothing is beyond it, so next is still 3 and becomes wrapped, which is 0. With no tab
  // stop at all, both stay at controls.size() and the focus does not move.
  if (next == controls.size()) next = wrapped;
  if (next < controls.size()) SetFocus(*controls[next]);
}

void Toolkit::Compose() {
  CellBuffer& screen = frame_.Screen;
  const Cell desktop = DesktopCell();
  frame_.Surround = desktop;
  screen.Fill(0, 0, ScreenColumns, ScreenRows, desktop.Char, desktop.Attr);
  // Cleared first because the returns below can leave without setting a cursor, and the one from
  // the previous frame would then remain.
  frame_.Cursor.reset();
  const Form* active = ActiveForm();
  // Goes bottom to top, so each form paints over those beneath. The active form's shadow is drawn
  // before its own client area and falls on what is already there.
  for (const Form* form : stack_) {
    const bool isActive = form == active;
    if (isActive && scheme_.Switch(SchemeEntry::ActiveShadow))
      DrawShadow(screen, form->Left(), form->Top(), form->Width(), form->Height());
    form->DrawClient(screen, scheme_, isActive);
    if (form->BorderStyle() == FormBorder::Framed) {
      const std::uint8_t frame =
          isActive ? scheme_.Attr(SchemeEntry::ActiveTitleFore, SchemeEntry::ActiveTitleBack)
                   : MakeAttr(form->ForeColor(), form->BackColor());
      form->DrawFrame(screen, frame);
    }
  }
  if (active == nullptr) return;
  Control* focus = active->FocusedControl();
  if (focus == nullptr) return;
  const int column = active->ClientLeft() + focus->Left();
  const int row = active->ClientTop() + focus->Top();
  if (ComboBox* combo = OpenCombo(*active)) {
    combo->DrawList(screen, column, row, scheme_);
    frame_.Cursor = combo->ListCursorAt(column, row);
    return;
  }
  frame_.Cursor = focus->CursorAt(column, row);
}

}  // namespace marletcal
