#pragma once

namespace marletcal {

// What the print jobs fix about a printed sheet, in columns (the job sets 10
// characters an inch): a line is 1/6 inch tall and an offset step is 1/90
// inch. The reader takes its scale from the bars: their spacing in pixels
// gives the pixels of a column (label_spacing.h), and so of a step.
inline constexpr double ColumnsPerLine = 10.0 / 6.0;
inline constexpr double StepsPerColumn = 9.0;

}  // namespace marletcal
