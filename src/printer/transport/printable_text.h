#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marletcal {

// Text from a scheduler or a printer (a status message, a state message, its
// reasons) as it may reach a terminal: every control character and every
// byte that is not part of valid UTF-8 as \xNN, so that none of it can move
// the cursor, set a title or change colours; cut after maxCharacters
// characters, with "..." after the cut.
inline constexpr std::size_t PrintableTextLimit = 200;
std::string PrintableText(std::string_view text, std::size_t maxCharacters = PrintableTextLimit);

}  // namespace marletcal
