/*
 * Chooses the decoder by the input's first bytes, not by the file's name, and words the failures.
 * DecodeImageFile opens the path and hands the input to DecodeImage, which peeks at the start and
 * passes a PNG on to DecodePng. Read errors are looked at before the content, so a failing disk is
 * reported as a System failure and not as a bad image.
 */
#include "read/image_decoding.h"

#include <algorithm>
#include <array>
#include <span>

#include "read/format_decoders.h"

namespace marletcal {
namespace {

// The size test comes first, so a file shorter than the magic is no match and std::equal stays
// within the bytes.
bool Starts(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

}  // namespace

// A failed read looks like a file that ends early to a decoder, so the input's own error takes
// precedence over `what`.
DecodeFailure CorruptImage(const ImageInput& input, const char* format, const std::string& what) {
  if (!input.ReadError().empty()) {
    return {.Kind = DecodeFailureKind::System, .Message = "cannot read " + input.Name() + ": " + input.ReadError()};
  }
  return {.Kind = DecodeFailureKind::Unreadable,
          .Message = input.Name() + ": the " + format + " image is cut off or corrupt (" + what + ")"};
}

DecodeFailure ImageTooLarge(const ImageInput& input, std::size_t width, std::size_t height) {
  return {.Kind = DecodeFailureKind::Unreadable,
          .Message = input.Name() + ": an image of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is larger than any scanned sheet"};
}

DecodeResult DecodeImage(ImageInput& input, std::size_t maxPixels) {
  const std::span<const std::uint8_t> start = input.Peek(8);
  if (!input.ReadError().empty()) {
    return DecodeFailure{.Kind = DecodeFailureKind::System,
                         .Message = "cannot read " + input.Name() + ": " + input.ReadError()};
  }
  if (Starts(start, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return DecodePng(input, maxPixels);
  if (start.empty()) return DecodeFailure{.Message = input.Name() + " is empty"};
  return DecodeFailure{.Message = input.Name() + " is not a PNG image"};
}

DecodeResult DecodeImageFile(const std::string& path, std::size_t maxPixels) {
  auto opened = ImageInput::Open(path);
  if (auto* error = std::get_if<std::string>(&opened)) {
    return DecodeFailure{.Kind = DecodeFailureKind::System, .Message = *error};
  }
  return DecodeImage(std::get<ImageInput>(opened), maxPixels);
}

}  // namespace marletcal
