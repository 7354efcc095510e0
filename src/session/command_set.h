#pragma once

#include <cstdint>

#include "session/bytes.h"
#include "session/printer_commands.h"

namespace marletcal {

void BuildFixedCommandSet(PrinterCommands& cmd);
// The 7-byte head of an extended command: 1B 7C 00 LEN 00 CODE (255 - CODE).
Bytes MakeExtendedCommand(std::uint8_t len, std::uint8_t code);
// Leaves ColourOffsetPrefix untouched.
void BuildMonoCommandSet(PrinterCommands& cmd);
void BuildColourCommandSet(PrinterCommands& cmd);

// An offset value on the wire: 16-bit two's complement, low byte first.
std::uint8_t OffsetByte(std::int16_t v);
std::uint8_t SignByte(std::int16_t v);
Bytes OffsetBytes(std::int16_t v);  // OffsetByte then SignByte

// Sequences the print jobs compose at send time; never stored.
Bytes LineSetupSeq(const PrinterCommands& cmd);
Bytes JobSetupSeq(const PrinterCommands& cmd);
Bytes GraphicsResetSeq(const PrinterCommands& cmd);
Bytes RowAdvanceCmd(const PrinterCommands& cmd);
// The ink numbers PrintColourCmd takes for the two colours the jobs print.
inline constexpr std::uint8_t BlackInk = 0;
inline constexpr std::uint8_t MagentaInk = 1;
Bytes PrintColourCmd(const PrinterCommands& cmd, std::uint8_t n);

}  // namespace marletcal
