/*
 * Maps a Language to its English name through a switch; a value cast from outside the enumerators
 * gets "?".
 */
#include "catalogue/messages/language.h"

namespace marletcal {

std::string_view LanguageName(Language language) {
  switch (language) {
    case Language::English: return "English";
    case Language::French: return "French";
    case Language::German: return "German";
    case Language::Italian: return "Italian";
    case Language::Spanish: return "Spanish";
  }
  return "?";
}

}  // namespace marletcal
