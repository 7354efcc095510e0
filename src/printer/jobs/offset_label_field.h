#pragma once

#include <cstdint>
#include <string_view>

#include "session/bytes.h"

namespace marletcal {

// The offset label with its "###" field replaced by the value, right-aligned in
// three characters and padded with blanks on the left ("-20", " -5", "  0").
// Every other byte of the label is copied as it is; a label without a field is
// returned unchanged.
Bytes FillOffsetLabel(std::string_view offsetLabel, std::int16_t value);

}  // namespace marletcal
