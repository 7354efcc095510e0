#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace marletcal {

// What a decoder knows of an image before its first row.
struct ImageLayout {
  int Width = 0;
  int Height = 0;
  double DotsPerInch = 0;  // from the resolution tag; 0 when it has none
  int Orientation = 1;     // the Exif tag's, as exif_orientation.h tells it
};

// Where a decoder puts the grey rows it makes, top to bottom as stored: the
// whole image, or a reading's shrunk copy that never holds it whole.
class ImageSink {
 public:
  virtual ~ImageSink() = default;
  // Once, before any row. False when there is no memory for what it keeps.
  virtual bool Begin(const ImageLayout& layout) = 0;
  // Room for the next row, Width pixels, which the decoder fills before it
  // asks for another; the last row is taken by whoever ends the sink.
  virtual std::span<std::uint8_t> NextRow() = 0;
  // Room for every row at once, white, for rows that come out of order (an
  // interlaced image); empty where the sink keeps less than the whole.
  virtual std::span<std::uint8_t> AllRows() { return {}; }
};

}  // namespace marletcal
