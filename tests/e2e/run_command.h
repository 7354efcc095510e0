#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace marletcal::e2e {

struct CommandResult {
  int ExitStatus = -1;  // 128 + signal when ended by a signal; -1 when it had to be killed
  std::string Output;   // standard output
  std::string Errors;   // standard error
};

// Runs a program (no shell) with standard input from /dev/null, and kills it
// when it has not ended within the timeout.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10),
                         const std::vector<std::string>& extraEnvironment = {});

}  // namespace marletcal::e2e
