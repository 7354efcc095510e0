#pragma once

#include <string>

#include "vprinter/connection_sink.h"

namespace marletcal {

// The file, or standard input for "-", as one connection fed block by
// block; the error that stopped the reading, or empty.
std::string ReadInputFile(const std::string& path, ConnectionSink& sink);

}  // namespace marletcal
