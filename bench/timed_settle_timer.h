#pragma once

#include <chrono>

#include "printer/transport/settle_timer.h"

namespace marletcal::bench {

// Wraps the job's settle timer and adds up how long its waits took, so that
// the wait can be taken out of the job's time.
class TimedSettleTimer final : public SettleTimer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TimedSettleTimer(SettleTimer& inner) : inner_(inner) {}
  void SettleWait() override {
    const Clock::time_point start = Clock::now();
    inner_.SettleWait();
    waited_ += Clock::now() - start;
    ++waits_;
  }
  Clock::duration Waited() const { return waited_; }
  int Waits() const { return waits_; }

 private:
  SettleTimer& inner_;
  Clock::duration waited_{};
  int waits_ = 0;
};

// The settle wait that returns at once.
class NoSettleWait final : public SettleTimer {
 public:
  void SettleWait() override {}
};

}  // namespace marletcal::bench
