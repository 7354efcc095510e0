#include "drawn_sheets.h"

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
  session.ModelName = session.ModelTable[colour ? ColourModel : d.Width == Carriage::Wide ? WideModel : NarrowModel];
  ApplyModelProfile(session);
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
      session.CalOffset = static_cast<std::int16_t>(d.ConfirmedValue);
      PrintCalibrationConfirmation(session, channel);
      break;
    case PrintJob::ColourConfirmation:
      session.ColourOffset = static_cast<std::int16_t>(d.ConfirmedValue);
      PrintColourConfirmation(session, channel);
      break;
    case PrintJob::TextPage: break;
  }
  return log.Stream;
}

const GlyphRasteriser& FontAt(const std::string& path) {
  static std::map<std::string, GlyphRasteriser> fonts;
  auto it = fonts.find(path);
  if (it == fonts.end()) it = fonts.emplace(path, SheetFont(path)).first;
  return it->second;
}

}  // namespace

std::string Describe(const DrawnSheet& d) {
  std::string text = std::string(JobName(d.Job)) + ", " + std::string(LanguageName(d.Language)) + ", " +
                     (d.Width == Carriage::Wide ? "136" : "80") + " columns, bidi error " + std::to_string(d.BidiError) +
                     ", colour error " + std::to_string(d.ColourError);
  if (d.Job == PrintJob::CalibrationConfirmation || d.Job == PrintJob::ColourConfirmation)
    text += ", confirming " + std::to_string(d.ConfirmedValue);
  if (d.Model == Inks::Colour && !IsColourJob(d.Job)) text += ", colour model";
  if (!d.TitleHead.empty()) text += ", title \"" + d.TitleHead + "\"";
  if (!d.FontPath.empty()) text += ", font " + d.FontPath;
  return text;
}

GreyImage DrawSheet(const DrawnSheet& d) {
  const int columns = d.Width == Carriage::Wide ? WideCarriageColumns : 80;
  InterpretedStream printed({JobStream(d)}, FaultModel{d.BidiError, d.ColourError}, columns, Paper::A4);
  if (!printed.Summary.Findings.empty() || printed.Output.Sheets.size() != 1)
    throw std::logic_error("the virtual printer did not print one clean sheet: " + Describe(d));
  const GlyphRasteriser& font = FontAt(d.FontPath.empty() ? std::string(DefaultFontPath) : d.FontPath);
  if (font.Error()) throw std::logic_error("font: " + Worded(font.Error(), Language::English));
  const auto& sheet = printed.Output.Sheets.front();
  return GreyFromRaster(RenderSheet(sheet.Sheet, sheet.Columns, font), DotsPerInch);
}

std::vector<GreyImage> DrawStream(const std::string& stream, bool letter) {
  InterpretedStream printed({stream}, FaultModel{}, std::nullopt, letter ? Paper::Letter : Paper::A4);
  if (!printed.Summary.Findings.empty()) throw std::logic_error("the virtual printer found problems in the stream");
  const GlyphRasteriser& font = FontAt(std::string(DefaultFontPath));
  std::vector<GreyImage> sheets;
  for (const auto& sheet : printed.Output.Sheets)
    sheets.push_back(GreyFromRaster(RenderSheet(sheet.Sheet, sheet.Columns, font), DotsPerInch));
  return sheets;
}

}  // namespace marletcal::test
