#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marletcal {

// The whole file, or standard input for "-"; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadInputFile(const std::string& path);

}  // namespace marletcal
