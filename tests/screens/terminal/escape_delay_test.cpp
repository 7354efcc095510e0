/*
 * Pins how text becomes an escape delay: bare digits count, capped at 10000, and anything else
 * gives 100.
 */
#include "screens/terminal/escape_delay.h"

#include <gtest/gtest.h>

namespace marletcal {
namespace {

TEST(EscapeDelay, TakenFromTheVariableInMilliseconds) {
  struct Case {
    const char* Variable;
    int Ms;
  };
  // Digits too many for a 64-bit integer still give the cap, not the default.
  const Case cases[] = {
      {nullptr, 100}, {"", 100},     {"25", 25},       {"0", 0},         {"10000", 10000}, {"20000", 10000},
      {"-5", 100},    {"50ms", 100}, {" 50", 100},     {"abc", 100},     {"99999999999999999999", 10000},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeDelayMs(c.Variable), c.Ms) << (c.Variable ? c.Variable : "unset");
}

}  // namespace
}  // namespace marletcal
