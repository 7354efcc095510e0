#pragma once

#include <string_view>

namespace marletcal {

// The letters of a language ("German") among U+00C0..U+00FF, capitals and
// small: the accented letters its users type. Empty for English and for a
// language this program does not speak.
std::u32string_view LanguageLetters(std::string_view language);

}  // namespace marletcal
