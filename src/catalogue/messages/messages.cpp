/*
 * Picks a message's text from the table of the chosen language, then fills its placeholders in one
 * left-to-right pass. An unknown language falls back to English.
 */
#include "catalogue/messages/messages.h"

#include "catalogue/messages/language_tables.h"

namespace marletcal {

std::string_view Text(Message message, Language language) {
  switch (language) {
    case Language::English: return EnglishText(message);
    case Language::French: return FrenchText(message);
    case Language::German: return GermanText(message);
    case Language::Italian: return ItalianText(message);
    case Language::Spanish: return SpanishText(message);
  }
  return EnglishText(message);
}

namespace {

template <typename Values>
std::string FilledFrom(std::string_view text, const Values& values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A placeholder is exactly three characters with one digit, so {10} is copied as plain text.
    // With two values, {3} gives index 2, fails the size test and is copied too.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
      out += values.begin()[text[i + 1] - '1'];
      // These two and the loop's ++i step past all three characters.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string Filled(std::string_view text, std::initializer_list<std::string_view> values) {
  return FilledFrom(text, values);
}

std::string Filled(std::string_view text, std::span<const std::string> values) { return FilledFrom(text, values); }

std::string Text(Message message, Language language, std::initializer_list<std::string_view> values) {
  return Filled(Text(message, language), values);
}

char DecimalSeparator(Language language) { return language == Language::English ? '.' : ','; }

}  // namespace marletcal
