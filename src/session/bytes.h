#pragma once

#include <string>

namespace marletcal {

// A counted byte string: keeps 0 bytes and bytes above 127, never converted.
using Bytes = std::string;

}  // namespace marletcal
