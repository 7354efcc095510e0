/*
 * Parses the whole text as a decimal integer, falling back to the default or capping the result.
 */
#include "screens/terminal/escape_delay.h"

#include <charconv>
#include <string_view>

namespace marletcal {

int EscapeDelayMs(const char* variable) {
  constexpr int Default = 100;  // enough for a key sent over a jittery ssh link
  constexpr int Longest = 10000;
  if (variable == nullptr) return Default;
  const std::string_view text(variable);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Too large for an int still means a long wait; a hugely negative number falls to the default
  // below.
  if (error == std::errc::result_out_of_range && !text.empty() && text[0] != '-') return Longest;
  // Empty text, "50ms" and -5 all give 100, while 0 is kept.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return Default;
  return value < Longest ? value : Longest;
}

}  // namespace marletcal
