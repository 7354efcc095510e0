#pragma once

#include "printer/printer_device.h"
#include "session/bytes.h"

namespace marletcal {

// Opens the device without the line-width step, sends SessionEndCmd with no
// line end, closes. The run is ending: every failure is ignored, the failed
// step is skipped and the next one runs.
void WriteSessionEnd(PrinterDevice& device, const Bytes& sessionEndCmd) noexcept;

}  // namespace marletcal
