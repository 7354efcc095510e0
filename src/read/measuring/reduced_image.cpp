#include "read/measuring/reduced_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marletcal {
namespace {

constexpr double LeastPixelsPerInch = 140;
constexpr double AssumedShortSideInches = 8.5;

}  // namespace

int ReductionFactor(int width, int height) {
  const double perInch = std::min(width, height) / AssumedShortSideInches;
  return std::max(1, static_cast<int>(std::floor(perInch / LeastPixelsPerInch)));
}

namespace {

// A row added into the columns' sums: in chunks of a fixed width, which the
// compiler adds many pixels at a time.
constexpr std::size_t AddChunk = 64;

void AddChunkOf(const std::uint8_t* __restrict row, std::uint32_t* __restrict sums) {
  for (std::size_t i = 0; i < AddChunk; ++i) sums[i] += row[i];
}

void AddRow(const std::uint8_t* row, std::vector<std::uint32_t>& columns) {
  std::size_t x = 0;
  for (; x + AddChunk <= columns.size(); x += AddChunk) AddChunkOf(row + x, columns.data() + x);
  for (; x < columns.size(); ++x) columns[x] += row[x];
}

// Each block's sum across its columns, divided by its area and rounded: the
// factor a constant for the common factors, so that the sum unrolls.
template <int Factor>
void MeanAcross(const std::vector<std::uint32_t>& columns, std::size_t f, std::uint8_t* out, std::size_t width) {
  const std::size_t n = Factor > 0 ? static_cast<std::size_t>(Factor) : f;
  const auto area = static_cast<std::uint32_t>(n * n);
  for (std::size_t ox = 0; ox < width; ++ox) {
    std::uint32_t sum = 0;
    for (std::size_t dx = 0; dx < n; ++dx) sum += columns[ox * n + dx];
    out[ox] = static_cast<std::uint8_t>((sum + area / 2) / area);
  }
}

void MeanAcross(const std::vector<std::uint32_t>& columns, std::size_t f, std::uint8_t* out, std::size_t width) {
  switch (f) {
    case 3: return MeanAcross<3>(columns, f, out, width);
    case 4: return MeanAcross<4>(columns, f, out, width);
    default: return MeanAcross<0>(columns, f, out, width);
  }
}

// Halving, the commonest (a 300 dpi scan, a phone's photo): each block of
// two rows' pixel pairs added and rounded at once, sixteen at a time.
void MeanOfPairs(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint8_t* __restrict out,
                 std::size_t width) {
  std::size_t x = 0;
#if defined(__SSE2__)
  const __m128i low = _mm_set1_epi16(0xFF);
  const __m128i two = _mm_set1_epi16(2);
  const auto pairs = [&](std::size_t at) {
    const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
    const __m128i bottom = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
    const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(top, low), _mm_srli_epi16(top, 8)),
                                      _mm_add_epi16(_mm_and_si128(bottom, low), _mm_srli_epi16(bottom, 8)));
    return _mm_srli_epi16(_mm_add_epi16(sum, two), 2);
  };
  for (; x + 16 <= width; x += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(pairs(2 * x), pairs(2 * x + 16)));
#endif
  for (; x < width; ++x) {
    const unsigned sum = 0u + a[2 * x] + a[2 * x + 1] + b[2 * x] + b[2 * x + 1];
    out[x] = static_cast<std::uint8_t>((sum + 2) / 4);
  }
}

}  // namespace

BlockRows::BlockRows(int width, int factor)
    : width_(static_cast<std::size_t>(width)), factor_(static_cast<std::size_t>(factor)) {
  if (factor_ == 2) {
    first_.resize(width_ * 2);
  } else {
    columns_.resize(width_ * factor_);
  }
}

void BlockRows::Add(const std::uint8_t* row, std::uint8_t* out) {
  const bool last = ++rows_ == factor_;
  if (factor_ == 2) {
    if (last) {
      MeanOfPairs(first_.data(), row, out, width_);
    } else {
      std::copy_n(row, first_.size(), first_.begin());
    }
  } else {
    AddRow(row, columns_);
    if (last) {
      MeanAcross(columns_, factor_, out, width_);
      std::fill(columns_.begin(), columns_.end(), 0u);
    }
  }
  if (last) rows_ = 0;
}

}  // namespace marletcal
