#include "screens/colour_settings.h"

#include "screens/toolkit/colour_scheme.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

void SetIntroductionColours(Toolkit& toolkit) {
  toolkit.SetSchemeEntry(ColourScheme::ButtonCaption, 7);
  toolkit.SetSchemeEntry(ColourScheme::AccessKeyLetter, 15);
  toolkit.SetSchemeEntry(ColourScheme::ScrollBarFore, 15);
  toolkit.SetSchemeEntry(ColourScheme::ScrollBarBack, 1);
}

void SetDialogColours(Toolkit& toolkit) {
  toolkit.SetSchemeEntry(ColourScheme::ButtonCaption, 7);
  toolkit.SetSchemeEntry(ColourScheme::ActiveTitleFore, 12);
}

void SetNoticeColours(Toolkit& toolkit) { toolkit.SetSchemeEntry(ColourScheme::ButtonCaption, 7); }

}  // namespace marletcal
