#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/messages/language.h"
#include "catalogue/messages/message.h"

namespace marletcal {

// What the reader has to say, kept as the catalogue's message and what
// fills its blanks until the language is known. A value is a message of its
// own (a decoder's reason, standard input as a file's name) or, without
// Said, text that stands as it is: a number, a path, a library's own words.
struct Saying {
  Saying() = default;
  Saying(Message said, std::vector<Saying> values = {}) : Said(said), Values(std::move(values)) {}

  std::optional<Message> Said;
  std::vector<Saying> Values;
  std::string Plain;  // only without Said

  bool operator==(const Saying&) const = default;
};

// Text that is no message of the catalogue's.
inline Saying AsIs(std::string text) {
  Saying plain;
  plain.Plain = std::move(text);
  return plain;
}

// The message in that language, its values worded in it too.
std::string Word(const Saying& saying, Language language);

}  // namespace marletcal
