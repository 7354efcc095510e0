/*
 * Takes the commonest distance between bars from each language's two labels and keeps the distinct
 * distances, sorted, for every later call.
 */
#include "read/measuring/label_spacing.h"

#include <algorithm>
#include <map>
#include <string>

#include "catalogue/blocks.h"
#include "catalogue/catalogue_reader.h"

namespace marletcal {
namespace {

constexpr char Bar = '\xB3';  // code page 437

int CommonGap(const std::string& label) {
  std::map<int, int> gaps;
  int last = -1;
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (label[i] != Bar) continue;
    // A code page 437 character is one byte, so a difference of indices is a gap in columns.
    if (last >= 0) ++gaps[static_cast<int>(i) - last];
    last = static_cast<int>(i);
  }
  int best = 0;
  int seen = 0;
  // Gaps come in ascending order, so a tie keeps the smaller: bars at 0, 9 and 19 give 9. Fewer
  // than two bars leave 0, which Collect drops.
  for (const auto& [gap, count] : gaps)
    if (count > seen) {
      best = gap;
      seen = count;
    }
  return best;
}

std::vector<int> Collect() {
  std::vector<int> spacings;
  CatalogueReader reader;
  for (Language language : Languages) {
    // The model table's block starts with the narrow and the wide label.
    SeekBlock(reader, language, BlockKind::ModelTable);
    for (int label = 0; label < 2; ++label) {
      const int gap = CommonGap(reader.ReadText());
      if (gap > 0) spacings.push_back(gap);
    }
  }
  std::sort(spacings.begin(), spacings.end());
  spacings.erase(std::unique(spacings.begin(), spacings.end()), spacings.end());
  return spacings;
}

}  // namespace

const std::vector<int>& LabelBarSpacings() {
  // The catalogue is read on the first call only.
  static const std::vector<int> spacings = Collect();
  return spacings;
}

}  // namespace marletcal
