#pragma once

#include <functional>

#include "printer/device_result.h"
#include "printer/printer_channel.h"

namespace marletcal {

// The failure handling of one print job, armed before the job opens the
// channel and active until the job returns. A failed step asks the prompt;
// OK repeats the step from its first byte (after opening the device again if it
// went away), without limit; Exit unwinds from inside the prompt, and the trap
// then closes the device at once. It never swallows that unwinding.
class JobTrap {
 public:
  enum class StepKind {
    LineWidth,
    Open,
    Send,
    Close,
  };

  explicit JobTrap(PrinterChannel& channel);
  ~JobTrap();
  JobTrap(const JobTrap&) = delete;
  JobTrap& operator=(const JobTrap&) = delete;

  // Runs the step until it succeeds.
  void RunStep(StepKind kind, const std::function<DeviceResult()>& attempt);

 private:
  PrinterChannel& channel_;
};

}  // namespace marletcal
