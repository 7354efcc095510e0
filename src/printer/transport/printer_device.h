#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "printer/transport/device_result.h"
#include "printer/transport/printer_failure.h"
#include "printer/transport/settle_timer.h"

namespace marletcal {

// The printer destination as the channel sees it: a raw, untranslated byte
// sink that is opened for one job and closed again. Every failure it reports
// leaves its cause in Failures().
class PrinterDevice {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~PrinterDevice() = default;

  // Unlimited line width, so that no line break is ever inserted.
  virtual DeviceResult SetLineWidth() = 0;
  // Opens for output; an open device is closed first. Any failure is Gone.
  virtual DeviceResult Open() = 0;
  // Asked at the start of every attempt of a step that sends bytes: a printer
  // that is out of paper, off-line or in error fails the step before a byte
  // goes out.
  virtual DeviceResult CheckStatus() = 0;
  // Hands one byte to the device. Gone when the device is not open.
  virtual DeviceResult WriteByte(std::uint8_t byte) = 0;
  // Hands the device bytes from bytes[taken], in as few writes as it takes
  // them, and counts in `taken` every byte it took: Ok once it took the last
  // one, and on a failure `taken` stops at the first byte it did not take.
  // One byte at a time unless the device writes blocks.
  virtual DeviceResult WriteBlock(std::string_view bytes, std::size_t& taken) {
    for (; taken < bytes.size(); ++taken) {
      const DeviceResult written = WriteByte(static_cast<std::uint8_t>(bytes[taken]));
      if (written != DeviceResult::Ok) return written;
    }
    return DeviceResult::Ok;
  }
  // Delivers to the printer what the destination holds so far and returns
  // once it has: a spooling destination sends it as a job of its own. Nothing
  // to do where every byte goes straight out.
  virtual DeviceResult DeliverHeld() = 0;
  // The run's settle wait, at this point of the job. A destination that may
  // have to send the whole job again keeps the point, and waits there again.
  virtual void SettleWait(SettleTimer& timer) { timer.SettleWait(); }
  // Closes once every byte has been taken; a closed device closes with Ok.
  virtual DeviceResult Close() = 0;
  // Closes without waiting for queued bytes: the job is being abandoned.
  virtual void CloseAtOnce() noexcept = 0;
  // The port reset of the first job of a run; its outcome is never examined.
  virtual void ResetPort() noexcept = 0;
  virtual bool IsOpen() const = 0;
  // The run is ending: from now on every operation gives up at the deadline,
  // and a spooling destination hands its job over without waiting for it.
  virtual void EndBy(Clock::time_point deadline) noexcept = 0;

  virtual const PrinterFailures& Failures() const = 0;
};

}  // namespace marletcal
