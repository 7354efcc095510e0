#pragma once

#include "printer/transport/printer_device.h"
#include "printer/transport/write_session_end.h"
#include "session/session_end.h"

namespace marletcal {

// The printer side of EndSession on a real device.
class DeviceSessionEndWriter final : public SessionEndWriter {
 public:
  explicit DeviceSessionEndWriter(PrinterDevice& device) : device_(device) {}
  void WriteSessionEnd(const Bytes& sessionEndCmd) noexcept override {
    marletcal::WriteSessionEnd(device_, sessionEndCmd);
  }

 private:
  PrinterDevice& device_;
};

}  // namespace marletcal
