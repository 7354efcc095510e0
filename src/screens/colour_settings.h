#pragma once

namespace marletcal {

class Toolkit;

// The program's colour scheme, set by the Load handlers before their texts
// are painted. Nothing restores an entry: the scheme keeps the last value.

// frmCalintro: entry 4 to 7, 0 to 15, 14 to 15, 13 to 1, in this order.
void SetIntroductionColours(Toolkit& toolkit);
// The seven dialogs (all but frmCalnotic): entry 4 to 7, then 17 to 12.
void SetDialogColours(Toolkit& toolkit);
// frmCalnotic: entry 4 to 7 only.
void SetNoticeColours(Toolkit& toolkit);

}  // namespace marletcal
