/*
 * Chooses between UTF-8 and ASCII spelling by the character set the C library names.
 */
#include "screens/terminal/locale_letters.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>

#include "screens/terminal/screen_spelling.h"

namespace marletcal {

bool LocaleIsUtf8() {
  std::string codeset = nl_langinfo(CODESET);
  for (char& c : codeset) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return codeset == "UTF-8" || codeset == "UTF8";
}

std::string InLocaleLetters(std::string_view utf8, bool german) {
  // A program starts in the "C" locale, so this must come before LocaleIsUtf8() asks.
  std::setlocale(LC_ALL, "");
  return LocaleIsUtf8() ? std::string(utf8) : PlainText(utf8, AsciiGlyphs(), german);
}

}  // namespace marletcal
