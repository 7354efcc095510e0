#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "printer/jobs/pattern_rows.h"
#include "read/measuring/confirmation_reading.h"
#include "read/decoding/exif_orientation.h"
#include "read/measuring/ink_bands.h"
#include "read/measuring/ink_threshold.h"
#include "read/measuring/line_offset.h"
#include "read/measuring/measured_band.h"
#include "read/measuring/paper_level.h"
#include "read/measuring/pattern_reading.h"
#include "read/measuring/printed_geometry.h"
#include "read/measuring/sheet_reading.h"
#include "read/measuring/shrunk_sheet.h"
#include "read/measuring/sheet_tilt.h"
#include "read/measuring/upright_ink.h"

namespace marletcal {
namespace {

constexpr int PatternRowLines = 2;
// The Exif orientation that turns a picture a quarter turn clockwise.
constexpr int QuarterTurnClockwise = 6;
// Neighbouring rows' columns differ by a few thousandths, by a few hundredths
// in a photo's perspective; the labels' spacings by an eighth.
constexpr double ColumnSpread = 0.06;

std::optional<MeasuredRow> MeasureRow(const MeasuredBand& band, const UprightFrame& frame) {
  const auto offset = MeasureLineOffset(band.Lines[0], band.Lines[1], band.Scale, band.Line(1));
  if (!offset) return std::nullopt;
  return MeasuredRow{.Offset = offset->Columns * StepsPerColumn,
                     .Outline = band.Outline(0, band.Lines.size(), frame),
                     .Top = static_cast<double>(band.Band.Top),
                     .Height = static_cast<double>(band.Band.Height())};
}

// The rows found in the ink turned upright, and the first band that reads as
// a confirmation's lines.
struct BandsRead {
  std::vector<MeasuredBand> Rows;
  // As found, and with its edges parallel: a confirmation's eight lines,
  // joined by their bars alone, tell their band's growth poorly at its ends.
  std::vector<MeasuredBand> Confirmation;
};

InkBand Parallel(InkBand band) {
  band.Slope += band.HeightPerX / 2;
  band.HeightPerX = 0;
  return band;
}

BandsRead ReadBands(const InkImage& ink, std::uint8_t threshold) {
  BandsRead read;
  for (const InkBand& band : FindInkBands(ink, threshold)) {
    if (auto row = MeasureBand(ink, threshold, band, PatternRowLines)) {
      read.Rows.push_back(std::move(*row));
    } else if (read.Confirmation.empty()) {
      for (const InkBand& variant : {band, Parallel(band)})
        if (auto lines = MeasureBand(ink, threshold, variant, ConfirmationLabelLines))
          read.Confirmation.push_back(std::move(*lines));
    }
  }
  if (read.Rows.size() < 3) return read;
  // A row whose column stands off its neighbours' took another of the
  // labels' spacings for its bars' (those of one side lost): measured again
  // with their column, or left out.
  std::vector<MeasuredBand> rows;
  for (std::size_t i = 0; i < read.Rows.size(); ++i) {
    std::vector<double> near;
    for (std::size_t j = i >= 2 ? i - 2 : 0; j < std::min(read.Rows.size(), i + 3); ++j)
      if (j != i) near.push_back(read.Rows[j].Column);
    std::sort(near.begin(), near.end());
    const double common = near.size() % 2 ? near[near.size() / 2] : (near[near.size() / 2 - 1] + near[near.size() / 2]) / 2;
    const auto agrees = [common](const MeasuredBand& row) {
      return std::abs(std::log(row.Column / common)) <= std::log(1 + ColumnSpread);
    };
    if (agrees(read.Rows[i])) {
      rows.push_back(read.Rows[i]);
    } else if (auto again = MeasureBand(ink, threshold, read.Rows[i].Band, PatternRowLines, common)) {
      if (agrees(*again)) rows.push_back(std::move(*again));
    }
  }
  read.Rows = std::move(rows);
  return read;
}

// The turn leaves what the lines' banding could not tell: each band is then
// followed along its own slant and each bar along its own slope.
SheetResult ReadUprightInk(const UprightInk& upright, std::uint8_t threshold, ScanTones tones) {
  const BandsRead read = ReadBands(upright.Ink, threshold);
  std::vector<MeasuredRow> rows;
  for (const MeasuredBand& band : read.Rows)
    if (const auto measured = MeasureRow(band, upright.Frame)) rows.push_back(*measured);
  if (rows.empty() && !read.Confirmation.empty()) {
    SheetResult first = ReadConfirmation(read.Confirmation.front(), upright.Frame, tones);
    const auto* refusal = std::get_if<SheetRefusal>(&first);
    if (!refusal || refusal->Reason != RefusalReason::TooFewRows || read.Confirmation.size() < 2) return first;
    return ReadConfirmation(read.Confirmation.back(), upright.Frame, tones);
  }
  return ReadPatternRows(std::move(rows));
}

// A weak ink (magenta down to a third of its strength) stays below the
// threshold that the darkest ink sets: a row is then its black line alone,
// whose halves agree. Refused so, the ink is read again at a fainter
// threshold, the rows' fit still judging what it finds.
constexpr double FaintShare = 0.4;
constexpr int LeastFaintThreshold = 24;

SheetResult ReadTurned(const GreyImage& work, const PaperLevel& paper, double tilt, double factor, ScanTones tones,
                       double turnedHeight) {
  UprightInk upright = TurnUpright(work, paper, tilt, factor);
  upright.Frame.TurnedHeight = turnedHeight;
  const std::uint8_t threshold = InkThreshold(upright.Ink);
  SheetResult read = ReadUprightInk(upright, threshold, tones);
  const auto* refusal = std::get_if<SheetRefusal>(&read);
  if (!refusal || refusal->Reason == RefusalReason::InksNotTold) return read;
  const int faint = std::max(LeastFaintThreshold, static_cast<int>(threshold * FaintShare));
  if (faint >= threshold) return read;
  SheetResult again = ReadUprightInk(upright, static_cast<std::uint8_t>(faint), tones);
  return std::holds_alternative<SheetReading>(again) ? again : read;
}

// Turned within a little over 11 degrees first; refused so, the turn is
// looked for again up to twice as far (a photo turned by 10 degrees whose
// corners slant its rows by as much again).
constexpr double SameTilt = 0.01;

SheetResult ReadWorkImage(const GreyImage& work, double factor, ScanTones tones, double turnedHeight) {
  const PaperLevel paper(work);
  const double tilt = SheetTilt(work, paper);
  SheetResult read = ReadTurned(work, paper, tilt, factor, tones, turnedHeight);
  const auto* refusal = std::get_if<SheetRefusal>(&read);
  if (!refusal || refusal->Reason == RefusalReason::InksNotTold) return read;
  const double wide = SheetTilt(work, paper, WideTiltSlope);
  if (std::abs(wide - tilt) < SameTilt) return read;
  SheetResult again = ReadTurned(work, paper, wide, factor, tones, turnedHeight);
  return std::holds_alternative<SheetReading>(again) ? again : read;
}

bool Unusable(const GreyImage& image) {
  return image.Width < 2 || image.Height < 2 ||
         image.Pixels.size() != static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
}

SheetResult ReadShrunk(const GreyImage& work, int factor, ScanTones tones) {
  SheetResult read = ReadWorkImage(work, factor, tones, 0);
  // Rows standing on end leave no row of bars across: the sheet lies
  // sideways (turned either way, as upside down is read too).
  const auto* refusal = std::get_if<SheetRefusal>(&read);
  if (!refusal || (refusal->Reason != RefusalReason::NoPattern && refusal->Reason != RefusalReason::TooFewRows))
    return read;
  SheetResult turned = ReadWorkImage(Oriented(work, QuarterTurnClockwise), factor, tones, work.Height);
  return std::holds_alternative<SheetReading>(turned) ? turned : read;
}

}  // namespace

SheetResult ReadSheet(const GreyImage& image) {
  if (Unusable(image)) return SheetRefusal{RefusalReason::NoPattern, {Message::ReadImageEmpty}};
  return ReadSheet(Shrink(image));
}

SheetResult ReadSheet(GreyImage&& image) {
  if (Unusable(image)) return SheetRefusal{RefusalReason::NoPattern, {Message::ReadImageEmpty}};
  const ShrunkSheet sheet = Shrink(image);
  std::vector<std::uint8_t>().swap(image.Pixels);  // its memory given back
  return ReadSheet(sheet);
}

SheetResult ReadSheet(const ShrunkSheet& sheet) {
  if (Unusable(sheet.Work)) return SheetRefusal{RefusalReason::NoPattern, {Message::ReadImageEmpty}};
  return ReadShrunk(sheet.Work, sheet.Factor, sheet.Tones);
}

}  // namespace marletcal
