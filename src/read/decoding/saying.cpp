/*
 * Turns a Saying into text, depth first: each nested value is worded in the same language before
 * its message's blanks are filled.
 */
#include "read/decoding/saying.h"

#include <string_view>

#include "catalogue/messages/messages.h"

namespace marletcal {

std::string Word(const Saying& saying, Language language) {
  if (!saying.Said) return saying.Plain;
  std::vector<std::string> values;
  values.reserve(saying.Values.size());
  for (const Saying& value : saying.Values) values.push_back(Word(value, language));
  return Filled(Text(*saying.Said, language), values);
}

}  // namespace marletcal
