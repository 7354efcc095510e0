#pragma once

#include <string>
#include <string_view>

namespace marletcal {

// Text from outside (an environment variable, say) made safe to print on a
// terminal: control characters, bytes above 126 and the backslash are written
// as C escapes (\n, \x1b, \\), so nothing in it can act on the terminal.
std::string EscapedText(std::string_view text);

}  // namespace marletcal
