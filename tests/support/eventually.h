#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace marletcal::test {

// Polls until the condition holds or the time is up; the condition is asked
// once more at the end, so a slow last poll still counts. The time is a
// deadline against a hang, never a measure of speed.
inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10),
                       std::chrono::milliseconds poll = std::chrono::milliseconds(5)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(poll);
  }
  return condition();
}

}  // namespace marletcal::test
