#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marletcal {

inline constexpr std::uint16_t FirstRecord = 48;
inline constexpr std::uint16_t LastRecord = 938;
inline constexpr std::size_t RecordCount = LastRecord - FirstRecord + 1;

// The stored line of the record at that index (0 is record 48), in code page
// 437 bytes.
std::string_view RecordLine(std::size_t index);

}  // namespace marletcal
