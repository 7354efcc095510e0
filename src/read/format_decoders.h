#pragma once

#include <cstddef>

#include "read/image_decoding.h"
#include "read/image_input.h"

namespace marletcal {

// One decoder a format, each given the input at its first byte.
DecodeResult DecodePng(ImageInput& input, std::size_t maxPixels);

// The failure for a file that ends early or is corrupt, or whose read failed.
DecodeFailure CorruptImage(const ImageInput& input, const char* format, const std::string& what);
// The failure for an image whose size is refused.
DecodeFailure ImageTooLarge(const ImageInput& input, std::size_t width, std::size_t height);

}  // namespace marletcal
