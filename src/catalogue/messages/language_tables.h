#pragma once

#include <string_view>

#include "catalogue/messages/message.h"

namespace marletcal {

// The messages in one language each, in UTF-8; "?" for a value that is no
// message. Text (messages.h) chooses among them.
std::string_view EnglishText(Message message);
std::string_view FrenchText(Message message);
std::string_view GermanText(Message message);
std::string_view ItalianText(Message message);
std::string_view SpanishText(Message message);

}  // namespace marletcal
