#include "flow/not_responding_dialog.h"

#include "screens/form_names.h"
#include "screens/toolkit/form.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

void NotRespondingDialog::AskOkOrExit() { screens_.FindForm(frmCalnores).ShowModal(); }

}  // namespace marletcal
