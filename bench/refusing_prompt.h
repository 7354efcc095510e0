#pragma once

#include <stdexcept>

#include "printer/not_responding_prompt.h"

namespace marletcal::bench {

// A printer failure would make the timing meaningless: end the measurement.
class RefusingPrompt final : public NotRespondingPrompt {
 public:
  void AskOkOrExit(const PrinterFailure*) override { throw std::runtime_error("the printer device failed during a timed job"); }
};

}  // namespace marletcal::bench
