#pragma once

#include <string>

#include "device_doubles.h"
#include "printer/printer_channel.h"
#include "session/model_profile.h"
#include "session/session.h"

namespace marletcal::test {

// A session with a confirmed model, and a channel over a capture device.
struct PrinterFixture {
  explicit PrinterFixture(Language language, const std::string& model, int exitAtAsk = 0)
      : prompt(log, exitAtAsk) {
    session.Language = language;
    session.ModelName = model;
    PrepareSession(session);
  }

  DeviceLog log;
  ScriptedDevice device{log};
  RecordingTimer timer{log};
  ScriptedPrompt prompt;
  Session session;
  PrinterChannel channel{device, prompt, timer, session};
};

}  // namespace marletcal::test
