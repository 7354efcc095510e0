// Times PrintCalibrationPattern on the Linux printer device writing a
// temporary regular file: as the run's first job (once with the real settle
// wait, which is measured and taken out, once with a wait that returns at
// once) and as a later job. Prints one line of key=value pairs per run.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "refusing_prompt.h"
#include "timed_settle_timer.h"
#include "printer/transport/linux_printer_device.h"
#include "printer/print_calibration_pattern.h"
#include "printer/printer_channel.h"
#include "printer/transport/steady_settle_timer.h"
#include "session/model_profile.h"
#include "session/session.h"

namespace marletcal::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The preselected model of the introduction screen, and a title of the length
// its pattern screen gives.
constexpr const char* BenchModel = "Marlet TINTA";
constexpr const char* BenchTitle = "Justierungsmuster - Marlet TINTA";

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A folder of its own with an empty file standing for the printer (the device
// is never created by the program).
class TempPrinterFile {
 public:
  TempPrinterFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marletcal-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::ofstream(Path(), std::ios::binary);
  }
  ~TempPrinterFile() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempPrinterFile(const TempPrinterFile&) = delete;
  TempPrinterFile& operator=(const TempPrinterFile&) = delete;

  std::filesystem::path Path() const { return dir_ / "lp0"; }
  std::uintmax_t Size() const { return std::filesystem::file_size(Path()); }

 private:
  std::filesystem::path dir_;
};

// One fresh run: a session with the model confirmed, as Calibrate leaves it.
struct BenchRun {
  explicit BenchRun(SettleTimer& settle) : timer(settle) {
    session.ModelName = BenchModel;
    PrepareSession(session);
    session.PrintTitle = BenchTitle;
  }

  Clock::duration TimeJob() {
    session.CalPatternPending = true;
    const Clock::time_point start = Clock::now();
    PrintCalibrationPattern(session, channel);
    return Clock::now() - start;
  }

  TempPrinterFile file;
  LinuxPrinterDevice device{file.Path().string()};
  TimedSettleTimer timer;
  RefusingPrompt prompt;
  Session session;
  PrinterChannel channel{device, prompt, timer, session};
};

void MeasureOnce(int run) {
  SteadySettleTimer realWait;
  BenchRun withWait(realWait);
  const Clock::duration firstTotal = withWait.TimeJob();
  const Clock::duration waited = withWait.timer.Waited();
  const std::uintmax_t firstBytes = withWait.file.Size();
  const Clock::duration later = withWait.TimeJob();
  const std::uintmax_t laterBytes = withWait.file.Size() - firstBytes;
  if (withWait.timer.Waits() != 1) throw std::runtime_error("expected exactly one settle wait per run");

  NoSettleWait noWait;
  BenchRun withoutWait(noWait);
  const Clock::duration firstNoWait = withoutWait.TimeJob();
  if (withoutWait.file.Size() != firstBytes) throw std::runtime_error("the first job's stream differs between runs");
  if (laterBytes == 0 || laterBytes >= firstBytes) throw std::runtime_error("unexpected size of the later job");

  std::printf(
      "run=%d first_total_ms=%.3f settle_wait_ms=%.3f first_beyond_wait_ms=%.3f first_no_wait_ms=%.3f "
      "later_ms=%.3f first_bytes=%ju later_bytes=%ju\n",
      run, Milliseconds(firstTotal), Milliseconds(waited), Milliseconds(firstTotal - waited),
      Milliseconds(firstNoWait), Milliseconds(later), firstBytes, laterBytes);
  std::fflush(stdout);
}

}  // namespace
}  // namespace marletcal::bench

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
  if (runs < 1) {
    std::fprintf(stderr, "usage: pattern_job_bench [RUNS]\n");
    return 2;
  }
  try {
    for (int run = 1; run <= runs; ++run) marletcal::bench::MeasureOnce(run);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pattern_job_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
