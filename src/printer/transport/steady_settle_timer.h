#pragma once

#include "printer/transport/settle_timer.h"

namespace marletcal {

// Sleeps on the monotonic clock: no input is handled meanwhile, no processor
// time is burnt, and neither midnight nor a change of the wall clock can make
// the wait end early or hang.
class SteadySettleTimer final : public SettleTimer {
 public:
  void SettleWait() override;
};

}  // namespace marletcal
