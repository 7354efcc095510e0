#pragma once

namespace marletcal {

class Toolkit;

// Creates the fourteen forms in the toolkit, none loaded yet. The flow binds
// their handlers afterwards (toolkit.FindForm(frmCalintro).OnLoad = ...).
void CreateForms(Toolkit& toolkit);

}  // namespace marletcal
