#pragma once

#include <string>

#include "vprinter/connection_sink.h"
#include "vprinter/vprinter_error.h"

namespace marletcal {

// The file, or standard input for "-", as one connection fed block by
// block; the error that stopped the reading, if any.
VprinterError ReadInputFile(const std::string& path, ConnectionSink& sink);

}  // namespace marletcal
