#pragma once

#include <cstddef>
#include <string>

namespace marletcal {

// One thing in a byte stream that the printer did not understand: where it
// is (the connection, counted from 1, and the byte offset in it) and what
// was wrong. Context shows the bytes around the offset.
struct StreamFinding {
  std::size_t Connection = 0;
  std::size_t Offset = 0;
  std::string What;
  std::string Context;
};

}  // namespace marletcal
