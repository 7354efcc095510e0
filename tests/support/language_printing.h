#pragma once

#include <ostream>

#include "catalogue/messages/language.h"

namespace marletcal {

// A language by its name in test messages and traces.
inline std::ostream& operator<<(std::ostream& out, Language language) { return out << LanguageName(language); }

}  // namespace marletcal
