#pragma once

#include "printer/transport/printer_failure.h"

namespace marletcal {

// The one way a print job reaches the screen: "the printer is not responding:
// OK or Exit?", shown modally while the job waits.
class NotRespondingPrompt {
 public:
  virtual ~NotRespondingPrompt() = default;
  // Returns when the user chose OK. Exit ends the program at once from inside
  // (EndAtOnce throws ProgramEnd), so on Exit this never returns. The cause is
  // the device's last failure, null where the device named none.
  virtual void AskOkOrExit(const PrinterFailure* cause) = 0;
  // A job holds the screens from its start to its end; what the user types
  // meanwhile is not meant for the screen that follows.
  virtual void JobStarts() {}
  virtual void JobEnded() {}
};

}  // namespace marletcal
