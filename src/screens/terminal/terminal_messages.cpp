/*
 * Writes the terminal's columns and rows as decimal text into the catalogue's too-small message.
 */
#include "screens/terminal/terminal_messages.h"

#include "catalogue/messages/messages.h"

namespace marletcal {

std::string TooSmallText(Language language, int columns, int rows) {
  return Text(Message::TooSmall, language, {std::to_string(columns), std::to_string(rows)});
}

}  // namespace marletcal
