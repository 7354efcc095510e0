#include "read/measuring/ink_threshold.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace marletcal {
namespace {

constexpr double DarkestShare = 0.995;
constexpr double ThresholdShare = 0.4;
constexpr int LeastThreshold = 48;

// Ink levels below this are told apart by no threshold: a darkest ink
// below it leaves LeastThreshold.
constexpr int UntoldLevel = 120;
static_assert(static_cast<int>((UntoldLevel - 1) * ThresholdShare) <= LeastThreshold);

// How many pixels hold each ink level, those below UntoldLevel all counted as
// 0: the darkest ink found from them is the same, or lies below UntoldLevel
// either way. Words of eight below it are passed over at once (most of a
// sheet is bare paper, its noise well below it): a byte at n or above sets
// its top bit in (w + (128 - n) in every byte) | w. Four tables, each pixel
// of a four in its own, so that a run of one level waits on no count just made.
std::array<std::size_t, 256> LevelCounts(const std::vector<std::uint8_t>& levels) {
  constexpr std::uint64_t Ones = 0x0101010101010101u;
  constexpr std::uint64_t Lift = Ones * static_cast<std::uint64_t>(128 - UntoldLevel);
  std::array<std::array<std::size_t, 256>, 4> tables{};
  std::size_t untold = 0;
  std::size_t i = 0;
  for (; i + 8 <= levels.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, &levels[i], sizeof word);
    if ((((word + Lift) | word) & (Ones * 0x80)) == 0) {
      untold += 8;
      continue;
    }
    for (std::size_t k = i; k < i + 8; k += 4) {
      ++tables[0][levels[k]];
      ++tables[1][levels[k + 1]];
      ++tables[2][levels[k + 2]];
      ++tables[3][levels[k + 3]];
    }
  }
  for (; i < levels.size(); ++i) ++tables[0][levels[i]];
  std::array<std::size_t, 256> histogram{};
  for (std::size_t v = 0; v < histogram.size(); ++v)
    histogram[v] = tables[0][v] + tables[1][v] + tables[2][v] + tables[3][v];
  histogram[0] += untold;
  return histogram;
}

}  // namespace

std::uint8_t InkThreshold(const InkImage& ink) {
  const std::array<std::size_t, 256> histogram = LevelCounts(ink.Ink);
  const auto wanted = static_cast<std::size_t>(static_cast<double>(ink.Ink.size()) * DarkestShare);
  std::size_t seen = 0;
  int darkest = 255;
  for (int v = 0; v < 256; ++v) {
    seen += histogram[static_cast<std::size_t>(v)];
    if (seen > wanted) {
      darkest = v;
      break;
    }
  }
  return static_cast<std::uint8_t>(std::max(LeastThreshold, static_cast<int>(darkest * ThresholdShare)));
}

}  // namespace marletcal
