#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "read/decoding/grey_image.h"
#include "read/decoding/image_sink.h"
#include "read/measuring/confirmation_reading.h"
#include "read/measuring/reduced_image.h"
#include "read/measuring/sheet_reading.h"

namespace marletcal {

// What the reading takes of a sheet: the image shrunk by the factor and
// turned as it is meant to be seen, and whether the whole was line art.
struct ShrunkSheet {
  GreyImage Work;
  int Factor = 1;
  ScanTones Tones = ScanTones::Grey;
};

// A sheet shrunk as its rows are decoded, so that a scan or a photo is never
// held whole: the same working image as the whole image turned and then
// shrunk (the blocks start from the corner that ends up at the top left,
// the partial ones dropped on the far sides).
class ShrinkingSink final : public ImageSink {
 public:
  bool Begin(const ImageLayout& layout) override;
  std::span<std::uint8_t> NextRow() override;
  // After the last row.
  ShrunkSheet Take();

 private:
  void AddPending();
  ScanTones Tones() const;

  ImageLayout layout_;
  int factor_ = 1;
  int skipColumns_ = 0;  // partial blocks dropped at the left of the stored rows
  int skipRows_ = 0;     // and at their top
  int rowsSeen_ = 0;
  bool pending_ = false;
  std::size_t greys_ = 0;  // neither black nor white, counted until the scan is no line art
  std::vector<std::uint8_t> row_;
  std::optional<BlockRows> blocks_;
  GreyImage work_;
};

// A whole image, already as it is meant to be seen, shrunk the same way.
ShrunkSheet Shrink(const GreyImage& image);

// The reading of a sheet shrunk so; ReadSheet of a whole image is this of
// the image shrunk.
SheetResult ReadSheet(const ShrunkSheet& sheet);

}  // namespace marletcal
