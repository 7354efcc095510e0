#pragma once

#include <cstddef>
#include <optional>

#include "read/decoding/image_decoding.h"
#include "read/decoding/image_input.h"
#include "read/decoding/image_sink.h"

namespace marletcal {

// One decoder a format, each given the input at its first byte, its rows
// into the sink; a failure when the image is not all there.
using DecodeOutcome = std::optional<DecodeFailure>;
DecodeOutcome DecodePng(ImageInput& input, ImageSink& sink, std::size_t maxPixels);
DecodeOutcome DecodeJpeg(ImageInput& input, ImageSink& sink, std::size_t maxPixels);
DecodeOutcome DecodeTiff(ImageInput& input, ImageSink& sink, std::size_t maxPixels);
DecodeOutcome DecodePnm(ImageInput& input, ImageSink& sink, std::size_t maxPixels);

// The failure for a file that ends early or is corrupt, or whose read failed.
DecodeFailure CorruptImage(const ImageInput& input, const char* format, Saying what);
// The failure for an image whose size is refused.
DecodeFailure ImageTooLarge(const ImageInput& input, std::size_t width, std::size_t height);
DecodeFailure OutOfMemory(const ImageInput& input);

// The sink begun with the image's size once the size is accepted; the
// failure when it is refused or the sink has no memory for it.
DecodeOutcome BeginRows(const ImageInput& input, ImageSink& sink, std::size_t width, std::size_t height,
                        double dotsPerInch, int orientation, std::size_t maxPixels);

}  // namespace marletcal
