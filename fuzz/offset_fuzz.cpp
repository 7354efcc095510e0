// Any byte string as a typed Offset Value: the conversion and acceptance rule
// agree with the reference model for both limits, an accepted value lies in
// -limit..limit, and ValidateOffset on a real text box empties the box and
// shows the range dialog exactly when it refuses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "flow/offset_text.h"
#include "flow/validate_offset.h"
#include "fuzz_failure.h"
#include "offset_reference.h"
#include "screens/create_forms.h"
#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "scripted_terminal.h"
#include "screens/toolkit/text_box.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal::fuzz {
namespace {

void CheckText(std::string_view text, std::int16_t limit) {
  const OffsetCheck got = CheckOffsetText(text, limit);
  const ReferenceCheck want = ReferenceOffsetCheck(text, limit);
  if (got.Accepted) Require(got.Target >= -limit && got.Target <= limit, "accepted value outside -limit..limit");
  Require(got.Accepted == want.Accepted(), "acceptance differs from the reference");
  Require(got.Target == want.Target, "target differs from the reference");
  // Where the target is the rounded number, the number read lies within a
  // half of it.
  if (want.Why == Refusal::None || want.Why == Refusal::OutOfRange) {
    const std::optional<double> number = ReadOffsetNumber(text);
    Require(number && std::fabs(*number - want.Target) <= 0.5, "number read is not within a half of the target");
  }
}

// The text typed into frmCalprint's box, checked against frmCalrange.
void CheckValidateOffset(std::string_view text, std::int16_t limit) {
  ScriptedTerminal terminal;
  Toolkit screens(terminal);
  CreateForms(screens);
  Form& screen = screens.FindForm(frmCalprint);
  Form& rangeDialog = screens.FindForm(frmCalrange);
  screen.Show();
  TextBox& box = screen.Box(txtOffset);
  box.SetText(text);
  const std::string typed = box.Text();

  std::int16_t target = 0;
  const bool accepted = ValidateOffset(box, limit, target, rangeDialog);
  const ReferenceCheck want = ReferenceOffsetCheck(typed, limit);
  Require(accepted == want.Accepted(), "ValidateOffset acceptance differs from the reference");
  Require(target == want.Target, "ValidateOffset target differs from the reference");
  if (accepted) {
    Require(box.Text() == typed, "an accepted text was changed");
    Require(!rangeDialog.Visible(), "range dialog shown for an accepted value");
    Require(screens.ActiveForm() == &screen, "the screen is no longer active after an acceptance");
  } else {
    Require(box.Text().empty(), "a refused text was not emptied");
    Require(rangeDialog.Visible() && screens.ActiveForm() == &rangeDialog, "range dialog not shown on refusal");
    Require(screen.Visible() && screen.Loaded(), "the screen left after a refusal");
  }
}

}  // namespace
}  // namespace marletcal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marletcal;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::CheckText(text, CalibrationLimit);
  fuzz::CheckText(text, AlignmentLimit);
  // The box holds at most its maximum length; one input in four also goes
  // through a real text box, alternating the limits.
  if (size <= TextBox::MaxLength && (size + (size > 0 ? data[0] : 0u)) % 4 == 0)
    fuzz::CheckValidateOffset(text, size % 8 == 0 ? AlignmentLimit : CalibrationLimit);
  return 0;
}
