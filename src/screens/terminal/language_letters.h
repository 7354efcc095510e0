#pragma once

#include <string_view>

#include "catalogue/messages/language.h"

namespace marletcal {

// The letters of a language among U+00C0..U+00FF, capitals and small: the
// accented letters its users type. Empty for English.
std::u32string_view LanguageLetters(Language language);

}  // namespace marletcal
