#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "read/decoding/grey_image.h"
#include "read/decoding/image_input.h"
#include "read/decoding/image_sink.h"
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

// The whole image, the rows kept as they come (within room made for all of
// them, so that a header that claims more than the file holds costs no
// memory) and turned as its Exif orientation says once they are there.
class WholeImage final : public ImageSink {
 public:
  bool Begin(const ImageLayout& layout) override;
  std::span<std::uint8_t> NextRow() override;
  std::span<std::uint8_t> AllRows() override;
  // After the last row; throws std::bad_alloc when a turn finds no memory.
  GreyImage Take();

 private:
  GreyImage image_;
  int orientation_ = 1;
};

// A PNG, JPEG, TIFF or PNM image as grey rows into the sink, the format told
// by its first bytes. Colour, 16-bit and alpha are turned into grey row by
// row. A failure when there is no image or not all of it.
std::optional<DecodeFailure> DecodeImage(ImageInput& input, ImageSink& sink, std::size_t maxPixels = DefaultMaxPixels);
// The file at `path`, or standard input for "-".
std::optional<DecodeFailure> DecodeImageFile(const std::string& path, ImageSink& sink,
                                             std::size_t maxPixels = DefaultMaxPixels);

// The same, the whole image as it is meant to be seen.
DecodeResult DecodeImage(ImageInput& input, std::size_t maxPixels = DefaultMaxPixels);
DecodeResult DecodeImageFile(const std::string& path, std::size_t maxPixels = DefaultMaxPixels);

}  // namespace marletcal
