#include "read/measuring/shrunk_sheet.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "read/decoding/exif_orientation.h"

namespace marletcal {
namespace {

// Whether the turn an Exif orientation asks for puts the stored rows' left
// end, or the stored image's top, at the far side of the picture shown.
bool LeftEndsFar(int orientation) {
  return orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
}
bool TopEndsFar(int orientation) {
  return orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
}

}  // namespace

bool ShrinkingSink::Begin(const ImageLayout& layout) {
  layout_ = layout;
  factor_ = ReductionFactor(layout.Width, layout.Height);
  const int width = layout.Width / factor_;
  const int height = layout.Height / factor_;
  skipColumns_ = LeftEndsFar(layout.Orientation) ? layout.Width % factor_ : 0;
  skipRows_ = TopEndsFar(layout.Orientation) ? layout.Height % factor_ : 0;
  try {
    row_.resize(static_cast<std::size_t>(layout.Width));
    blocks_.emplace(width, factor_);
    work_ = {.Width = width, .Height = height, .DotsPerInch = layout.DotsPerInch / factor_, .Pixels = {}};
    // Room only: a header that claims more rows than the file holds costs
    // no memory, each band's row being made when the band begins.
    work_.Pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void ShrinkingSink::AddPending() {
  if (!pending_) return;
  pending_ = false;
  // Once enough greys are seen the scan is no line art, whatever follows.
  if (Tones() == ScanTones::LineArt) greys_ += GreyPixels(row_);
  const int y = rowsSeen_++ - skipRows_;
  if (y < 0 || y / factor_ >= work_.Height) return;
  const auto width = static_cast<std::size_t>(work_.Width);
  if (y % factor_ == 0) work_.Pixels.resize(work_.Pixels.size() + width);  // within the room made
  blocks_->Add(row_.data() + skipColumns_, &work_.Pixels[static_cast<std::size_t>(y / factor_) * width]);
}

std::span<std::uint8_t> ShrinkingSink::NextRow() {
  AddPending();
  pending_ = true;
  return row_;
}

ScanTones ShrinkingSink::Tones() const {
  return TonesOf(greys_, static_cast<std::size_t>(layout_.Width) * static_cast<std::size_t>(layout_.Height));
}

ShrunkSheet ShrinkingSink::Take() {
  AddPending();
  return {.Work = Oriented(std::move(work_), layout_.Orientation), .Factor = factor_, .Tones = Tones()};
}

ShrunkSheet Shrink(const GreyImage& image) {
  ShrinkingSink sink;
  if (!sink.Begin({.Width = image.Width, .Height = image.Height, .DotsPerInch = image.DotsPerInch, .Orientation = 1}))
    throw std::bad_alloc();
  const auto width = static_cast<std::size_t>(image.Width);
  for (std::size_t at = 0; at < image.Pixels.size(); at += width) {
    const std::span<std::uint8_t> row = sink.NextRow();
    std::copy_n(image.Pixels.begin() + static_cast<std::ptrdiff_t>(at), width, row.begin());
  }
  return sink.Take();
}

}  // namespace marletcal
