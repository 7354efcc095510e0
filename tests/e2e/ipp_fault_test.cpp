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
using test::SessionEndMono;
using test::SessionStartMono;

TEST(IppFault, PrinterAtItsOwnAddressGetsEveryJobByteExact) {
  test::IppPrinter printer({.Port = MARLETCAL_E2E_IPP_PORT});
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_IPP_BINARY);
  StartMonoPattern(run);
  ASSERT_TRUE(run.WaitFor("the pattern screen", Without(ShowsMonoPattern)));
  FinishMonoRoadWithMinus3(run);
  const std::string confirmation = MonoConfirmationMinus3();
  // The end command is handed over at the end without waiting for it.
  ASSERT_TRUE(Eventually([&] { return printer.Documents().size() == 4; }, 10s)) << printer.Log();
  RecordProperty("printer_received", JobSizes(printer.Documents()));
  EXPECT_EQ(printer.Documents(),
            (std::vector<std::string>{SessionStartMono, MonoPatternRest(), confirmation, SessionEndMono}));
}

}  // namespace
}  // namespace marletcal::e2e
