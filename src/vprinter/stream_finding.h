#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marletcal {

// What sort of thing the printer did not understand; findings beyond the
// listed ones are counted by it.
enum class FindingKind {
  Command,       // an escape command not known
  Parameter,     // a parameter out of range
  ControlByte,   // a control byte not known
  Length,        // a count or LEN that does not fit the command
  Complement,    // an extended command's complement byte
  Data,          // an extended command's fixed data bytes
  OffsetRange,   // an offset the adjustment cannot reach
  LineTooLong,   // text past the carriage
  SheetFull,     // more characters on one sheet than it holds
  CutOff,        // a command cut off by the end of the connection
  Idle,          // a connection closed by the printer for bringing too little
};
inline constexpr std::size_t FindingKinds = 11;

std::string_view FindingKindName(FindingKind kind);

// One thing in a byte stream that the printer did not understand: where it
// is (the connection, counted from 1, and the byte offset in it) and what
// was wrong. Context shows the bytes around the offset.
struct StreamFinding {
  std::size_t Connection = 0;
  std::size_t Offset = 0;
  FindingKind Kind = FindingKind::Command;
  std::string What;
  std::string Context;
};

}  // namespace marletcal
