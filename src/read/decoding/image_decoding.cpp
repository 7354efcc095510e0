/*
 * Tells an image's format from its first bytes and hands the input, those bytes still in it, to
 * that format's decoder. BeginRows() is where a decoder has the size checked and the sink begun
 * before it asks for rows. WholeImage is the sink that keeps every row; the overloads without a
 * sink argument decode into one and take the turned image only when the decoder reports no
 * failure.
 */
#include "read/decoding/image_decoding.h"

#include <algorithm>
#include <array>
#include <new>
#include <span>

#include "read/decoding/exif_orientation.h"
#include "read/decoding/format_decoders.h"

namespace marletcal {
namespace {

// The size is compared first, so that a file shorter than the signature is a plain mismatch and
// nothing past its end is read.
bool Starts(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}



// Two letters are a weak signature, so the separator after them must fit too: "P5\n" passes, "P5x"
// and "P7\n" do not.
bool IsPnm(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6') return false;
  const std::uint8_t after = bytes[2];
  return after == ' ' || after == '\t' || after == '\n' || after == '\r' || after == '#';
}

DecodeFailure CannotRead(const ImageInput& input) {
  return {.Kind = DecodeFailureKind::System, .What = {Message::CannotRead, {input.Name(), *input.ReadError()}}};
}

}  // namespace

// A failed read looks to a decoder like a file cut short, so the input's own error, when there is
// one, goes before the decoder's reason.
DecodeFailure CorruptImage(const ImageInput& input, const char* format, Saying what) {
  if (input.ReadError()) return CannotRead(input);
  return {.Kind = DecodeFailureKind::Unreadable,
          .What = {Message::ReadImageCorrupt, {input.Name(), AsIs(format), std::move(what)}}};
}

DecodeFailure ImageTooLarge(const ImageInput& input, std::size_t width, std::size_t height) {
  return {.Kind = DecodeFailureKind::Unreadable,
          .What = {Message::ReadImageTooLarge,
                   {input.Name(), AsIs(std::to_string(width)), AsIs(std::to_string(height))}}};
}

DecodeFailure OutOfMemory(const ImageInput& input) {
  return {.Kind = DecodeFailureKind::System, .What = {Message::ReadOutOfMemoryFor, {input.Name()}}};
}

DecodeOutcome BeginRows(const ImageInput& input, ImageSink& sink, std::size_t width, std::size_t height,
                        double dotsPerInch, int orientation, std::size_t maxPixels) {
  // Dividing keeps width * height from overflowing: with 300,000,000 pixels allowed, a width of
  // 20,000 takes heights up to 15,000. Zero width is ruled out before the division. The casts to
  // int below rely on maxPixels itself fitting an int.
  if (width == 0 || height == 0 || width > maxPixels || height > maxPixels / width) {
    return ImageTooLarge(input, width, height);
  }
  if (!sink.Begin({.Width = static_cast<int>(width),
                   .Height = static_cast<int>(height),
                   .DotsPerInch = dotsPerInch,
                   .Orientation = orientation})) {
    return OutOfMemory(input);
  }
  return std::nullopt;
}

bool WholeImage::Begin(const ImageLayout& layout) {
  image_ = {.Width = layout.Width, .Height = layout.Height, .DotsPerInch = layout.DotsPerInch, .Pixels = {}};
  orientation_ = layout.Orientation;
  try {
    image_.Pixels.reserve(static_cast<std::size_t>(layout.Width) * static_cast<std::size_t>(layout.Height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The size of Pixels is the row count: at width 4 the third call finds 8 bytes and hands out 8 to
// 11. Begin() must have reserved the room, which also keeps rows handed out earlier where they
// are.
std::span<std::uint8_t> WholeImage::NextRow() {
  const std::size_t at = image_.Pixels.size();
  const auto width = static_cast<std::size_t>(image_.Width);
  image_.Pixels.resize(at + width);  // within the room made
  return std::span(image_.Pixels).subspan(at, width);
}

// Stands in for NextRow() and is not mixed with it: Pixels has its full size after this, and a
// further row would lie beyond the image.
std::span<std::uint8_t> WholeImage::AllRows() {
  image_.Pixels.resize(static_cast<std::size_t>(image_.Width) * static_cast<std::size_t>(image_.Height), 255);
  return image_.Pixels;
}

// Moves the pixels out, so it is good for one call.
GreyImage WholeImage::Take() { return Oriented(std::move(image_), orientation_); }

DecodeOutcome DecodeImage(ImageInput& input, ImageSink& sink, std::size_t maxPixels) {
  // Eight bytes cover the longest signature, PNG's; a shorter file gives a shorter span.
  const std::span<const std::uint8_t> start = input.Peek(8);
  if (input.ReadError()) return CannotRead(input);
  if (Starts(start, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) return DecodePng(input, sink, maxPixels);
  if (Starts(start, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(input, sink, maxPixels);
  // Both byte orders, little-endian "II" and big-endian "MM", of classic TIFF (42) and BigTIFF
  // (43).
  if (Starts(start, {'I', 'I', 42, 0}) || Starts(start, {'M', 'M', 0, 42}) || Starts(start, {'I', 'I', 43, 0}) ||
      Starts(start, {'M', 'M', 0, 43})) {
    return DecodeTiff(input, sink, maxPixels);
  }
  if (IsPnm(start)) return DecodePnm(input, sink, maxPixels);
  if (start.empty()) return DecodeFailure{.What = {Message::ReadFileEmpty, {input.Name()}}};
  return DecodeFailure{.What = {Message::ReadNotAnImage, {input.Name()}}};
}

DecodeOutcome DecodeImageFile(const std::string& path, ImageSink& sink, std::size_t maxPixels) {
  auto opened = ImageInput::Open(path);
  if (auto* error = std::get_if<Saying>(&opened)) {
    return DecodeFailure{.Kind = DecodeFailureKind::System, .What = std::move(*error)};
  }
  return DecodeImage(std::get<ImageInput>(opened), sink, maxPixels);
}

namespace {

DecodeResult Whole(ImageInput& input, std::size_t maxPixels) {
  WholeImage sink;
  // On failure the rows decoded so far go with the local sink; no partial image is returned.
  if (auto failure = DecodeImage(input, sink, maxPixels)) return std::move(*failure);
  try {
    return sink.Take();
  } catch (const std::bad_alloc&) {
    return OutOfMemory(input);
  }
}

}  // namespace

DecodeResult DecodeImage(ImageInput& input, std::size_t maxPixels) { return Whole(input, maxPixels); }

DecodeResult DecodeImageFile(const std::string& path, std::size_t maxPixels) {
  auto opened = ImageInput::Open(path);
  if (auto* error = std::get_if<Saying>(&opened)) {
    return DecodeFailure{.Kind = DecodeFailureKind::System, .What = std::move(*error)};
  }
  return Whole(std::get<ImageInput>(opened), maxPixels);
}

}  // namespace marletcal
