// Any byte string as an image file: the decoders either give a grey image
// whose pixels match its size, or refuse it with a reason; never a crash, a
// leak out of libpng's or libjpeg's errors, or an allocation past the limit.
// The same bytes decode the same way twice.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <variant>

#include "fuzz_failure.h"
#include "read/decoding/image_decoding.h"

namespace marletcal::fuzz {
namespace {

// Small, so that a header that claims a large image costs little.
constexpr std::size_t MaxPixels = 1 << 20;

DecodeResult Decode(const std::uint8_t* data, std::size_t size) {
  // fmemopen does not take an empty buffer: an empty file is /dev/null.
  std::FILE* file = size == 0 ? std::fopen("/dev/null", "rb")
                              : ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  Require(file != nullptr, "the bytes cannot be opened as a stream");
  ImageInput input(file, true, AsIs("input"));
  return DecodeImage(input, MaxPixels);
}

}  // namespace
}  // namespace marletcal::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace marletcal;
  using namespace marletcal::fuzz;
  const DecodeResult first = Decode(data, size);
  if (const auto* image = std::get_if<GreyImage>(&first)) {
    Require(image->Width > 0 && image->Height > 0, "an image without pixels");
    Require(static_cast<std::size_t>(image->Width) * static_cast<std::size_t>(image->Height) <= MaxPixels,
            "an image beyond the limit");
    Require(image->Pixels.size() == static_cast<std::size_t>(image->Width) * static_cast<std::size_t>(image->Height),
            "pixels that do not match the size");
    Require(std::isfinite(image->DotsPerInch) && image->DotsPerInch >= 0, "a resolution that is no resolution");
  } else {
    Require(std::get<DecodeFailure>(first).What.Said.has_value(), "a refusal without a reason");
  }
  const DecodeResult second = Decode(data, size);
  Require(first.index() == second.index(), "decoded once and refused once");
  if (const auto* image = std::get_if<GreyImage>(&first)) {
    Require(image->Pixels == std::get<GreyImage>(second).Pixels, "decoded to other pixels the second time");
  }
  return 0;
}
