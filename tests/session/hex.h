#pragma once

#include <string_view>

#include "session/bytes.h"

namespace marletcal::test {

// Bytes written as hex pairs separated by blanks: "1B 7C 00".
inline Bytes Hex(std::string_view text) {
  auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
  Bytes out;
  for (std::size_t i = 0; i + 1 < text.size(); i += 3)
    out.push_back(static_cast<char>(digit(text[i]) * 16 + digit(text[i + 1])));
  return out;
}

}  // namespace marletcal::test
