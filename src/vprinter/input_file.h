#pragma once

#include <string>

#include "vprinter/vprinter_error.h"

#include "vprinter/connection_sink.h"

namespace marletcal {

// The file, or standard input for "-", as one connection fed block by
// block; the error that stopped the reading, if any.
VprinterError ReadInputFile(const std::string& path, ConnectionSink& sink);

}  // namespace marletcal
