/*
 * Finds the orientation number in an Exif APP1 payload and rearranges a grey picture by such a
 * number. ExifOrientation walks the first TIFF directory through TiffBytes and answers 1, the
 * picture as stored, for data it cannot follow. Oriented works within the given buffer while width
 * and height stay, and fills a new one when they swap.
 */
#include "read/decoding/exif_orientation.h"

#include <algorithm>
#include <utility>

namespace marletcal {
namespace {

// A TIFF structure's numbers, in its byte order.
struct TiffBytes {
  std::span<const std::uint8_t> Bytes;
  bool BigEndian = false;

  // Subtracts instead of adding at + count, which could wrap. Short and Long check nothing
  // themselves, so ask here first.
  bool Has(std::size_t at, std::size_t count) const { return at <= Bytes.size() && count <= Bytes.size() - at; }
  std::uint32_t Short(std::size_t at) const {
    return BigEndian ? (std::uint32_t{Bytes[at]} << 8) | Bytes[at + 1] : (std::uint32_t{Bytes[at + 1]} << 8) | Bytes[at];
  }
  std::uint32_t Long(std::size_t at) const {
    return BigEndian ? (Short(at) << 16) | Short(at + 2) : (Short(at + 2) << 16) | Short(at);
  }
};

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> app1) {
  constexpr std::uint8_t Exif[] = {'E', 'x', 'i', 'f', 0, 0};
  if (app1.size() < sizeof Exif || !std::equal(std::begin(Exif), std::end(Exif), app1.begin())) return 1;
  TiffBytes tiff{.Bytes = app1.subspan(sizeof Exif), .BigEndian = false};
  if (!tiff.Has(0, 8)) return 1;
  if (tiff.Bytes[0] == 'M' && tiff.Bytes[1] == 'M') {
    tiff.BigEndian = true;
  } else if (tiff.Bytes[0] != 'I' || tiff.Bytes[1] != 'I') {
    return 1;
  }
  if (tiff.Short(2) != 42) return 1;
  // Counted from the byte-order mark, where tiff.Bytes begins, not from the start of app1.
  const std::size_t directory = tiff.Long(4);
  if (!tiff.Has(directory, 2)) return 1;
  const std::uint32_t entries = tiff.Short(directory);
  for (std::uint32_t i = 0; i < entries; ++i) {
    // Twelve-byte entries follow the two-byte count: with the directory at 8, entry 1 starts at
    // 22.
    const std::size_t entry = directory + 2 + 12 * std::size_t{i};
    if (!tiff.Has(entry, 12)) return 1;
    constexpr std::uint32_t OrientationTag = 0x0112;
    constexpr std::uint32_t ShortType = 3;
    if (tiff.Short(entry) == OrientationTag && tiff.Short(entry + 2) == ShortType) {
      // A single SHORT fills the first two of the four value bytes in either byte order; Long
      // would read a big-endian 6 as 6 << 16.
      const std::uint32_t value = tiff.Short(entry + 8);
      return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
  }
  return 1;
}

GreyImage Oriented(GreyImage image, int orientation) {
  const auto w = static_cast<std::size_t>(image.Width);
  const auto h = static_cast<std::size_t>(image.Height);
  std::vector<std::uint8_t>& p = image.Pixels;
  auto mirrorRows = [&] {
    for (std::size_t y = 0; y < h; ++y) std::reverse(p.begin() + static_cast<std::ptrdiff_t>(y * w),
                                                     p.begin() + static_cast<std::ptrdiff_t>((y + 1) * w));
  };
  auto flip = [&] {
    // Stops at half the height, since going on would swap the rows back; an odd middle row stays.
    for (std::size_t y = 0; y < h / 2; ++y) {
      std::swap_ranges(p.begin() + static_cast<std::ptrdiff_t>(y * w), p.begin() + static_cast<std::ptrdiff_t>((y + 1) * w),
                       p.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w));
    }
  };
  switch (orientation) {
    case 2: mirrorRows(); return image;
    // Reversing the whole buffer reverses rows and columns together, a half turn.
    case 3: std::reverse(p.begin(), p.end()); return image;
    case 4: flip(); return image;
    case 5: case 6: case 7: case 8: break;
    default: return image;
  }
  // Rows and columns swapped: shown pixel (x, y) of a w x h picture is
  // stored pixel (y, x) (5), (y, h-1-x) (6), (w-1-y, h-1-x) (7), (w-1-y, x) (8),
  // the shown picture being h wide and w high.
  GreyImage out{.Width = image.Height, .Height = image.Width, .DotsPerInch = image.DotsPerInch,
                .Pixels = std::vector<std::uint8_t>(p.size())};
  for (std::size_t y = 0; y < w; ++y) {
    for (std::size_t x = 0; x < h; ++x) {
      // With w = 3, h = 2 and orientation 6, shown (0, 0) takes sx = 0, sy = 1, so p[3]: the
      // stored bottom left becomes the top left.
      const std::size_t sx = orientation == 5 || orientation == 6 ? y : w - 1 - y;
      const std::size_t sy = orientation == 5 || orientation == 8 ? x : h - 1 - x;
      out.Pixels[y * h + x] = p[sy * w + sx];
    }
  }
  return out;
}

}  // namespace marletcal
