/*
 * Turns a DrawnSheet description into an image with no hardware: the program's own printing code
 * runs against scripted devices, the bytes it sends are logged, and the virtual printer interprets
 * them into placed glyphs that are then rasterised. DrawSheet and DrawColourSheet share that path
 * and throw std::logic_error on any finding, or unless exactly one sheet comes out. DrawStream
 * starts from ready-made bytes instead and takes as many sheets as they give. Fonts are loaded
 * once per path and shared between calls.
 */
#include "drawn_sheets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "printer/device_doubles.h"
#include "printer/print_calibration_confirmation.h"
#include "printer/print_calibration_pattern.h"
#include "printer/print_colour_confirmation.h"
#include "printer/print_colour_pattern.h"
#include "printer/printer_channel.h"
#include "read/sheet_distortions.h"
#include "session/model_profile.h"
#include "vprinter/command_line.h"
#include "vprinter/interpreted_stream.h"
#include "vprinter/sheet_renderer.h"

namespace marletcal::test {
namespace {

// Rows of the model table: a narrow monochrome model, the wide one, the colour one.
constexpr std::size_t NarrowModel = 3;
constexpr std::size_t WideModel = 5;
constexpr std::size_t ColourModel = 6;

bool IsColourJob(PrintJob job) { return job == PrintJob::ColourPattern || job == PrintJob::ColourConfirmation; }

const char* JobName(PrintJob job) {
  switch (job) {
    case PrintJob::CalibrationPattern: return "calibration pattern";
    case PrintJob::ColourPattern: return "colour pattern";
    case PrintJob::CalibrationConfirmation: return "calibration confirmation";
    case PrintJob::ColourConfirmation: return "colour confirmation";
    case PrintJob::TextPage: return "page of text";
  }
  return "?";
}

// The job's bytes as the program sends them, in the sheet's language, for
// the model table's row.
Bytes JobStream(const DrawnSheet& d) {
  // A text page bypasses the session and the printing code, so language, model and title have no
  // effect on its bytes.
  if (d.Job == PrintJob::TextPage) {
    Bytes text;
    for (int line = 0; line < 50; ++line)
      text += "Line " + std::to_string(line) + ": the quick brown fox | jumps over the lazy dog, tall letters ldkfhb\r\n";
    return text + "\f";
  }
  DeviceLog log;
  ScriptedDevice device{log};
  RecordingTimer timer{log};
  ScriptedPrompt prompt{log, 0};
  Session session;
  session.Language = d.Language;
  PrepareSession(session);
  const bool colour = d.Model == Inks::Colour || IsColourJob(d.Job);
  // Colour outranks width: a wide colour sheet still takes row 6, and its width reaches only the
  // virtual printer, through SheetColumns.
  session.ModelName = session.ModelTable[colour ? ColourModel : d.Width == Carriage::Wide ? WideModel : NarrowModel];
  ApplyModelProfile(session);
  // The model name follows a custom head too, so TitleHead has to end with its own separator, as
  // "Pattern - " does.
  session.PrintTitle = (d.TitleHead.empty() ? std::string("Pattern - ") : d.TitleHead) + session.ModelName;
  PrinterChannel channel{device, prompt, timer, session};
  switch (d.Job) {
    case PrintJob::CalibrationPattern:
      session.CalPatternPending = true;
      PrintCalibrationPattern(session, channel);
      break;
    case PrintJob::ColourPattern:
      session.ColourPatternPending = true;
      PrintColourPattern(session, channel);
      break;
    case PrintJob::CalibrationConfirmation:
      // ConfirmedValue has to fit 16 bits: 40000 would be stored as -25536, while Describe would
      // still say 40000.
      session.CalOffset = static_cast<std::int16_t>(d.ConfirmedValue);
      PrintCalibrationConfirmation(session, channel);
      break;
    case PrintJob::ColourConfirmation:
      session.ColourOffset = static_cast<std::int16_t>(d.ConfirmedValue);
      PrintColourConfirmation(session, channel);
      break;
    // Already returned above; the case is here so that the switch names every job.
    case PrintJob::TextPage: break;
  }
  return log.Stream;
}

// References stay valid while later fonts are added, because a std::map never moves its elements.
// A font that failed to load is kept as well, along with its error.
const GlyphRasteriser& FontAt(const std::string& path) {
  static std::map<std::string, GlyphRasteriser> fonts;
  auto it = fonts.find(path);
  if (it == fonts.end()) it = fonts.emplace(path, SheetFont(path)).first;
  return it->second;
}

}  // namespace

bool IsPattern(PrintJob job) { return job == PrintJob::CalibrationPattern || job == PrintJob::ColourPattern; }
bool IsCalibration(PrintJob job) {
  return job == PrintJob::CalibrationPattern || job == PrintJob::CalibrationConfirmation;
}

SheetPattern PatternOf(PrintJob job) {
  switch (job) {
    case PrintJob::CalibrationPattern: return SheetPattern::Calibration;
    case PrintJob::ColourPattern: return SheetPattern::Alignment;
    case PrintJob::CalibrationConfirmation: return SheetPattern::CalibrationConfirmation;
    // This also answers for TextPage, which has no pattern, so the result means nothing for that
    // job.
    default: return SheetPattern::AlignmentConfirmation;
  }
}

std::string Describe(const DrawnSheet& d) {
  std::string text = std::string(JobName(d.Job)) + ", " + std::string(LanguageName(d.Language)) + ", " +
                     (d.Width == Carriage::Wide ? "136" : "80") + " columns, bidi error " + std::to_string(d.BidiError) +
                     ", colour error " + std::to_string(d.ColourError);
  if (d.Job == PrintJob::CalibrationConfirmation || d.Job == PrintJob::ColourConfirmation)
    text += ", confirming " + std::to_string(d.ConfirmedValue);
  // A colour job implies the colour model, so it is named only for jobs that can run on either.
  if (d.Model == Inks::Colour && !IsColourJob(d.Job)) text += ", colour model";
  if (!d.TitleHead.empty()) text += ", title \"" + d.TitleHead + "\"";
  if (!d.FontPath.empty()) text += ", font " + d.FontPath;
  return text;
}

namespace {

// The result refers into `printed`, so the caller must keep that object alive while using the
// sheet.
const auto& PrintedSheet(const DrawnSheet& d, const InterpretedStream& printed) {
  if (!printed.Summary.Findings.empty() || printed.Output.Sheets.size() != 1)
    throw std::logic_error("the virtual printer did not print one clean sheet: " + Describe(d));
  return printed.Output.Sheets.front();
}

const GlyphRasteriser& SheetFontOf(const DrawnSheet& d) {
  const GlyphRasteriser& font = FontAt(d.FontPath.empty() ? std::string(DefaultFontPath) : d.FontPath);
  if (font.Error()) throw std::logic_error("font: " + Worded(font.Error(), Language::English));
  return font;
}

// Passed explicitly so that the width does not depend on the widest line, as it does in
// DrawStream.
int SheetColumns(const DrawnSheet& d) { return d.Width == Carriage::Wide ? WideCarriageColumns : 80; }

// One ink's glyphs laid on `raster` at `strength` of their coverage, with
// the dead nozzle's rows left bare.
void LayInk(SheetRaster& raster, const PrinterSheet& sheet, int columns, const GlyphRasteriser& font, Ink ink,
            double strength, int deadNozzleEvery) {
  PrinterSheet layer = sheet;
  // The magenta pass keeps magenta glyphs and the black pass keeps all others, so each glyph falls
  // in exactly one of the two layers.
  std::erase_if(layer.Glyphs,
                [ink](const PlacedGlyph& g) { return (g.Colour == Ink::Magenta) != (ink == Ink::Magenta); });
  const SheetRaster full = RenderSheet(layer, columns, font);
  // With deadNozzleEvery 24, rows SheetMarginDots, SheetMarginDots + 24 and so on are skipped.
  // Zero is tested first because a remainder by zero is undefined.
  for (int y = 0; y < full.Height(); ++y) {
    // The head's rows count from the printable area's top.
    if (deadNozzleEvery > 0 && (y - SheetMarginDots) % deadNozzleEvery == 0) continue;
    for (int x = 0; x < full.Width(); ++x) {
      const Rgb p = full.At(x, y);
      // The darkest channel is the one the ink takes all of.
      const int coverage = 255 - std::min({p.R, p.G, p.B});
      // A pixel of (255, 128, 255) has coverage 127 and at strength 0.3 is laid with 38. Strength
      // must stay between 0 and 1, since a product above 255 would wrap in the cast. Bare paper
      // has coverage 0 and leaves earlier ink untouched.
      if (coverage > 0) raster.Lay(x, y, InkColour(ink), static_cast<std::uint8_t>(std::lround(coverage * strength)));
    }
  }
}

}  // namespace

GreyImage DrawSheet(const DrawnSheet& d) {
  // The two errors enter only here, as the printer's faults; the job's bytes are the same whatever
  // their values.
  InterpretedStream printed({JobStream(d)}, FaultModel{d.BidiError, d.ColourError}, SheetColumns(d), Paper::A4);
  const auto& sheet = PrintedSheet(d, printed);
  return GreyFromRaster(RenderSheet(sheet.Sheet, sheet.Columns, SheetFontOf(d)), DotsPerInch);
}

SheetRaster DrawColourSheet(const DrawnSheet& d, const InkFaults& faults) {
  InterpretedStream printed({JobStream(d)}, FaultModel{d.BidiError, d.ColourError}, SheetColumns(d), Paper::A4);
  const auto& sheet = PrintedSheet(d, printed);
  const GlyphRasteriser& font = SheetFontOf(d);
  PrinterSheet bare = sheet.Sheet;
  // Without glyphs the rendering is the base for both inks. It uses the same sheet and columns as
  // LayInk's layers, because LayInk copies dots by equal coordinates.
  bare.Glyphs.clear();
  SheetRaster raster = RenderSheet(bare, sheet.Columns, font);
  LayInk(raster, sheet.Sheet, sheet.Columns, font, Ink::Black, faults.Black, faults.DeadNozzleEvery);
  LayInk(raster, sheet.Sheet, sheet.Columns, font, Ink::Magenta, faults.Magenta, faults.DeadNozzleEvery);
  return raster;
}

std::vector<GreyImage> DrawStream(const std::string& stream, bool letter) {
  InterpretedStream printed({stream}, FaultModel{}, std::nullopt, letter ? Paper::Letter : Paper::A4);
  if (!printed.Summary.Findings.empty()) throw std::logic_error("the virtual printer found problems in the stream");
  const GlyphRasteriser& font = FontAt(std::string(DefaultFontPath));
  std::vector<GreyImage> sheets;
  // No sheet count is required here: a stream that prints nothing gives an empty vector.
  for (const auto& sheet : printed.Output.Sheets)
    sheets.push_back(GreyFromRaster(RenderSheet(sheet.Sheet, sheet.Columns, font), DotsPerInch));
  return sheets;
}

}  // namespace marletcal::test
