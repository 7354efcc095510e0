/*
 * Pairs are numbered in order of first use, found by linear search; entries are never removed, so
 * a number keeps its colours.
 */
#include "screens/terminal/colour_pair_table.h"

namespace marletcal {

ColourPairTable::ColourPairTable(int pairsAvailable) : pairsAvailable_(pairsAvailable) {}

ColourPairTable::Slot ColourPairTable::PairFor(int foreground, int background) {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Foreground == foreground && entries_[i].Background == background)
      return Slot{.Pair = static_cast<int>(i) + 1, .Fresh = false};
  // Pair 0 counts among those available: with 64, the 63rd entry gets pair 63 and is the last.
  if (static_cast<int>(entries_.size()) + 1 < pairsAvailable_) {
    entries_.push_back(Entry{foreground, background});
    return Slot{.Pair = static_cast<int>(entries_.size()), .Fresh = true};
  }
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].Background == background) return Slot{.Pair = static_cast<int>(i) + 1, .Fresh = false};
  return Slot{.Pair = entries_.empty() ? 0 : 1, .Fresh = false};
}

}  // namespace marletcal
