#include "read/reporting/sheet_annotation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "read/reporting/decimal_text.h"

namespace marletcal {
namespace {

// A 5 x 7 font of what the labels need; each row of a glyph is 5 bits, the
// leftmost the highest.
struct Glyph {
  char Character;
  std::array<std::uint8_t, 7> Rows;
};

constexpr Glyph Font[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'>', {0x10, 0x08, 0x04, 0x02, 0x04, 0x08, 0x10}},
    {'<', {0x01, 0x02, 0x04, 0x08, 0x04, 0x02, 0x01}},
};

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int Advance = 6;  // a column of space between glyphs

class Canvas {
 public:
  explicit Canvas(SheetAnnotation& annotation) : a_(annotation) {}

  void Dot(int x, int y, int size, AnnotationInk ink) {
    for (int dy = 0; dy < size; ++dy) {
      for (int dx = 0; dx < size; ++dx) Set(x + dx, y + dy, ink);
    }
  }

  void Line(ImagePoint from, ImagePoint to, int thickness, AnnotationInk ink) {
    const double length = std::hypot(to.X - from.X, to.Y - from.Y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length)));
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Dot(static_cast<int>(std::lround(from.X + (to.X - from.X) * t)) - thickness / 2,
          static_cast<int>(std::lround(from.Y + (to.Y - from.Y) * t)) - thickness / 2, thickness, ink);
    }
  }

  void Text(std::string_view text, int x, int y, int scale, AnnotationInk ink) {
    for (char c : text) {
      const auto glyph = std::find_if(std::begin(Font), std::end(Font), [c](const Glyph& g) { return g.Character == c; });
      if (glyph != std::end(Font)) {
        for (int row = 0; row < GlyphHeight; ++row) {
          for (int column = 0; column < GlyphWidth; ++column) {
            if ((glyph->Rows[static_cast<std::size_t>(row)] >> (GlyphWidth - 1 - column)) & 1) {
              Dot(x + column * scale, y + row * scale, scale, ink);
            }
          }
        }
      }
      x += Advance * scale;
    }
  }

 private:
  void Set(int x, int y, AnnotationInk ink) {
    if (x < 0 || y < 0 || x >= a_.Width || y >= a_.Height) return;
    a_.Marks[static_cast<std::size_t>(y) * static_cast<std::size_t>(a_.Width) + static_cast<std::size_t>(x)] = ink;
  }
  SheetAnnotation& a_;
};

// The labels as tall as about a third of a row, so that the labels of
// neighbouring rows never meet: one size for the sheet, from its rows'
// median height.
int LabelScale(const SheetReading& reading) {
  std::vector<double> heights;
  for (const RowReading& row : reading.Rows) {
    const auto& o = row.Outline;
    heights.push_back(std::hypot(o[3].X - o[0].X, o[3].Y - o[0].Y));
  }
  if (heights.empty()) return 1;
  std::nth_element(heights.begin(), heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2), heights.end());
  return std::max(1, static_cast<int>(heights[heights.size() / 2] / (3 * GlyphHeight)));
}

// The labels' strip right of the sheet: an arrow, a space, and an offset of
// up to seven characters (-100.00), with a margin on either side.
constexpr int StripCharacters = 1 + 1 + 7 + 2;

// A value that no printed row holds but that lies between two of them (an
// odd value where the rows go by two): the rows either side of it and how far
// it lies from the first towards the second.
struct BetweenRows {
  std::size_t First = 0;
  double Share = 0;
};

std::optional<BetweenRows> ValueBetweenRows(const SheetReading& reading) {
  if (!reading.Value || !reading.ChosenRow) return std::nullopt;
  const int value = *reading.Value;
  const auto& rows = reading.Rows;
  if (std::any_of(rows.begin(), rows.end(), [value](const RowReading& r) { return r.Value == value; })) return std::nullopt;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    const int a = rows[i].Value;
    const int b = rows[i + 1].Value;
    if ((a < value) != (b < value)) return BetweenRows{.First = i, .Share = static_cast<double>(value - a) / (b - a)};
  }
  return std::nullopt;
}

ImagePoint Between(ImagePoint a, ImagePoint b, double share) {
  return {a.X + (b.X - a.X) * share, a.Y + (b.Y - a.Y) * share};
}

// The middle of a row's left or right end.
ImagePoint EndMiddle(const RowReading& row, bool right) {
  const auto& o = row.Outline;
  return right ? Between(o[1], o[2], 0.5) : Between(o[0], o[3], 0.5);
}

}  // namespace

SheetAnnotation Annotate(const GreyImage& sheet, const SheetReading& reading) {
  const int scale = LabelScale(reading);
  const int stripX = sheet.Width + Advance * scale;
  const int width = sheet.Width + StripCharacters * Advance * scale;
  SheetAnnotation annotation{.Width = width, .Height = sheet.Height,
                             .Marks = std::vector<AnnotationInk>(static_cast<std::size_t>(width) *
                                                                     static_cast<std::size_t>(sheet.Height),
                                                                 AnnotationInk::None)};
  Canvas canvas(annotation);
  // A value between two rows is marked there, across the sheet, and neither
  // row is chosen: the nearer one is not the value to type.
  const std::optional<BetweenRows> between = ValueBetweenRows(reading);
  if (between) {
    const RowReading& first = reading.Rows[between->First];
    const RowReading& second = reading.Rows[between->First + 1];
    const ImagePoint left = Between(EndMiddle(first, false), EndMiddle(second, false), between->Share);
    const ImagePoint right = Between(EndMiddle(first, true), EndMiddle(second, true), between->Share);
    canvas.Line(left, right, 2 * std::max(1, scale / 2), AnnotationInk::ChosenRow);
    canvas.Text("< " + std::to_string(*reading.Value), stripX, static_cast<int>(right.Y) - GlyphHeight * scale / 2, scale,
                AnnotationInk::ChosenRow);
  }
  for (std::size_t i = 0; i < reading.Rows.size(); ++i) {
    const RowReading& row = reading.Rows[i];
    const bool chosen = !between && reading.ChosenRow == i;
    const auto& o = row.Outline;
    const int thickness = std::max(1, scale / 2) * (chosen ? 2 : 1);
    const AnnotationInk ink = chosen ? AnnotationInk::ChosenRow : AnnotationInk::Row;
    for (std::size_t k = 0; k < 4; ++k) canvas.Line(o[k], o[(k + 1) % 4], thickness, ink);
    // The offset level with the row's right end, in the strip, where it
    // hides nothing of the sheet; the chosen row's with an arrow to it.
    // Built by appending, which g++ 12 does not flag with -Wrestrict at -O3.
    std::string label = chosen ? "< " : "  ";
    if (row.Offset > 0) label += '+';
    label += DecimalText(row.Offset, 2);
    const int textY = static_cast<int>((o[1].Y + o[2].Y) / 2) - GlyphHeight * scale / 2;
    canvas.Text(label, stripX, textY, scale,
                chosen ? AnnotationInk::ChosenRow : AnnotationInk::Label);
  }
  return annotation;
}

}  // namespace marletcal
