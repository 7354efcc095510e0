#pragma once

#include <chrono>
#include <string>

#include "printer/transport/printer_device.h"
#include "printer/transport/unique_fd.h"

namespace marletcal {

// The printer port on Linux: a parallel (/dev/lp0) or USB (/dev/usb/lp0)
// printer device, or in tests a regular file or a FIFO. Opened non-blocking,
// appending and never created, so that nothing ever hangs and nothing is
// truncated. A block goes out in as few writes as the device takes it; a
// block that finds no progress for the time-out fails its step.
// A FIFO stays open when its reader leaves, so that what the pipe holds
// reaches the reader that comes back.
class LinuxPrinterDevice final : public PrinterDevice {
 public:
  static constexpr std::chrono::milliseconds DefaultNoProgressTimeOut{30000};

  // Ignores SIGPIPE for the process, so that a reader that went away is a
  // write error (EPIPE) rather than the end of the program.
  explicit LinuxPrinterDevice(std::string path,
                              std::chrono::milliseconds noProgressTimeOut = DefaultNoProgressTimeOut);
  ~LinuxPrinterDevice() override;
  LinuxPrinterDevice(const LinuxPrinterDevice&) = delete;
  LinuxPrinterDevice& operator=(const LinuxPrinterDevice&) = delete;

  DeviceResult SetLineWidth() override;
  DeviceResult Open() override;
  DeviceResult CheckStatus() override;
  DeviceResult WriteByte(std::uint8_t byte) override;
  DeviceResult WriteBlock(std::string_view bytes, std::size_t& taken) override;
  DeviceResult DeliverHeld() override { return DeviceResult::Ok; }
  DeviceResult Close() override;
  void CloseAtOnce() noexcept override;
  void ResetPort() noexcept override;
  bool IsOpen() const override;
  void EndBy(Clock::time_point deadline) noexcept override { endBy_ = deadline; }
  const PrinterFailures& Failures() const override { return failures_; }

 private:
  // The time-out of one wait begun at start, cut short by the end of the run.
  Clock::time_point Deadline(Clock::time_point start) const;
  // Waits until the device may take bytes again or the deadline passes;
  // false on the deadline.
  bool WaitWritable(Clock::time_point deadline);
  // What a FIFO's pipe has room for now; 0 when it is full or not known.
  std::size_t PipeRoom() const;
  // Whether the path still names the device that is open.
  bool PathNamesOpenDevice() const;
  // A USB printer discards on close what its driver still holds.
  DeviceResult DrainUsbPrinter();
  DeviceResult Lost(FailureCause cause);
  DeviceResult Fail(FailureCause cause, int error = 0);
  // No progress from start to the deadline, which names the time it ran.
  DeviceResult Stalled(Clock::time_point start, Clock::time_point deadline);
  // The cause of an errno from open, write or the status request.
  static FailureCause CauseOf(int error);

  std::string path_;
  std::chrono::milliseconds noProgressTimeOut_;
  UniqueFd fd_;
  bool usbPrinter_ = false;
  bool fifo_ = false;
  Clock::time_point endBy_ = Clock::time_point::max();
  PrinterFailures failures_;
  // The parallel driver's poll always answers writable: once that has been
  // seen, busy waits sleep instead.
  bool pollAnsweredWritable_ = false;
  bool pollUnreliable_ = false;
};

}  // namespace marletcal
