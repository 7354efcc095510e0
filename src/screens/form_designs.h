#pragma once

#include "screens/toolkit/names.h"
#include <vector>

#include "screens/toolkit/form_design.h"

namespace marletcal {

// The designs of the program's fourteen forms: six full screens
// (frmCalintro, frmCalvalue, frmCalprint, frmCalconf, frmCalcolor,
// frmCalclrcf) and eight dialogs (frmCalnotic, frmCalwarn, frmCalwarnc,
// frmCalnores, frmCalrange, frmCalrangeclr, frmCalrangeclr2, frmCalrncnf).
// These are the states in which each Load handler finds its form.
std::vector<FormDesign> FormDesigns();

// One design by form name; throws std::invalid_argument for an unknown name.
FormDesign FormDesignOf(FormName name);

}  // namespace marletcal
