/*
 * Writes fixed colour numbers into the toolkit's scheme; each function sets ButtonCaption to 7 but
 * differs in the further entries it sets, so the colours on a form can depend on which function
 * ran earlier.
 */
#include "screens/colour_settings.h"

#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

void SetIntroductionColours(Toolkit& toolkit) {
  toolkit.SetSchemeEntry(SchemeEntry::ButtonCaption, 7);
  toolkit.SetSchemeEntry(SchemeEntry::AccessKeyLetter, 15);
  toolkit.SetSchemeEntry(SchemeEntry::ScrollBarFore, 15);
  toolkit.SetSchemeEntry(SchemeEntry::ScrollBarBack, 1);
}

void SetDialogColours(Toolkit& toolkit) {
  toolkit.SetSchemeEntry(SchemeEntry::ButtonCaption, 7);
  toolkit.SetSchemeEntry(SchemeEntry::ActiveTitleFore, 12);
}

void SetNoticeColours(Toolkit& toolkit) { toolkit.SetSchemeEntry(SchemeEntry::ButtonCaption, 7); }

}  // namespace marletcal
