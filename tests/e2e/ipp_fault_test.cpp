// The build for an IPP printer's own address (ipp://localhost:PORT/ipp/print)
// in tmux, with an IPP printer that is not CUPS on that port: the monochrome
// road arrives byte-exact, each job one document of the printer; a printer
// that takes a minute over the pattern has it once it answered the job, and
// the screen goes on; something that is no IPP printer is told as such.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "destination_road.h"
#include "fault_screens.h"
#include "flow/german_jobs.h"
#include "printer/garbage_server.h"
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
  ASSERT_TRUE(Eventually([&] { return printer.Documents().size() == 4; }, 60s)) << printer.Log();
  RecordProperty("printer_received", JobSizes(printer.Documents()));
  EXPECT_EQ(printer.Documents(),
            (std::vector<std::string>{SessionStartMono, MonoPatternRest(), confirmation, SessionEndMono}));
}

const std::string Told = "marletcal: ipp://localhost:" + std::to_string(MARLETCAL_E2E_IPP_PORT) + "/ipp/print: ";

// The pattern's job is delivered when the printer answered it; the printer
// prints it for 60 s and prints one job at a time, so the end command, given
// within the end's deadline, meets it busy, and the end tells so.
TEST(IppFault, PrinterTaking60sHasThePatternAndTheScreenGoesOn) {
  test::IppPrinter printer({.SecondsPerJob = 60, .Port = MARLETCAL_E2E_IPP_PORT});
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_IPP_BINARY);
  StartMonoPattern(run);
  bool dialogSeen = false;
  ASSERT_TRUE(WaitForTheJobToEnd(run, 60s, dialogSeen)) << Dump(run.Tmux().Capture());
  EXPECT_FALSE(dialogSeen);
  RecordProperty("printer_received", JobSizes(printer.Documents()));
  EXPECT_EQ(printer.Documents(), (std::vector<std::string>{SessionStartMono, MonoPatternRest()}));
  run.Press("Escape");  // Abbrechen
  ASSERT_TRUE(run.WaitFor("the abort warning", ShowsAbortWarning));
  run.Press("M-j");  // Ja
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), Told + "Drucker beschäftigt (er druckt einen anderen Auftrag; OK fragt erneut)\n");
  EXPECT_EQ(printer.Documents().size(), 2u);
}

// A server that answers garbage at the printer's address: the dialog and the
// end name the printer, not CUPS.
TEST(IppFault, ServerAnsweringGarbageIsToldAsTheLostPrinter) {
  const test::GarbageServer garbage("garbage\r\n\r\n", MARLETCAL_E2E_IPP_PORT);
  FaultRun run(FaultRun::User::Root, MARLETCAL_E2E_IPP_BINARY);
  StartMonoPatternUntilTheDialog(run);
  run.Press("M-e");  // Beenden
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), Told + "Drucker getrennt (wurde der Drucker aus- oder neu eingeschaltet, oder "
                                           "spricht er kein IPP? OK fragt erneut)\n");
}

}  // namespace
}  // namespace marletcal::e2e
