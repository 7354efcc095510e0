/*
 * Formats a short hex window around one byte offset, for showing where in a stream something
 * happened.
 */
#include "vprinter/byte_context.h"

#include <algorithm>
#include <array>

namespace marletcal {
namespace {

void AppendHex(std::string& out, std::uint8_t byte) {
  constexpr std::array<char, 16> Digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  out.push_back(Digits[byte >> 4]);
  out.push_back(Digits[byte & 0x0Fu]);
}

}  // namespace

std::string BytesAround(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t reach) {
  // Comparing before subtracting keeps the unsigned value from wrapping: offset 3 with reach 8
  // starts at 0.
  const std::size_t first = offset > reach ? offset - reach : 0;
  // One past the last byte shown. An offset equal to the size brackets nothing, and the text ends
  // in "[end]".
  const std::size_t last = std::min(bytes.size(), offset + reach + 1);
  std::string out;
  for (std::size_t i = first; i < last; ++i) {
    if (!out.empty()) out.push_back(' ');
    if (i == offset) out.push_back('[');
    AppendHex(out, bytes[i]);
    if (i == offset) out.push_back(']');
  }
  // The window reaches the end of the bytes: say so, a cut-off shows.
  if (last == bytes.size()) out += out.empty() ? "[end]" : " [end]";
  return out;
}

}  // namespace marletcal
