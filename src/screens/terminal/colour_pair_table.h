#pragma once

#include <vector>

namespace marletcal {

// Hands out terminal colour pairs for foreground/background combinations as
// they are first drawn. Pair 0 is the terminal's fixed default and is never
// used; some terminals have only 64 pairs, so pairs are not reserved ahead.
class ColourPairTable {
 public:
  explicit ColourPairTable(int pairsAvailable);

  struct Slot {
    int Pair = 0;
    bool Fresh = false;  // the caller has to define this pair now
  };
  // When every pair is taken, a combination not seen before gets the pair of
  // one with the same background, so that areas keep their colour.
  Slot PairFor(int foreground, int background);

 private:
  struct Entry {
    int Foreground;
    int Background;
  };
  int pairsAvailable_;
  std::vector<Entry> entries_;  // entries_[i] is pair i + 1
};

}  // namespace marletcal
