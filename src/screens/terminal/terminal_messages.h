#pragma once

#include <string>
#include <string_view>

namespace marletcal {

// What the terminal layer says to the user in words: the start-up errors (one
// line each, for standard error) and the notice of a too small terminal, in
// each of the program's languages. {TYPE}, {COLUMNS} and {ROWS} stand for
// the values filled in.
struct TerminalMessages {
  std::string_view NotATerminal;
  std::string_view SettingsUnreadable;
  std::string_view TypeNotSet;
  std::string_view TypeUnknown;
  std::string_view TypeCannotPlaceCursor;
  std::string_view TooSmall;
};

// The messages of a language by its name ("German"); English for any other.
const TerminalMessages& MessagesIn(std::string_view language);

// The message with every {NAME} replaced by the value.
std::string Filled(std::string_view message, std::string_view name, std::string_view value);

// The too-small notice with the terminal's size.
std::string TooSmallText(const TerminalMessages& messages, int columns, int rows);

}  // namespace marletcal
