#pragma once

#include <string>

#include "catalogue/messages/language.h"

namespace marletcal {

// The notice of a too small terminal with the terminal's size, in that
// language (the words are the program's messages').
std::string TooSmallText(Language language, int columns, int rows);

}  // namespace marletcal
