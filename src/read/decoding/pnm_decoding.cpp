#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

#include "read/decoding/format_decoders.h"
#include "read/decoding/grey_pixels.h"

namespace marletcal {
namespace {

// The netpbm forms: P1 and P4 bitmaps (1 is black), P2 and P5 grey, P3 and
// P6 RGB; the odd ones plain text, the others binary, with samples of one
// byte, or two (big-endian) when the maximum is above 255.
class PnmReader {
 public:
  explicit PnmReader(ImageInput& input) : input_(input) {}

  // -1 at the end of the file.
  int Next() {
    if (at_ == size_) {
      size_ = input_.Read(buffer_.data(), buffer_.size());
      at_ = 0;
      if (size_ == 0) return -1;
    }
    return buffer_[at_++];
  }

  // A decimal number of the header or of a plain image, after white space
  // and comments; false at the end, on anything else, or above `limit`.
  bool Number(std::uint32_t limit, std::uint32_t& value) {
    int c = Next();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '#') {
      if (c == '#') {
        while (c != '\n' && c != '\r' && c != -1) c = Next();
      }
      c = Next();
    }
    if (c < '0' || c > '9') return false;
    std::uint64_t v = 0;
    while (c >= '0' && c <= '9') {
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
      if (v > limit) return false;
      c = Next();
    }
    // The one character after the number ends it; after the maximum of a
    // binary image it is the single white space before the samples.
    if (c != -1 && c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f' && c != '#') return false;
    if (c == '#') {
      while (c != '\n' && c != '\r' && c != -1) c = Next();
    }
    value = static_cast<std::uint32_t>(v);
    return true;
  }

  // A plain bitmap's digit: its 0 and 1 need no space between them.
  int Bit() {
    int c = Next();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '#') {
      if (c == '#') {
        while (c != '\n' && c != '\r' && c != -1) c = Next();
      }
      c = Next();
    }
    return c == '0' ? 0 : c == '1' ? 1 : -1;
  }

  bool Bytes(std::uint8_t* out, std::size_t count) {
    while (count > 0) {
      if (at_ == size_) {
        size_ = input_.Read(buffer_.data(), buffer_.size());
        at_ = 0;
        if (size_ == 0) return false;
      }
      const std::size_t n = std::min(count, size_ - at_);
      std::memcpy(out, buffer_.data() + at_, n);
      at_ += n;
      out += n;
      count -= n;
    }
    return true;
  }

 private:
  ImageInput& input_;
  std::array<std::uint8_t, 1 << 16> buffer_{};
  std::size_t at_ = 0;
  std::size_t size_ = 0;
};

}  // namespace

DecodeOutcome DecodePnm(ImageInput& input, ImageSink& sink, std::size_t maxPixels) {
  auto reader = std::make_unique<PnmReader>(input);
  reader->Next();
  const int kind = reader->Next() - '0';
  const bool bitmap = kind == 1 || kind == 4;
  const bool plain = kind <= 3;
  const std::size_t channels = kind == 3 || kind == 6 ? 3 : 1;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t maxValue = 1;
  if (!reader->Number(1u << 30, width) || !reader->Number(1u << 30, height) ||
      (!bitmap && (!reader->Number(65535, maxValue) || maxValue == 0))) {
    return CorruptImage(input, "PNM", Saying{Message::ReadHeaderIncomplete});
  }
  if (auto failure = BeginRows(input, sink, width, height, 0, 1, maxPixels)) return failure;
  const std::size_t sampleBytes = maxValue > 255 ? 2 : 1;
  const std::size_t rowBytes = bitmap ? (std::size_t{width} + 7) / 8 : std::size_t{width} * channels * sampleBytes;
  std::vector<std::uint8_t> row(plain ? 0 : rowBytes);
  for (std::uint32_t y = 0; y < height; ++y) {
    if (!plain && !reader->Bytes(row.data(), rowBytes)) return CorruptImage(input, "PNM", Saying{Message::ReadFileEndsEarly});
    const std::span<std::uint8_t> pixels = sink.NextRow();
    for (std::uint32_t x = 0; x < width; ++x) {
      std::uint32_t samples[3] = {};
      if (bitmap) {
        const int bit = plain ? reader->Bit() : (row[x / 8] >> (7 - x % 8)) & 1;
        if (bit < 0) return CorruptImage(input, "PNM", Saying{Message::ReadPixelMissing});
        pixels[x] = bit == 1 ? 0 : 255;
        continue;
      }
      for (std::size_t c = 0; c < channels; ++c) {
        const std::size_t at = (std::size_t{x} * channels + c) * sampleBytes;
        if (plain) {
          if (!reader->Number(maxValue, samples[c])) {
            return CorruptImage(input, "PNM", Saying{Message::ReadSampleMissing});
          }
        } else {
          samples[c] = sampleBytes == 2 ? row[at] * 256u + row[at + 1] : row[at];
          if (samples[c] > maxValue) samples[c] = maxValue;
        }
      }
      pixels[x] = channels == 1 ? ScaledSample(samples[0], maxValue)
                                : GreyOf(ScaledSample(samples[0], maxValue), ScaledSample(samples[1], maxValue),
                                         ScaledSample(samples[2], maxValue));
    }
  }
  return std::nullopt;
}

}  // namespace marletcal
