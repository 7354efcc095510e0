#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "printer/transport/printer_device.h"
#include "printer/transport/unique_fd.h"
#include "session/bytes.h"

namespace marletcal {

// A raw TCP printer or print server (AppSocket): one connection per job,
// connected without blocking and bounded by the time-out, closed at the
// job's end so that none is open between jobs. The printer takes one
// connection as one job, so the device keeps the job's bytes until the job
// is delivered: every byte acknowledged by the printer's host, and the
// connection ended in order (or still open, without a reset, a moment after
// the last byte). A connection that ends before that fails the step, and the
// next attempt carries the whole job again on a new connection, the settle
// wait at its place; the printer may then get the start of the job twice.
// While bytes are outstanding, an acknowledged count that does not grow for
// the time-out fails the step with the connection still open, and the next
// attempt goes on where it stopped. A printer that ends its own sending side
// (a print server that never answers) may still read: only a failed send, a
// reset, or bytes not acknowledged within the time-out fail the step. A job
// abandoned before its end is reset, never ended in order, so that the
// printer does not take its start for the whole job. A small send buffer
// keeps what the kernel holds for the printer small.
class SocketPrinterDevice final : public PrinterDevice {
 public:
  SocketPrinterDevice(std::string host, std::uint16_t port, std::chrono::milliseconds noProgressTimeOut);
  ~SocketPrinterDevice() override;
  SocketPrinterDevice(const SocketPrinterDevice&) = delete;
  SocketPrinterDevice& operator=(const SocketPrinterDevice&) = delete;

  DeviceResult SetLineWidth() override { return DeviceResult::Ok; }
  DeviceResult Open() override;
  DeviceResult CheckStatus() override { return Resume(); }
  DeviceResult WriteByte(std::uint8_t byte) override;
  DeviceResult WriteBlock(std::string_view bytes, std::size_t& taken) override;
  // Returns once the printer's host acknowledged every byte so far.
  DeviceResult DeliverHeld() override;
  void SettleWait(SettleTimer& timer) override;
  DeviceResult Close() override;
  void CloseAtOnce() noexcept override;
  void ResetPort() noexcept override {}
  // From the open until the job is delivered or abandoned, whether or not a
  // connection carries it at the moment.
  bool IsOpen() const override { return jobOpen_; }
  void EndBy(Clock::time_point deadline) noexcept override { endBy_ = deadline; }
  const PrinterFailures& Failures() const override { return failures_; }

 private:
  // The acknowledged count, when it last grew, and when to look again.
  struct Progress {
    std::size_t Acknowledged;
    Clock::time_point Since;
    Clock::duration Check;
  };

  // Connects to the first address that answers; false (the cause recorded)
  // when none does.
  bool Connect();
  int ConnectTo(const sockaddr* address, socklen_t length, int family, Clock::time_point deadline);
  // The start of every attempt: a new connection for a job whose connection
  // ended, the printer's side checked, and the job sent up to its last byte.
  DeviceResult Resume();
  // Sends what the connection has not carried yet, waiting at the settle
  // point when the connection carries the job again.
  DeviceResult SendJob();
  DeviceResult AwaitAcknowledged();
  // After the last byte: the printer's orderly close, or a short wait.
  DeviceResult AwaitOrderlyEnd();
  // One bounded wait for the events, the printer's side or more
  // acknowledged bytes; Failed once nothing grew for the time-out.
  DeviceResult AwaitProgress(Progress& progress, short events);
  // What the printer's host acknowledged of the bytes sent on this connection.
  std::size_t Acknowledged() const;
  // Reads and drops what the printer sent back; Failed (the connection
  // ended) once it reset. The printer's end of sending only stops the reads.
  DeviceResult CheckPrinterSide();
  // The events a wait looks for, beside errors and hang-ups.
  short WaitEvents(short events) const;
  // After a wait: whatever the printer's side reported.
  DeviceResult TakeUpEvents(int events);
  // The connection is gone, the job kept for the next one.
  DeviceResult ConnectionEnded(FailureCause cause, int error = 0);
  // The cause of a connection lost with this errno.
  FailureCause LostCause(int error) const;
  DeviceResult Stalled(const Progress& progress, Clock::time_point deadline);
  void Record(FailureCause cause, int error = 0, int seconds = 0);
  void CloseConnection() noexcept;
  // Ends the connection with a reset: the printer must not take what it got
  // for a whole job.
  void ResetConnection() noexcept;

  std::string host_;
  std::uint16_t port_;
  std::chrono::milliseconds noProgressTimeOut_;
  Clock::time_point endBy_ = Clock::time_point::max();
  UniqueFd fd_;
  bool jobOpen_ = false;
  // The printer ended its sending side on this connection: it sends nothing
  // more, and a connection lost after that was ended by the printer.
  bool printerDoneSending_ = false;
  // Every byte of the job taken so far, and how many the connection carried.
  Bytes job_;
  std::size_t sent_ = 0;
  // Where in the job the settle wait came, and whether the connection has
  // yet to wait there.
  std::optional<std::size_t> settleAt_;
  SettleTimer* settleTimer_ = nullptr;
  bool settlePending_ = false;
  PrinterFailures failures_;
};

}  // namespace marletcal
