/*
 * Builds the printer's command strings as raw bytes: a fixed set shared by all models, a mono or
 * colour set for one model, and sequences joined on demand from both. BuildFixedCommandSet has to
 * run before the sequence functions, because they read EscChar and the stored commands.
 * MakeExtendedCommand spells out its own escape byte, so the mono and colour builders do not
 * depend on that order.
 */
#include "session/command_set.h"

#include <initializer_list>

namespace marletcal {
namespace {

// Each value is cut to its low byte. Building from a list keeps the 0 bytes, at which a plain
// string literal would end.
Bytes Of(std::initializer_list<unsigned> values) {
  Bytes out;
  out.reserve(values.size());
  for (unsigned v : values) out.push_back(static_cast<char>(static_cast<unsigned char>(v)));
  return out;
}

constexpr std::uint8_t BidiOffsetCode = 0;
constexpr std::uint8_t ColourOffsetCode = 1;
constexpr std::uint8_t MonoRunCode = 2;
constexpr std::uint8_t ColourRunCode = 3;

}  // namespace

void BuildFixedCommandSet(PrinterCommands& cmd) {
  // EscChar comes first: the commands below copy it as their prefix.
  cmd.EscChar = Of({27});
  cmd.FormFeedChar = Of({12});
  cmd.LineFeedChar = Of({10});
  cmd.CarriageReturnChar = Of({13});
  cmd.InitPrinterCmd = cmd.EscChar + "@";
  cmd.PicaPitchCmd = cmd.EscChar + "P";
  cmd.LetterQualityCmd = cmd.EscChar + Of({'x', 1});
  cmd.TypefaceCmd = cmd.EscChar + Of({'k', 2});
  // Table (1, 0) into slot "1", then print 128..255 from slot 1.
  cmd.CharTableCmd = cmd.EscChar + Of({'(', 't', 3, 0, '1', 1, 0}) + cmd.EscChar + Of({'t', 1});
  cmd.CancelCondensedCmd = Of({18});
  cmd.BidirectionalCmd = cmd.EscChar + Of({'U', 0});
  cmd.UnidirectionalCmd = cmd.EscChar + Of({'U', 1});
}

// `len` counts from the code byte on, so code, complement and payload: code 3 with three payload
// bytes has length 5 and gives 1B 7C 00 05 00 03 FC.
Bytes MakeExtendedCommand(std::uint8_t len, std::uint8_t code) {
  return Of({27, '|', 0, len, 0, code, 255u - code});
}

void BuildMonoCommandSet(PrinterCommands& cmd) {
  // Length 6 covers code, complement and these two zeros, leaving two bytes to be appended, the
  // size of OffsetBytes.
  cmd.BidiOffsetPrefix = MakeExtendedCommand(6, BidiOffsetCode) + Of({0, 0});
  cmd.SessionStartCmd = MakeExtendedCommand(5, MonoRunCode) + Of({1, 7, 1});
  cmd.SessionEndCmd = MakeExtendedCommand(5, MonoRunCode) + Of({1, 7, 0});
}

void BuildColourCommandSet(PrinterCommands& cmd) {
  cmd.BidiOffsetPrefix = MakeExtendedCommand(6, BidiOffsetCode) + Of({0, 0});
  cmd.ColourOffsetPrefix = MakeExtendedCommand(5, ColourOffsetCode) + Of({0x80});
  cmd.SessionStartCmd = MakeExtendedCommand(5, ColourRunCode) + Of({0x81, 0x13, 0x00});
  cmd.SessionEndCmd = MakeExtendedCommand(5, ColourRunCode) + Of({0x81, 0x13, 0x02});
}

std::uint8_t OffsetByte(std::int16_t v) {
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFFu);
}

// Going through the unsigned type makes the shift bring in zeros: -2 is FFFE, so OffsetByte gives
// FE and this gives FF.
std::uint8_t SignByte(std::int16_t v) {
  return static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}

Bytes OffsetBytes(std::int16_t v) { return Of({OffsetByte(v), SignByte(v)}); }

Bytes LineSetupSeq(const PrinterCommands& cmd) {
  return cmd.PicaPitchCmd + cmd.LetterQualityCmd + cmd.TypefaceCmd + cmd.CharTableCmd +
         cmd.CancelCondensedCmd;
}

// The initialise command goes first, since it would undo the line settings if sent after them.
Bytes JobSetupSeq(const PrinterCommands& cmd) { return cmd.InitPrinterCmd + LineSetupSeq(cmd); }

Bytes GraphicsResetSeq(const PrinterCommands& cmd) {
  return cmd.EscChar + Of({'(', 'G', 1, 0, '1'}) + cmd.InitPrinterCmd;
}

Bytes RowAdvanceCmd(const PrinterCommands& cmd) { return cmd.EscChar + Of({'J', 23}); }

Bytes PrintColourCmd(const PrinterCommands& cmd, std::uint8_t n) {
  return cmd.EscChar + Of({'r', n});
}

}  // namespace marletcal
