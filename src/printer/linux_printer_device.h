#pragma once

#include <chrono>
#include <string>

#include "printer/printer_device.h"

namespace marletcal {

// The printer port on Linux: a parallel (/dev/lp0) or USB (/dev/usb/lp0)
// printer device, or in tests a regular file or a FIFO. Opened non-blocking,
// appending and never created, so that nothing ever hangs and nothing is
// truncated; a byte that finds no progress for the time-out fails its step.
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
  DeviceResult Close() override;
  void CloseAtOnce() noexcept override;
  void ResetPort() noexcept override;
  bool IsOpen() const override;

 private:
  using Clock = std::chrono::steady_clock;

  // Waits until the device may take a byte again or the deadline passes;
  // false on the deadline.
  bool WaitWritable(Clock::time_point deadline);
  // Whether the path still names the device that is open.
  bool PathNamesOpenDevice() const;
  // A USB printer discards on close what its driver still holds.
  DeviceResult DrainUsbPrinter();
  DeviceResult Lost();

  std::string path_;
  std::chrono::milliseconds noProgressTimeOut_;
  int fd_ = -1;
  bool usbPrinter_ = false;
  // The parallel driver's poll always answers writable: once that has been
  // seen, busy waits sleep instead.
  bool pollAnsweredWritable_ = false;
  bool pollUnreliable_ = false;
};

}  // namespace marletcal
