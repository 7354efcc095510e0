#pragma once

#include "session/bytes.h"
#include "session/session.h"

namespace marletcal {

// The printer side of EndSession: open the device without the line-width step,
// send the bytes, close. Every failure is swallowed by the implementation.
class SessionEndWriter {
 public:
  virtual ~SessionEndWriter() = default;
  virtual void WriteSessionEnd(const Bytes& sessionEndCmd) noexcept = 0;
};

// Sends SessionEndCmd when something was printed in this run and the model's
// profile asks for it, then ends the program. Never reports a printer failure.
[[noreturn]] void EndSession(const Session& session, SessionEndWriter& writer);

}  // namespace marletcal
