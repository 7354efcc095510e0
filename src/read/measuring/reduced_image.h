#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marletcal {

// By how much to shrink a sheet before reading it: to about 140 pixels or more
// an inch (a step of 1/90 inch still spans one and a half pixels), so that a
// 600 or 1200 dpi scan is read from a copy a ninth or less of its size. The
// shorter side is taken for a page about 8.5 inches across, which errs on the
// side of shrinking less (a photo, a cropped scan). The resolution tag is not
// trusted: scanners and phones write 72 or 1200 on a 300 dpi picture; the
// scale the reading uses comes from the bars alone.
int ReductionFactor(int width, int height);

// The rows of one band of blocks summed as they come, then each block's mean
// (shrunk_sheet.h drops the partial blocks at the edges).
class BlockRows {
 public:
  BlockRows(int width, int factor);  // `width` blocks across
  // The first width x factor pixels of a row added into the band; with the
  // band's last row, its means are written into `out` (width pixels) and
  // the next band begins.
  void Add(const std::uint8_t* row, std::uint8_t* out);

 private:
  std::size_t width_;
  std::size_t factor_;
  std::size_t rows_ = 0;                // of the band so far
  std::vector<std::uint32_t> columns_;  // each column's sum down the band
  std::vector<std::uint8_t> first_;     // halving: the band's first row
};

}  // namespace marletcal
