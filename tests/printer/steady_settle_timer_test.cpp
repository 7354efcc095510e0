/*
 * Times one real SettleWait call on the steady clock, which wall-clock changes cannot move, and
 * requires more than one second but less than ten.
 */
#include "printer/transport/steady_settle_timer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace marletcal {
namespace {

TEST(SteadySettleTimer, WaitsALittleOverOneSecond) {
  SteadySettleTimer timer;
  const auto start = std::chrono::steady_clock::now();
  timer.SettleWait();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GT(waited, std::chrono::seconds(1));
  EXPECT_LT(waited, std::chrono::seconds(10));  // a hang
}

}  // namespace
}  // namespace marletcal
