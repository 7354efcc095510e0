#include "printer/transport/steady_settle_timer.h"

#include <chrono>
#include <thread>

namespace marletcal {

void SteadySettleTimer::SettleWait() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + std::chrono::seconds(1);
  // "A little over" one second: wake a millisecond late, and sleep again if the
  // sleep came back early.
  while (Clock::now() <= end) std::this_thread::sleep_until(end + std::chrono::milliseconds(1));
}

}  // namespace marletcal
