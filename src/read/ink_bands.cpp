/*
 * Finds the horizontal bands of a page that hold ink. InkThreshold derives from the image's
 * histogram the value from which a pixel counts as ink; FindInkBands takes such a threshold,
 * counts the inked pixels of each row and joins neighbouring inked rows.
 */
#include "read/ink_bands.h"

#include <algorithm>
#include <array>

namespace marletcal {
namespace {

constexpr double DarkestShare = 0.995;
constexpr double ThresholdShare = 0.4;
constexpr int LeastThreshold = 48;
// A row counts as inked when this share of the busiest row's ink pixels is
// in it; noise leaves a scatter far below.
constexpr double InkedRowShare = 0.03;

}  // namespace

std::uint8_t InkThreshold(const InkImage& ink) {
  std::array<std::size_t, 256> histogram{};
  for (std::uint8_t v : ink.Ink) ++histogram[v];
  // The top half percent is passed over, so a few extreme pixels don't set the scale.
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
  // A darkest value of 200 gives 80; 100 would give 40 and is raised to 48.
  return static_cast<std::uint8_t>(std::max(LeastThreshold, static_cast<int>(darkest * ThresholdShare)));
}

std::vector<InkBand> FindInkBands(const InkImage& ink, std::uint8_t threshold) {
  std::vector<int> counts(static_cast<std::size_t>(ink.Height), 0);
  for (int y = 0; y < ink.Height; ++y) {
    int n = 0;
    for (int x = 0; x < ink.Width; ++x) n += ink.At(x, y) >= threshold ? 1 : 0;
    counts[static_cast<std::size_t>(y)] = n;
  }
  const int busiest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
  // With 510 ink pixels in the busiest row, 15 are enough. The floor of 2 keeps a blank image from
  // counting as inked.
  const int least = std::max(2, static_cast<int>(busiest * InkedRowShare));
  std::vector<InkBand> bands;
  int start = -1;
  // One step past the last row closes a band that touches the bottom edge; the end is exclusive.
  for (int y = 0; y <= ink.Height; ++y) {
    const bool inked = y < ink.Height && counts[static_cast<std::size_t>(y)] >= least;
    if (inked && start < 0) start = y;
    if (!inked && start >= 0) {
      bands.push_back({start, y});
      start = -1;
    }
  }
  return bands;
}

}  // namespace marletcal
