#pragma once

#include "flow/flow_context.h"

namespace marletcal {

// One per screen module: binds the form's Load handler and the handlers of its
// controls. Every form must exist in the toolkit; each module looks up the
// forms it leads to.
void BindCalintro(const FlowContext& flow);
void BindCalvalue(const FlowContext& flow);
void BindCalprint(const FlowContext& flow);
void BindCalconf(const FlowContext& flow);
void BindCalcolor(const FlowContext& flow);
void BindCalclrcf(const FlowContext& flow);
void BindCalnotic(const FlowContext& flow);
void BindCalwarn(const FlowContext& flow);
void BindCalwarnc(const FlowContext& flow);
void BindCalnores(const FlowContext& flow);
void BindCalrange(const FlowContext& flow);
void BindCalrncnf(const FlowContext& flow);
void BindCalrnclr(const FlowContext& flow);
void BindCalrncl2(const FlowContext& flow);

}  // namespace marletcal
