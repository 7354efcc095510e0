/*
 * Gives each form and control name one constant, typed by its kind, which the layouts and lookups
 * use in place of loose strings. FormDesignOf finds a form by comparing this text, so a name must
 * stay unique among the forms.
 */
#pragma once

#include "screens/toolkit/names.h"

namespace marletcal {

// Every form and control of the program, by name: the only place a name is
// spelt out. Several forms hold a control of the same name.

// Full screens.
inline constexpr FormName frmCalintro{"frmCalintro"};
inline constexpr FormName frmCalvalue{"frmCalvalue"};
inline constexpr FormName frmCalprint{"frmCalprint"};
inline constexpr FormName frmCalconf{"frmCalconf"};
inline constexpr FormName frmCalcolor{"frmCalcolor"};
inline constexpr FormName frmCalclrcf{"frmCalclrcf"};
// Dialogs.
inline constexpr FormName frmCalnotic{"frmCalnotic"};
inline constexpr FormName frmCalwarn{"frmCalwarn"};
inline constexpr FormName frmCalwarnc{"frmCalwarnc"};
inline constexpr FormName frmCalnores{"frmCalnores"};
// This form and the next two share one box, caption and button, so they differ by name alone.
inline constexpr FormName frmCalrange{"frmCalrange"};
inline constexpr FormName frmCalrangeclr{"frmCalrangeclr"};
inline constexpr FormName frmCalrangeclr2{"frmCalrangeclr2"};
inline constexpr FormName frmCalrncnf{"frmCalrncnf"};

inline constexpr ButtonName cmdCalibrate{"cmdCalibrate"};
// Found on frmCalintro, frmCalvalue, frmCalclrcf and frmCalnores, so a button is identified only
// together with its form.
inline constexpr ButtonName cmdQuit{"cmdQuit"};
inline constexpr ButtonName cmdContinue{"cmdContinue"};
inline constexpr ButtonName cmdGoBack{"cmdGoBack"};
inline constexpr ButtonName cmdAbort{"cmdAbort"};
inline constexpr ButtonName cmdDone{"cmdDone"};
inline constexpr ButtonName cmdReCalibrate{"cmdReCalibrate"};
inline constexpr ButtonName cmdReAlign{"cmdReAlign"};
inline constexpr ButtonName cmdYes{"cmdYes"};
inline constexpr ButtonName cmdNo{"cmdNo"};
inline constexpr ButtonName cmdOK{"cmdOK"};

inline constexpr OptionName optPrint{"optPrint"};
inline constexpr OptionName optValue{"optValue"};
// The one text box name, used on four of the full screens.
inline constexpr TextBoxName txtOffset{"txtOffset"};
inline constexpr ComboName cboModel{"cboModel"};

}  // namespace marletcal
