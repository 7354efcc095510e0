#pragma once

#include <string>
#include <string_view>

namespace marletcal {

// Whether the locale of the program (as set from the environment) writes UTF-8.
bool LocaleIsUtf8();

// UTF-8 text in letters the environment's locale has: as it is in a UTF-8
// locale, else spelt in plain ASCII (German umlauts as ae, oe, ue where german).
std::string InLocaleLetters(std::string_view utf8, bool german);

}  // namespace marletcal
