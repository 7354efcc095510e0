#pragma once

#include <string_view>

#include "printer/build_origin.h"
#include "printer/printer_failure.h"

namespace marletcal {

// A cause in one language, in UTF-8: its words, short enough for the
// not-responding dialog's cause row (%d stands for the seconds of a time-out),
// and a hint for the line on standard error (empty where none helps).
struct CauseWords {
  std::string_view Words;
  std::string_view Hint;
};

// The cause in the language of that name ("German"); English for any other
// name, and "?" for a value that is no cause. For a packaged program the hint
// names a package to install where the source build's names a build.
CauseWords WordsOf(FailureCause cause, std::string_view language, BuildOrigin origin = BuildOrigin::Source);

// Whether the value names a cause that has its words.
bool HasWords(FailureCause cause);

}  // namespace marletcal
