/*
 * Builds the version text and pads the footer line to a fixed width.
 */
#include "catalogue/screen_text/footer_line.h"

#include <cstddef>

namespace marletcal {
namespace {

constexpr std::size_t FooterLength = 80 - 3;

}  // namespace

std::string ComposeVersionText(std::string_view versionWord, std::string_view versionNumber,
                               std::string_view languageLetter) {
  std::string text{versionWord};
  text += versionNumber;
  text += languageLetter;
  return text;
}

std::string ComposeFooterLine(std::string_view hint, std::string_view versionText) {
  const std::size_t used = hint.size() + versionText.size();
  // The comparison keeps the unsigned subtraction from wrapping when the texts are too long. A
  // hint of 60 and a version text of 13 characters give 77 - 73 = 4 blanks.
  const std::size_t blanks = used < FooterLength ? FooterLength - used : 0;
  std::string line{hint};
  line.append(blanks, ' ');
  line += versionText;
  return line;
}

}  // namespace marletcal
