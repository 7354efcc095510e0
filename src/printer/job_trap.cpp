#include "printer/job_trap.h"

#include <stdexcept>

namespace marletcal {

JobTrap::JobTrap(PrinterChannel& channel) : channel_(channel) {
  if (channel_.trap_ != nullptr) throw std::logic_error("a print job started inside another");
  channel_.trap_ = this;
  channel_.prompt_.JobStarts();
}

JobTrap::~JobTrap() {
  channel_.trap_ = nullptr;
  // Only when the job is left early: the user chose Exit, so nothing more is
  // sent and nothing is waited for.
  if (channel_.device_.IsOpen()) channel_.device_.CloseAtOnce();
  channel_.prompt_.JobEnded();
}

void JobTrap::RunStep(StepKind kind, const std::function<DeviceResult()>& attempt) {
  bool reopen = false;
  for (;;) {
    DeviceResult result = reopen ? channel_.device_.Open() : DeviceResult::Ok;
    if (result == DeviceResult::Ok) {
      reopen = false;
      result = attempt();
      if (result == DeviceResult::Ok) return;
    }
    // A sending step needs the device back before it can be repeated; the
    // open, the width and the close steps are simply repeated.
    if (kind == StepKind::Send && result == DeviceResult::Gone) reopen = true;
    channel_.prompt_.AskOkOrExit();
  }
}

}  // namespace marletcal
