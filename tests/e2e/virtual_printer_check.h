#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace marletcal::e2e {

// The virtual printer's entries, in the order it received them.
using PrinterEntries = std::vector<std::string>;

PrinterEntries Join(std::initializer_list<PrinterEntries> parts);
// The offset of every row of a pattern, top to bottom, as the byte tables
// give them: "bidirectional offset 20" ... "-20", "black/colour offset 8" ... "-8".
PrinterEntries CalibrationPatternOffsets();
PrinterEntries AlignmentPatternOffsets();

// Runs the virtual printer in its checking mode (no pictures) on a whole
// printed stream, as one connection. The stream is accepted when the printer
// exits with 0, reports no problem, and lists exactly the expected entries in
// order: "run start, mono set", "bidirectional offset -3", "black/colour
// offset 4", "sheet 1, 80 columns", "run end, colour set"; a sheet left in the
// printer reads "sheet 2, 80 columns, never ejected (no form feed)". Its
// totals must agree: one connection, as many sheets as listed, no problem.
testing::AssertionResult AcceptedByVirtualPrinter(const std::string& stream,
                                                  const PrinterEntries& expectedEntries);

}  // namespace marletcal::e2e
