// Writes the stream one monochrome run of the program sends, made by the
// program's own job code through the Linux printer device: the calibration
// pattern (with the run's start command), the confirmation print of a chosen
// value and the end command. bench/vprinter_bench.py repeats it to a long
// stream of the program's own making.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "refusing_prompt.h"
#include "timed_settle_timer.h"
#include "printer/transport/linux_printer_device.h"
#include "printer/print_calibration_confirmation.h"
#include "printer/print_calibration_pattern.h"
#include "printer/printer_channel.h"
#include "printer/transport/write_session_end.h"
#include "session/model_profile.h"
#include "session/session.h"

namespace marletcal::bench {
namespace {

// A monochrome model that takes the end command, and titles of the length
// its screens give.
constexpr const char* BenchModel = "Marlet 180+";
constexpr const char* PatternTitle = "Justierungsmuster - Marlet 180+";
constexpr const char* ConfirmationTitle = "Justierung - Marlet 180+";
constexpr std::int16_t ChosenValue = -3;

void WriteRun(const std::string& path) {
  {
    // The device writes into an existing file only, as into a device node.
    std::FILE* made = std::fopen(path.c_str(), "wb");
    if (made == nullptr) throw std::runtime_error("cannot create " + path);
    std::fclose(made);
  }
  LinuxPrinterDevice device(path);
  NoSettleWait noWait;
  RefusingPrompt prompt;
  Session session;
  session.ModelName = BenchModel;
  PrepareSession(session);
  PrinterChannel channel{device, prompt, noWait, session};

  session.PrintTitle = PatternTitle;
  session.CalPatternPending = true;
  PrintCalibrationPattern(session, channel);
  session.PrintTitle = ConfirmationTitle;
  session.CalOffset = ChosenValue;
  PrintCalibrationConfirmation(session, channel);
  WriteSessionEnd(device, session.Cmd.SessionEndCmd);
}

}  // namespace
}  // namespace marletcal::bench

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: own_jobs_stream FILE\n");
    return 2;
  }
  try {
    marletcal::bench::WriteRun(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "own_jobs_stream: %s\n", error.what());
    return 1;
  }
  return 0;
}
