#include "screens/terminal/language_letters.h"

namespace marletcal {

std::u32string_view LanguageLetters(std::string_view language) {
  if (language == "German") return U"ÄÖÜäöüß";
  if (language == "French") return U"ÀÂÆÇÈÉÊËÎÏÔÙÛÜàâæçèéêëîïôùûüÿ";
  if (language == "Spanish") return U"ÁÉÍÑÓÚÜáéíñóúü";
  if (language == "Italian") return U"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú";
  return {};
}

}  // namespace marletcal
