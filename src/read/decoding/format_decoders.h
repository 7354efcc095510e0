#pragma once

#include <cstddef>
#include <optional>

#include "read/decoding/image_decoding.h"
#include "read/decoding/image_input.h"

namespace marletcal {

// One decoder a format, each given the input at its first byte.
DecodeResult DecodePng(ImageInput& input, std::size_t maxPixels);
DecodeResult DecodeJpeg(ImageInput& input, std::size_t maxPixels);
DecodeResult DecodeTiff(ImageInput& input, std::size_t maxPixels);
DecodeResult DecodePnm(ImageInput& input, std::size_t maxPixels);

// The failure for a file that ends early or is corrupt, or whose read failed.
DecodeFailure CorruptImage(const ImageInput& input, const char* format, Saying what);
// The failure for an image whose size is refused.
DecodeFailure ImageTooLarge(const ImageInput& input, std::size_t width, std::size_t height);
DecodeFailure OutOfMemory(const ImageInput& input);

// The grey image of that size with room for all its rows, none of them made
// yet: the sequential decoders append row by row, so that a header that
// claims more than the file holds costs no memory. Empty when the size is
// refused (`failure` says why).
std::optional<GreyImage> StartImage(const ImageInput& input, std::size_t width, std::size_t height,
                                    std::size_t maxPixels, DecodeFailure& failure);

}  // namespace marletcal
