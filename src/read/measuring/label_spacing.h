#pragma once

#include <vector>

namespace marletcal {

// The spacings, in columns, at which the offset labels of the catalogue set
// their bars apart (the most common gap of each label, narrow and wide, in
// every language), each once, smallest first.
const std::vector<int>& LabelBarSpacings();

}  // namespace marletcal
