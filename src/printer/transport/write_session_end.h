#pragma once

#include <chrono>

#include "printer/transport/printer_device.h"
#include "session/bytes.h"

namespace marletcal {

// How long the end command may hold the program's end, whatever the printer
// does; the terminal's restoration comes on top and stays well under 2 s in all.
inline constexpr std::chrono::milliseconds SessionEndDeadline{1500};

// Opens the device without the line-width step, sends SessionEndCmd with no
// line end, closes, all within SessionEndDeadline. The device closes in order
// only once it took the whole command; a failed attempt is tried again a few
// times within the deadline (from the first byte not taken, or from the first
// byte after a reopen), and then the command is abandoned, closed at once.
// Nothing is asked: the causes stay in the device's failures.
void WriteSessionEnd(PrinterDevice& device, const Bytes& sessionEndCmd) noexcept;

}  // namespace marletcal
