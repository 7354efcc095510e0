#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace marletcal {

// The bytes around `offset` in hex, the byte at the offset in brackets, up to
// `reach` bytes on either side: "1B 7C 00 [07] 00 00 FF". When the bytes end
// within reach, "[end]" follows.
std::string BytesAround(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t reach = 8);

}  // namespace marletcal
