#pragma once

namespace marletcal {

// The wait of a little over one second after the run's start command, which
// gives the printer time to settle before its port is reset.
class SettleTimer {
 public:
  virtual ~SettleTimer() = default;
  virtual void SettleWait() = 0;
};

}  // namespace marletcal
