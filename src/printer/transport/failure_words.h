#pragma once

#include <string_view>

#include "catalogue/messages/language.h"
#include "printer/transport/build_origin.h"
#include "printer/transport/printer_failure.h"

namespace marletcal {

// A cause in one language, in UTF-8, from the program's messages: its words,
// short enough for the not-responding dialog's cause row ({1} stands for the
// seconds of a time-out), and a hint for the line on standard error (empty
// where none helps).
struct CauseWords {
  std::string_view Words;
  std::string_view Hint;
};

// The cause in that language; "?" for a value that is no cause. For a
// packaged program the hint names a package to install where the source
// build's names a build.
CauseWords WordsOf(FailureCause cause, Language language, BuildOrigin origin = BuildOrigin::Source);

// Whether the value names a cause that has its words.
bool HasWords(FailureCause cause);

}  // namespace marletcal
