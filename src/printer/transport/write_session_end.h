#pragma once

#include <chrono>

#include "printer/transport/printer_device.h"
#include "session/bytes.h"

namespace marletcal {

// How long the end command may hold the program's end, whatever the printer
// does; the terminal's restoration comes on top and stays well under 2 s in all.
inline constexpr std::chrono::milliseconds SessionEndDeadline{1500};

// Opens the device without the line-width step, sends SessionEndCmd with no
// line end, closes, all within SessionEndDeadline. The run is ending: every
// failure is ignored, the failed step is skipped and the next one runs.
void WriteSessionEnd(PrinterDevice& device, const Bytes& sessionEndCmd) noexcept;

}  // namespace marletcal
