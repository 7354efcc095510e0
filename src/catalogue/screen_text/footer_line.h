#pragma once

#include <string>
#include <string_view>

namespace marletcal {

// The version word, the version number and the language letter, with
// nothing between them: "Version 1.02G".
std::string ComposeVersionText(std::string_view versionWord, std::string_view versionNumber,
                               std::string_view languageLetter);

// The keyboard hint and the version text, blanks between them so that the
// line printed from column 3 ends in column 79 (77 characters). A hint too
// long for that leaves no blank; nothing is cut.
std::string ComposeFooterLine(std::string_view hint, std::string_view versionText);

}  // namespace marletcal
