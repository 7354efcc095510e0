#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printer/transport/printer_destination.h"
#include "printer/transport/printer_device.h"
#include "session/bytes.h"

namespace marletcal {

class CupsConnection;

// A CUPS queue (cups:QUEUE, or the default one) or any IPP printer (ipp://,
// ipps://, a printer's own address or a queue on a print server). A print
// job of the program is one raw job named after the program: its bytes are
// kept here and handed over at the close, which ends once the job is
// delivered. Before the first step the printer's state is read, so that one
// that is missing, stopped, not accepting jobs or taking no raw jobs fails at
// once. DeliverHeld hands over what is kept so far as a job of its own and
// waits for its delivery the same way.
//
// Delivered means the printer has the bytes: an IPP printer once it answered
// the request that carried the whole job with success; a CUPS queue's job
// once it completed, or once its backend has sent all of it and only waits
// for the printer to finish. Until then the job is followed by its state: a
// problem the scheduler reports (queue stopped, a printer-state-reason of
// error or warning severity, the job held or stopped) fails the step, and the
// next attempt follows the same job again. The job is never cancelled nor
// handed over twice while the scheduler holds it; only one that ended without
// completing (aborted, cancelled, gone) is handed over again, whole. What the
// printer does with a delivered job is its own to tell; one it ended
// unprinted is recorded when the end command is handed over, if seen then.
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
  DeviceResult WriteBlock(std::string_view bytes, std::size_t& taken) override;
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
  // Whether the other end is the printer itself (ipp://, ipps://) rather
  // than a scheduler: the causes name the one that is there.
  bool ToPrinter() const;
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
  enum class Handover { Taken, Busy, Failed };
  // One Print-Job request with the job; Busy when the printer answered that
  // it is printing another job.
  Handover Submit(CupsConnection& connection);
  // Submit, asked again while the printer is busy, within the time-out: a
  // printer that prints one job at a time takes the next once it finished
  // the one before.
  DeviceResult HandOver(CupsConnection& connection);
  // Until a queue's job is delivered, or a problem is reported.
  DeviceResult FollowJob(CupsConnection& connection);
  void Delivered();
  // One look at each job delivered and not seen completed: one the printer
  // aborted or that was cancelled is recorded.
  void LookAtDeliveredJobs(CupsConnection& connection);
  // The printer of a job not yet completed: Ok while nothing is wrong with
  // it; whether a queue's backend has handed the job to its printer.
  DeviceResult CheckPrinterWhileWaiting(CupsConnection& connection, Clock::time_point& connectingSince,
                                        bool& handedToPrinter);
  void CancelUnfinishedJob() noexcept;
  DeviceResult Fail(FailureCause cause, std::string detail = {}, int seconds = 0);
  // The cause of a request that got no good answer: the scheduler's last
  // status, or the deadline that ran out.
  DeviceResult FailFromScheduler(bool answered, Clock::time_point asked, Clock::time_point deadline);
  // No answer: the deadline ran out, or the connection ended before.
  DeviceResult FailWithoutAnswer(Clock::time_point asked, Clock::time_point deadline);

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
  // Handed over and not delivered as far as the device knows.
  bool jobUnfinished_ = false;
  // Delivered and not seen completed.
  std::vector<int> delivered_;
  PrinterFailures failures_;
};

}  // namespace marletcal
