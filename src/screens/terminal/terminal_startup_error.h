#pragma once

#include <stdexcept>

namespace marletcal {

// The terminal cannot be taken over: no terminal on standard input or output,
// or a terminal type that is unknown or cannot place the cursor. The message
// is one line for standard error.
class TerminalStartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace marletcal
