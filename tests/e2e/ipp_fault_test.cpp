// The build for an IPP printer's own address (ipp://localhost:PORT/ipp/print)
// in tmux, with an IPP printer that is not CUPS on that port: the monochrome
// road arrives byte-exact, each job one document of the printer.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "destination_road.h"
#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "printer/ipp_printer.h"

namespace marletcal::e2e {
namespace {

using namespace std::chrono_literals;
using test::CalibrationConfirmationStream;
using test::ConfirmationFrame;
using test::SessionEndMono;
using test::SessionStartMono;
using test::Value;

TEST(IppFault, PrinterAtItsOwnAddressGetsEveryJobByteExact) {
  test::IppPrinter printer({.Port = MARLETCAL_E2E_IPP_PORT});
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_IPP_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  ASSERT_TRUE(OnceTheJobHasEnded(
      run, [&] { run.Type("-"); }, [](const PaneScreen& s) { return PatternBoxShows(s, "-"); }));
  run.Type("3");
  ASSERT_TRUE(run.WaitFor("-3 in the text box", [](const PaneScreen& s) { return PatternBoxShows(s, "-3"); }));
  run.Press("Enter");  // Fortsetzen: the confirmation
  const std::string confirmation = CalibrationConfirmationStream(ConfirmationFrame("", "Marlet 180+", 20), Value(-3));
  ASSERT_TRUE(run.WaitFor("the confirmation screen", Without(ShowsMonoConfirmation)));
  run.Press("Enter");  // Ende
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), "");
  // The end command is handed over at the end without waiting for it.
  ASSERT_TRUE(Eventually([&] { return printer.Documents().size() == 4; }, 10s)) << printer.Log();
  EXPECT_EQ(printer.Documents(),
            (std::vector<std::string>{SessionStartMono, MonoPatternRest(), confirmation, SessionEndMono}));
}

}  // namespace
}  // namespace marletcal::e2e
