#pragma once

#include "session/bytes.h"

namespace marletcal {

// The printer command strings of a run. Empty until the first Calibrate.
struct PrinterCommands {
  // Model-independent (BuildFixedCommandSet).
  Bytes EscChar;
  Bytes FormFeedChar;
  Bytes LineFeedChar;
  Bytes CarriageReturnChar;
  Bytes InitPrinterCmd;
  Bytes PicaPitchCmd;
  Bytes LetterQualityCmd;
  Bytes TypefaceCmd;
  Bytes CharTableCmd;
  Bytes CancelCondensedCmd;
  Bytes BidirectionalCmd;
  Bytes UnidirectionalCmd;
  // Model-dependent (BuildMonoCommandSet / BuildColourCommandSet).
  Bytes BidiOffsetPrefix;
  Bytes ColourOffsetPrefix;
  Bytes SessionStartCmd;
  Bytes SessionEndCmd;
};

}  // namespace marletcal
