#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "printer/transport/printer_destination.h"
#include "printer/transport/printer_device.h"
#include "session/bytes.h"

namespace marletcal {

class CupsConnection;

// A CUPS queue (cups:QUEUE, or the default one) or any IPP printer (ipp://,
// ipps://, a printer's own address or a queue on a print server). A print
// job of the program is one raw job named after the program: its bytes are
// kept here and handed over at the close, which ends when the printer or
// scheduler reports the job completed. Before the first step the printer's
// state is read, so that one that is missing, stopped, not accepting jobs or
// taking no raw jobs fails at once. DeliverHeld hands over what is kept so far
// as a job of its own and follows it the same way.
//
// A job handed over is followed by its state, as long as the printer takes:
// a problem the scheduler reports (queue stopped, a printer-state-reason of
// error or warning severity, the job held or stopped) fails the step, and the
// next attempt follows the same job again. The job is never cancelled nor
// handed over twice while the scheduler holds it; only one that ended without
// completing (aborted, cancelled, gone) is handed over again, whole.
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
  // The document format the jobs go as, chosen at the open.
  const std::string& DocumentFormat() const { return documentFormat_; }

 private:
  struct PrinterState;

  Clock::time_point Deadline() const;
  // Connects to the scheduler of the destination; false (and the cause
  // recorded) when it cannot.
  bool Connect(CupsConnection& connection, Clock::time_point deadline);
  // The printer's URI and resource, the default queue looked up when the
  // build names none.
  bool ResolvePrinter(CupsConnection& connection);
  bool ResolveDefaultQueue(CupsConnection& connection);
  // Asks for the printer's state; false (and the cause recorded) when the
  // answer does not come.
  bool ReadPrinterState(CupsConnection& connection, PrinterState& state);
  DeviceResult Submit(CupsConnection& connection);
  // Until the job completed, or a problem is reported.
  DeviceResult FollowJob(CupsConnection& connection);
  // The printer of a job not yet completed: Ok while nothing is wrong with
  // it; whether a queue's backend has handed the job to its printer.
  DeviceResult CheckPrinterWhileWaiting(CupsConnection& connection, Clock::time_point& connectingSince,
                                        bool& handedToPrinter);
  void CancelUnfinishedJob() noexcept;
  DeviceResult Fail(FailureCause cause, std::string detail = {}, int seconds = 0);
  // The cause of a request that got no good answer: the scheduler's last
  // status, or the deadline that ran out.
  DeviceResult FailFromScheduler(bool answered, Clock::time_point asked, Clock::time_point deadline);

  PrinterDestination destination_;
  std::chrono::milliseconds noProgressTimeOut_;
  Clock::time_point endBy_ = Clock::time_point::max();
  bool ending_ = false;
  bool open_ = false;
  std::string printerUri_;
  std::string resource_;
  std::string documentFormat_;
  Bytes held_;
  int jobId_ = 0;
  // Handed over and not ended as far as the device knows.
  bool jobUnfinished_ = false;
  PrinterFailures failures_;
};

}  // namespace marletcal
