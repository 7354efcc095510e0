/*
 * Picks a catalogue message for a reading or a refusal and fills in its numbers and names. The
 * enum values index the two tables directly, so a new pattern or reason needs an entry at the same
 * position.
 */
#include "read/reporting/reading_messages.h"

#include <cstddef>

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

}  // namespace

std::string DescribeReading(const SheetReading& reading, Language language) {
  const std::string_view pattern = Text(PatternNames[static_cast<std::size_t>(reading.Pattern)], language);
  const char separator = DecimalSeparator(language);
  // A residual decides the message alone: value, estimate and quality are then not looked at.
  if (reading.Residual) {
    const std::string offset = DecimalText(*reading.Residual, 2, separator);
    return Text(WithinHalfStep(reading) ? Message::OffsetWithin : Message::OffsetBeyond, language, {pattern, offset});
  }
  // A missing value shows as a question mark instead of failing.
  const std::string value = reading.Value ? std::to_string(*reading.Value) : std::string("?");
  // At the limit, the estimate and the quality are left out of the message.
  if (reading.AtLimit) return Text(Message::ValueAtLimit, language, {pattern, value});
  return Text(Message::ValueToType, language,
              {pattern, value, DecimalText(reading.Estimate.value_or(0), 1, separator),
               DecimalText(reading.Quality, 2, separator)});
}

std::string DescribeRefusal(const SheetRefusal& refusal, Language language) {
  std::string text =
      Text(Message::Refused, language, {Text(Reasons[static_cast<std::size_t>(refusal.Reason)], language)});
  // The detail follows in brackets only when it has text, so an empty one leaves no "()".
  const std::string detail = Word(refusal.Detail, language);
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

}  // namespace marletcal
