/*
 * Builds the exact bytes a test expects a print job to send, by joining named sequences in wire
 * order. A JobFrame carries what varies between jobs, and the row helpers turn one OffsetCase into
 * its setup, offset command and labels. The pattern builders loop over a table of rows, while the
 * confirmation builders set one offset and repeat its label. WithRepeatedPrefix then reshapes a
 * finished stream for retries.
 */
#pragma once

#include <cstddef>
#include <string>

#include "byte_tables.h"

namespace marletcal::test {

// Expected job streams, put together from the byte tables above. SessionStart
// is empty for a later job of the run.
struct JobFrame {
  Bytes SessionStart;
  // Held by reference, so the label bytes must outlive the frame.
  const Bytes& Label;
  std::string Title;
  std::size_t TitleBlanks;
};

inline Bytes TitleLine(const JobFrame& f) {
  return Unidirectional + Bytes(f.TitleBlanks, ' ') + f.Title + Hex("0D 0A 0D 0A");
}

inline Bytes LabelLine(const Bytes& label, const char* field) { return LabelWith(label, field) + LineEnd; }

inline Bytes CalibrationRow(const Bytes& label, const OffsetCase& row) {
  // Bidirectional appears twice on purpose: it ends one step and starts the next, so both copies
  // belong in the stream.
  return LineSetup + Bidirectional                             // 8.1
         + Bidirectional + BidiOffsetPrefix + Hex(row.WireBytes)  // 8.2
         + LabelLine(label, row.Field) + LabelLine(label, row.Field) + RowAdvance + GraphicsReset;
}

inline Bytes CalibrationPatternStream(const JobFrame& f) {
  Bytes s = f.SessionStart + JobSetup + TitleLine(f);
  for (const OffsetCase& row : CalibrationRows) s += CalibrationRow(f.Label, row);
  return s + FormFeed;
}

inline Bytes CalibrationConfirmationStream(const JobFrame& f, const OffsetCase& value) {
  Bytes s = f.SessionStart + JobSetup + TitleLine(f) + GraphicsReset + LineSetup + Bidirectional +
            BidiOffsetPrefix + Hex(value.WireBytes) + LineEnd;
  // The offset is sent once, before the loop, and holds for all eight lines.
  for (int i = 0; i < 8; ++i) s += LabelLine(f.Label, value.Field);
  return s + FormFeed;
}

inline Bytes ColourRow(const Bytes& label, const OffsetCase& row) {
  return LineSetup                                                 // 9.1
         + Unidirectional + ColourOffsetPrefix + Hex(row.WireBytes)  // 9.2
         + Black + Unidirectional + LabelLine(label, row.Field)      // 9.3, 9.4
         + Magenta + Unidirectional + LabelLine(label, row.Field)    // 9.5, 9.6
         + RowAdvance + GraphicsReset;
}

inline Bytes ColourPatternStream(const JobFrame& f) {
  Bytes s = f.SessionStart + JobSetup + TitleLine(f) + GraphicsReset;
  for (const OffsetCase& row : ColourRows) s += ColourRow(f.Label, row);
  return s + FormFeed;
}

inline Bytes ColourConfirmationStream(const JobFrame& f, const OffsetCase& value) {
  Bytes s = JobSetup + TitleLine(f) + GraphicsReset + LineSetup + Unidirectional + ColourOffsetPrefix +
            Hex(value.WireBytes) + LineEnd;
  // Four black and magenta pairs give eight label lines.
  for (int i = 0; i < 4; ++i) s += Black + LabelLine(f.Label, value.Field) + Magenta + LabelLine(f.Label, value.Field);
  return s + FormFeed;
}

// The stream after a step starting at stepStart failed at failedAt, times
// times: that step's bytes already sent go out again each time.
inline Bytes WithRepeatedPrefix(const Bytes& stream, std::size_t stepStart, std::size_t failedAt, int times) {
  // With "ABCDEF", stepStart 2, failedAt 4 and times 2, the result is "ABCD" + "CD" + "CD" + "EF".
  // stepStart must not exceed failedAt, or the unsigned length wraps.
  Bytes s = stream.substr(0, failedAt);
  for (int i = 0; i < times; ++i) s += stream.substr(stepStart, failedAt - stepStart);
  return s + stream.substr(failedAt);
}

}  // namespace marletcal::test
