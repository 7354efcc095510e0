#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "read/decoding/grey_image.h"
#include "read/decoding/image_input.h"
#include "read/decoding/saying.h"

namespace marletcal {

enum class DecodeFailureKind {
  System,      // the file could not be opened or read
  Unreadable,  // not an image of a known format, or a corrupt or cut-off one
};

struct DecodeFailure {
  DecodeFailureKind Kind = DecodeFailureKind::Unreadable;
  Saying What;  // names the file and what is wrong with it
};

using DecodeResult = std::variant<GreyImage, DecodeFailure>;

// Larger than a sheet of A3 at 1200 dpi; a header asking for more is refused
// before anything is allocated.
inline constexpr std::size_t DefaultMaxPixels = 300'000'000;

// A PNG, JPEG, TIFF or PNM image as grey, the format told by its first
// bytes. Colour, 16-bit and alpha are turned into grey row by row.
DecodeResult DecodeImage(ImageInput& input, std::size_t maxPixels = DefaultMaxPixels);
// The file at `path`, or standard input for "-".
DecodeResult DecodeImageFile(const std::string& path, std::size_t maxPixels = DefaultMaxPixels);

}  // namespace marletcal
