#pragma once

#include <array>
#include <string_view>

namespace marletcal {

// The five languages of the program, each a build of its own.
enum class Language { English, French, German, Italian, Spanish };

inline constexpr std::array<Language, 5> Languages{Language::English, Language::French, Language::German,
                                                  Language::Italian, Language::Spanish};

// Its name as the build names it: "English", "French", "German", "Italian",
// "Spanish".
std::string_view LanguageName(Language language);

}  // namespace marletcal
