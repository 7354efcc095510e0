/*
 * Joins the text check to the screen: stores the result and reports a refusal.
 */
#include "flow/validate_offset.h"

#include "flow/offset_text.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/text_box.h"

namespace marletcal {

bool ValidateOffset(TextBox& box, std::int16_t limit, std::int16_t& target, Form& rangeDialog) {
  const OffsetCheck check = CheckOffsetText(box.Text(), limit);
  // Written on refusal too: with limit 20, "25" leaves 25 and an empty box 21.
  target = check.Target;
  if (check.Accepted) return true;
  box.SetText("");
  rangeDialog.Show();
  return false;
}

}  // namespace marletcal
