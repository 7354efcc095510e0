#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "printer/printer_destination.h"
#include "printer/printer_device.h"
#include "session/bytes.h"

namespace marletcal {

class CupsConnection;

// A CUPS queue: the local scheduler's (cups:QUEUE, or the default one) or
// another server's (ipp://, ipps://). A print job of the program is one raw
// CUPS job named after the program: its bytes are kept here and handed to the
// scheduler at the close, which ends when the scheduler reports the job
// completed. Before the first step the queue's state is read, so that a queue
// that is missing, stopped or not accepting jobs fails at once. DeliverHeld
// sends what is kept so far as a job of its own and waits for it the same way.
// A failed hand-over cancels what is left of the job, and the next attempt
// hands the whole job over again: the printer gets each job once, whole.
class CupsPrinterDevice final : public PrinterDevice {
 public:
  CupsPrinterDevice(PrinterDestination destination, std::chrono::milliseconds noProgressTimeOut);
  ~CupsPrinterDevice() override;
  CupsPrinterDevice(const CupsPrinterDevice&) = delete;
  CupsPrinterDevice& operator=(const CupsPrinterDevice&) = delete;

  DeviceResult SetLineWidth() override { return DeviceResult::Ok; }
  DeviceResult Open() override;
  DeviceResult CheckStatus() override { return open_ ? DeviceResult::Ok : DeviceResult::Gone; }
  DeviceResult WriteByte(std::uint8_t byte) override;
  DeviceResult DeliverHeld() override;
  DeviceResult Close() override;
  void CloseAtOnce() noexcept override;
  void ResetPort() noexcept override {}
  bool IsOpen() const override { return open_; }
  void EndBy(Clock::time_point deadline) noexcept override;
  const PrinterFailures& Failures() const override { return failures_; }

  // The job the scheduler has last been given, 0 before the first.
  int LastJobId() const { return jobId_; }

 private:
  Clock::time_point Deadline() const;
  // Connects to the scheduler of the destination; null (and the cause
  // recorded) when it cannot.
  bool Connect(CupsConnection& connection, Clock::time_point deadline);
  // The queue's URI and resource, the default one looked up when the build
  // names none.
  bool ResolveQueue(CupsConnection& connection);
  DeviceResult ReadQueueState(CupsConnection& connection);
  DeviceResult Submit(CupsConnection& connection);
  DeviceResult WaitForCompletion(CupsConnection& connection, Clock::time_point deadline);
  void CancelUnfinishedJob() noexcept;
  DeviceResult Fail(FailureCause cause, std::string detail = {});
  // The cause of the scheduler's last answer.
  DeviceResult FailFromScheduler();

  PrinterDestination destination_;
  std::chrono::milliseconds noProgressTimeOut_;
  Clock::time_point endBy_ = Clock::time_point::max();
  bool ending_ = false;
  bool open_ = false;
  std::string queue_;
  std::string printerUri_;
  std::string resource_;
  Bytes held_;
  int jobId_ = 0;
  bool jobUnfinished_ = false;
  PrinterFailures failures_;
};

}  // namespace marletcal
