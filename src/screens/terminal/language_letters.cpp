/*
 * Maps a language to the accented letters that the key decoder keeps as text, not Alt keys.
 */
#include "screens/terminal/language_letters.h"

namespace marletcal {

std::u32string_view LanguageLetters(Language language) {
  switch (language) {
    case Language::German: return U"ÄÖÜäöüß";
    // Œ, œ and Ÿ lie above U+00FF, outside the Alt range.
    case Language::French: return U"ÀÂÆÇÈÉÊËÎÏÔÙÛÜàâæçèéêëîïôùûüÿ";
    case Language::Spanish: return U"ÁÉÍÑÓÚÜáéíñóúü";
    case Language::Italian: return U"ÀÈÉÌÍÎÒÓÙÚàèéìíîòóùú";
    case Language::English: return {};
  }
  return {};
}

}  // namespace marletcal
