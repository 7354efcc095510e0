#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marletcal {

// What the build tells of the destination forms outside the program, from
// their table: the configure step's refusal of a value no form takes (lines
// of at most RefusalWidth characters, each after the first indented, so that
// CMake prints them as they are), and the manual page's parts.
inline constexpr std::size_t RefusalWidth = 76;
std::string DestinationRefusal(std::string_view value);

// roff: the list of forms, the FILES section of a build for `value` (empty
// when it reads none), and `value` as roff text.
std::string ManPageDestinationForms();
std::string ManPageFiles(std::string_view value);
std::string RoffText(std::string_view text);

}  // namespace marletcal
