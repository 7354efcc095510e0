#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "read/decoding/grey_image.h"
#include "read/decoding/saying.h"
#include "read/measuring/sheet_reading.h"

namespace marletcal {

enum class AnnotationInk : std::uint8_t { None, Row, ChosenRow, Label };

// What the reader found, drawn over the sheet: each row's outline, its
// measured offset in a strip of paper added at the sheet's right, and the
// row whose value is to be typed in another colour with an arrow; a value
// between two rows is marked between them, with the value. One mark
// a pixel of the sheet and the strip; the sheet itself is left as it is.
struct SheetAnnotation {
  int Width = 0;
  int Height = 0;
  std::vector<AnnotationInk> Marks;
};

SheetAnnotation Annotate(const GreyImage& sheet, const SheetReading& reading);

// The sheet in grey with the marks in colour, as a PNG at `path` (a new
// file that replaces the old one only once written whole). The error, if any.
std::optional<Saying> WriteAnnotatedPng(const GreyImage& sheet, const SheetAnnotation& annotation,
                                        const std::string& path);

}  // namespace marletcal
