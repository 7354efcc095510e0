#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "session/bytes.h"

namespace marletcal::fuzz {

// What reached a capture device in one run.
struct CapturedStream {
  // A device lost part-way through a step: the bytes of that step it had
  // taken before. The step sent again sends them again.
  struct Interruption {
    std::size_t At = 0;
    std::size_t Length = 0;
  };

  Bytes Stream;
  std::vector<Interruption> Interrupted;  // in stream order
  // The run ended with a job under way (Exit in the not-responding dialog,
  // or the input ran out while it was up): the last job may stop early.
  bool EndedInsideJob = false;
  // Where the step under way when the run ended began, if one was: a step
  // that failed and was left (Exit, or the end command) stops there, part-way.
  std::size_t UnfinishedStepAt = SIZE_MAX;
};

// What the printed texts may be.
struct StreamTexts {
  std::vector<Bytes> Labels;  // offset label lines, each with one "###" field
  std::vector<Bytes> Titles;  // print titles (head and model name)
};

// Checks that the stream is whole jobs of known commands and lines: the run's
// start command once, at the start; each job its set-up, its centred title
// line, commands of the known set (extended commands with the right length,
// complement and values in range), label lines that carry the value of the
// offset command before them, and a form feed at its end; at most one session
// end command, after the last job; an interrupted step repeated from its
// first byte. Returns "" when it holds, else what is wrong and where.
std::string CheckPrinterStream(const CapturedStream& captured, const StreamTexts& texts);

}  // namespace marletcal::fuzz
