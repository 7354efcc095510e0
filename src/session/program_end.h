#pragma once

namespace marletcal {

// Thrown to end the run from any depth (a handler inside a modal loop inside a
// print job); caught only in main, so that every guard on the way unwinds and
// the terminal and the device are restored on every path.
struct ProgramEnd {
  int ExitStatus = 0;
};

// End at once: no printer output, cannot fail.
[[noreturn]] void EndAtOnce();

}  // namespace marletcal
