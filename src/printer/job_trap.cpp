/*
 * Repeats each step of a print job until the device answers Ok, with the trap registered in its
 * channel from constructor to destructor, even when Exit unwinds the job.
 */
#include "printer/job_trap.h"

#include <stdexcept>

#include "printer/transport/send_bytes.h"

namespace marletcal {

JobTrap::JobTrap(PrinterChannel& channel) : channel_(channel) {
  // Refusing comes first: a constructor that throws runs no destructor, so the outer job stays
  // armed.
  if (channel_.trap_ != nullptr) throw std::logic_error("a print job started inside another");
  channel_.trap_ = this;
  channel_.prompt_.JobStarts();
}

JobTrap::~JobTrap() {
  channel_.trap_ = nullptr;
  channel_.gathered_.clear();
  // Only when the job is left early: the user chose Exit, so nothing more is
  // sent and nothing is waited for.
  if (channel_.device_.IsOpen()) channel_.device_.CloseAtOnce();
  channel_.prompt_.JobEnded();
}

void JobTrap::RunStep(const std::function<DeviceResult()>& attempt) {
  while (attempt() != DeviceResult::Ok) channel_.prompt_.AskOkOrExit(channel_.device_.Failures().Last());
}

void JobTrap::RunSendStep(std::string_view bytes) {
  PrinterDevice& device = channel_.device_;
  std::size_t taken = 0;
  bool reopen = false;
  for (;;) {
    DeviceResult result = reopen ? device.Open() : DeviceResult::Ok;
    if (result == DeviceResult::Ok) {
      reopen = false;
      result = SendBytes(device, bytes, taken);
      if (result == DeviceResult::Ok) return;
    }
    // With 300 of 500 bytes taken, Failed goes on at the 301st, while Gone reopens and sends all
    // 500 again.
    if (result == DeviceResult::Gone) {
      reopen = true;
      taken = 0;
    }
    channel_.prompt_.AskOkOrExit(device.Failures().Last());
  }
}

}  // namespace marletcal
