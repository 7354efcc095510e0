/*
 * Moves each design from a freshly built list into the toolkit, in list order.
 */
#include "screens/create_forms.h"

#include <utility>

#include "screens/form_designs.h"
#include "screens/toolkit/toolkit.h"

namespace marletcal {

void CreateForms(Toolkit& toolkit) {
  for (FormDesign& design : FormDesigns()) toolkit.AddForm(std::move(design));
}

}  // namespace marletcal
