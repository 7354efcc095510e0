#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace marletcal {

// What the virtual printer tells its user on the command line, in one
// language (UTF-8). Words in capitals between braces stand for what is filled
// in: {OPTION} as the user wrote it, {VALUE} the value refused, {MAX} a limit,
// {PAPER} the default paper. The summary on standard output is a format that
// scripts read and stays as it is.
struct VprinterMessages {
  std::string_view Help;
  std::string_view TryHelp;            // after a usage error
  std::string_view UnknownOption;      // {OPTION}
  std::string_view TakesNoValue;       // {OPTION}
  std::string_view NeedsValue;         // {OPTION}
  std::string_view BadMode;            // {VALUE}
  std::string_view BadColumns;         // {VALUE}
  std::string_view BadListen;          // {VALUE}
  std::string_view BadIdleTimeout;     // {MAX}, {VALUE}
  std::string_view BadPaper;           // {VALUE}
  std::string_view BadSteps;           // {OPTION}, {VALUE}
  std::string_view OneInputFile;
  std::string_view OneSource;
  std::string_view ModeWithoutServe;
  std::string_view IdleTimeoutWithoutListen;
  std::string_view OutOfMemory;
};

// The messages in the language of that name ("German"); English for any other.
const VprinterMessages& VprinterMessagesIn(std::string_view language);

// The text with each {NAME} replaced by its value.
std::string FilledIn(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace marletcal
