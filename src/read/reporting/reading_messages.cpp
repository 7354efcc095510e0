#include "read/reporting/reading_messages.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "catalogue/messages/messages.h"
#include "read/reporting/decimal_text.h"

namespace marletcal {
namespace {

// In SheetPattern's order.
constexpr Message PatternNames[] = {Message::CalibrationPatternName, Message::AlignmentPatternName,
                                    Message::CalibrationConfirmationName, Message::AlignmentConfirmationName};
// In RefusalReason's order.
constexpr Message Reasons[] = {Message::NoPatternReason, Message::TooFewRowsReason, Message::RowsNotPlacedReason,
                               Message::PoorFitReason, Message::InksNotToldReason};

// The messages the analysis and the decoders word in English, matched in
// this order: one that holds another's words as a blank's comes first
// ("{1}: out of memory" before "out of memory").
constexpr Message AnalysisMessages[] = {
    Message::ReadImageEmpty,
    Message::ReadNoRowsOfBars,
    Message::ReadTooFewRowsToFit,
    Message::ReadPatternRowsMissing,
    Message::ReadMoreRowsThanPattern,
    Message::ReadOffsetsFollowNoLine,
    Message::ReadOffsetsNotByStep,
    Message::ReadOffsetsNotCloseEnough,
    Message::ReadRowBetweenMissing,
    Message::ReadTooFewConfirmationLines,
    Message::ReadConfirmationLinesDisagree,
    Message::ReadConfirmationInBlackAndWhite,
    Message::ReadCannotMakeTemporaryCopy,
    Message::ReadCannotWriteTemporaryCopy,
    Message::ReadCannotOpen,
    Message::CannotRead,
    Message::CannotWrite,
    Message::ReadImageCorrupt,
    Message::ReadTiffKindNotRead,
    Message::ReadImageTooLarge,
    Message::ReadOutOfMemoryFor,
    Message::ReadFileEmpty,
    Message::ReadNotAnImage,
    Message::OutOfMemory,
    Message::ReadStandardInput,
    Message::ReadFileEndsEarly,
    Message::ReadHeaderIncomplete,
    Message::ReadSampleMissing,
    Message::ReadPixelMissing,
    Message::ReadBandOfRowsMissing,
    Message::ReadCannotWriteResult,
    Message::ReadTwoDarknesses,
};

// The parts of `text` that `phrase` fills in, if `text` is that phrase:
// its literal pieces in order, each {n} taking what lies between them.
std::optional<std::vector<std::string>> FilledParts(std::string_view phrase, std::string_view text) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  std::size_t i = 0;
  while (i < phrase.size()) {
    const bool hole = phrase[i] == '{' && i + 2 < phrase.size() && phrase[i + 2] == '}';
    if (!hole) {
      const std::size_t next = phrase.find('{', i + 1);
      const std::string_view literal = phrase.substr(i, next == std::string_view::npos ? next : next - i);
      if (text.substr(at, literal.size()) != literal) return std::nullopt;
      at += literal.size();
      i += literal.size();
      continue;
    }
    i += 3;
    // What the hole takes ends where the next literal piece begins; the
    // last piece ends the text.
    const std::size_t next = phrase.find('{', i);
    const std::string_view literal = phrase.substr(i, next == std::string_view::npos ? next : next - i);
    std::size_t end = text.size();
    if (!literal.empty()) {
      end = next == std::string_view::npos ? (text.size() >= literal.size() && text.ends_with(literal)
                                                  ? text.size() - literal.size()
                                                  : std::string_view::npos)
                                           : text.find(literal, at);
      if (end == std::string_view::npos || end < at) return std::nullopt;
    }
    parts.emplace_back(text.substr(at, end - at));
    at = end;
  }
  if (at != text.size()) return std::nullopt;
  return parts;
}

std::string Translated(std::string_view message, Language language, int depth) {
  for (const Message known : AnalysisMessages) {
    auto parts = FilledParts(Text(known, Language::English), message);
    if (!parts) continue;
    // A filled-in part may be a message of its own: the decoder's reason
    // inside its failure, standard input as a file's name.
    if (depth < 2) {
      for (std::string& part : *parts) part = Translated(part, language, depth + 1);
    }
    std::string out;
    const std::string_view phrase = Text(known, language);
    for (std::size_t i = 0; i < phrase.size(); ++i) {
      const std::size_t n = i + 2 < phrase.size() && phrase[i] == '{' && phrase[i + 2] == '}'
                                ? static_cast<std::size_t>(phrase[i + 1] - '1')
                                : parts->size();
      if (n < parts->size()) {
        out += (*parts)[n];
        i += 2;
      } else {
        out += phrase[i];
      }
    }
    return out;
  }
  return std::string(message);
}

}  // namespace

std::string DescribeReading(const SheetReading& reading, Language language) {
  const std::string_view pattern = Text(PatternNames[static_cast<std::size_t>(reading.Pattern)], language);
  const char separator = DecimalSeparator(language);
  if (reading.Residual) {
    const std::string offset = DecimalText(*reading.Residual, 2, separator);
    return Text(WithinHalfStep(reading) ? Message::OffsetWithin : Message::OffsetBeyond, language, {pattern, offset});
  }
  const std::string value = reading.Value ? std::to_string(*reading.Value) : std::string("?");
  if (reading.AtLimit) return Text(Message::ValueAtLimit, language, {pattern, value});
  return Text(Message::ValueToType, language,
              {pattern, value, DecimalText(reading.Estimate.value_or(0), 1, separator),
               DecimalText(reading.Quality, 2, separator)});
}

std::string DescribeRefusal(const SheetRefusal& refusal, Language language) {
  std::string text =
      Text(Message::Refused, language, {Text(Reasons[static_cast<std::size_t>(refusal.Reason)], language)});
  if (!refusal.Detail.empty()) text += " (" + InLanguage(refusal.Detail, language) + ")";
  return text;
}

std::string InLanguage(std::string_view message, Language language) { return Translated(message, language, 0); }

}  // namespace marletcal
