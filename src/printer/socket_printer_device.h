#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "printer/printer_device.h"

namespace marletcal {

// A raw TCP printer or print server (AppSocket): one connection per job,
// connected without blocking and bounded by the time-out, closed at the
// job's end so that none is open between jobs. A small send buffer keeps
// what the kernel holds for the printer small, so that a printer that stops
// taking bytes fails the step it stops in. Closing half-closes the
// connection and waits, bounded, until the printer has taken every byte.
class SocketPrinterDevice final : public PrinterDevice {
 public:
  SocketPrinterDevice(std::string host, std::uint16_t port, std::chrono::milliseconds noProgressTimeOut);
  ~SocketPrinterDevice() override;
  SocketPrinterDevice(const SocketPrinterDevice&) = delete;
  SocketPrinterDevice& operator=(const SocketPrinterDevice&) = delete;

  DeviceResult SetLineWidth() override { return DeviceResult::Ok; }
  DeviceResult Open() override;
  DeviceResult CheckStatus() override;
  DeviceResult WriteByte(std::uint8_t byte) override;
  DeviceResult DeliverHeld() override { return DeviceResult::Ok; }
  DeviceResult Close() override;
  void CloseAtOnce() noexcept override;
  void ResetPort() noexcept override {}
  bool IsOpen() const override { return fd_ >= 0; }
  void EndBy(Clock::time_point deadline) noexcept override { endBy_ = deadline; }
  const PrinterFailures& Failures() const override { return failures_; }

 private:
  Clock::time_point Deadline() const;
  // Waits for the events on the socket until the deadline; false on it.
  bool WaitFor(short events, Clock::time_point deadline);
  // One address: 0 once connected, else the error (the socket closed).
  int Connect(const sockaddr* address, socklen_t length, int family, Clock::time_point deadline);
  DeviceResult Fail(FailureCause cause, int error = 0);
  DeviceResult Lost(FailureCause cause);
  // Reads and drops what the printer sent back; false once it closed or reset.
  bool DropInput();

  std::string host_;
  std::uint16_t port_;
  std::chrono::milliseconds noProgressTimeOut_;
  Clock::time_point endBy_ = Clock::time_point::max();
  int fd_ = -1;
  bool halfClosed_ = false;
  PrinterFailures failures_;
};

}  // namespace marletcal
