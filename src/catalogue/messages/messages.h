#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/messages/language.h"
#include "catalogue/messages/message.h"

namespace marletcal {

// The message in that language, in UTF-8, with its placeholders.
std::string_view Text(Message message, Language language);

// The text with each {1}, {2}... replaced by the first, second... value; a
// placeholder without a value stays as it is, and a value is not searched
// for placeholders again.
std::string Filled(std::string_view text, std::initializer_list<std::string_view> values);
// The same, the values made at run time.
std::string Filled(std::string_view text, std::span<const std::string> values);

// The message in that language, filled in.
std::string Text(Message message, Language language, std::initializer_list<std::string_view> values);

// The mark between a number's whole part and its fraction: "." in English,
// "," in the others.
char DecimalSeparator(Language language);

}  // namespace marletcal
