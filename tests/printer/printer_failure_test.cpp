// The words about a failure: the line on standard error in the build's
// language, and the short line of the not-responding dialog, cut to its room.
#include <gtest/gtest.h>

#include <string>

#include "printer/transport/printer_failure.h"
#include "support/language_printing.h"

namespace marletcal {
namespace {

TEST(DescribeFailure, LineInTheLanguageWithDetailAndHint) {
  struct Case {
    const char* Destination;
    PrinterFailure Failure;
    marletcal::Language Language;
    const char* Line;
  };
  const Case cases[] = {
      {"cups:Marlet180", {.Cause = FailureCause::QueueStopped, .Detail = ""}, Language::German,
       "cups:Marlet180: Warteschlange angehalten (aktivieren Sie sie mit cupsenable WARTESCHLANGE)"},
      // The default queue's destination ends in its colon already.
      {"cups:", {.Cause = FailureCause::NoDefaultQueue, .Detail = ""}, Language::English,
       "cups: no default queue (set one with lpoptions -d QUEUE, or build with PRINTER_DEVICE=cups:QUEUE)"},
      {"cups:", {.Cause = FailureCause::QueueMissing, .Detail = ""}, Language::French,
       "cups: file inexistante (lpstat -v liste les files)"},
      // The device's own time-out, else the printer time-out.
      {"/dev/lp0", {.Cause = FailureCause::NoProgress, .Detail = "", .Seconds = 0}, Language::Italian,
       "/dev/lp0: nessun progresso in 30 s (la stampante non ha preso nulla: carta, cavo, alimentazione?)"},
      {"socket://10.0.0.9", {.Cause = FailureCause::NoConnection, .Detail = "", .Seconds = 5}, Language::Spanish,
       "socket://10.0.0.9: sin conexión en 5 s (¿está el servidor de impresión encendido y en esta red?)"},
      {"/dev/usb/lp0", {.Cause = FailureCause::WriteError, .Detail = "Input/output error"}, Language::German,
       "/dev/usb/lp0: Schreibfehler: Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(DescribeFailure(c.Destination, c.Failure, 30, c.Language), c.Line);
  }
}

// The cause's words stay whole; what does not fit is the scheduler's words
// first, then the start of the destination.
TEST(FailureSummary, WordsWholeDetailAndDestinationCutToTheRoom) {
  struct Case {
    const char* Destination;
    PrinterFailure Failure;
    int Columns;
    const char* Line;
  };
  const PrinterFailure refused{.Cause = FailureCause::SchedulerError, .Detail = "Forbidden by the scheduler's policy"};
  const Case cases[] = {
      {"cups:Marlet180", {.Cause = FailureCause::QueueMissing, .Detail = ""}, 38, "cups:Marlet180: Warteschlange fehlt"},
      {"cups:", {.Cause = FailureCause::QueueMissing, .Detail = ""}, 38, "cups: Warteschlange fehlt"},
      {"/dev/lp0", {.Cause = FailureCause::NoProgress, .Detail = "", .Seconds = 120}, 38,
       "/dev/lp0: 120 s ohne Fortschritt"},
      {"cups:office", refused, 61, "cups:office: CUPS-Fehler: Forbidden by the scheduler's policy"},
      {"cups:office", refused, 60, "cups:office: CUPS-Fehler: Forbidden by the scheduler's po..."},
      {"cups:office", refused, 38, "cups:office: CUPS-Fehler: Forbidden..."},
      // No room worth showing for the scheduler's words.
      {"cups:office", refused, 28, "cups:office: CUPS-Fehler"},
      {"ipp://printhost.example.org/printers/Marlet_180", {.Cause = FailureCause::QueueStopped, .Detail = ""},
       38, "...arlet_180: Warteschlange angehalten"},
      {"ipp://printhost.example.org/printers/Marlet_180", {.Cause = FailureCause::QueueStopped, .Detail = ""},
       46, "...inters/Marlet_180: Warteschlange angehalten"},
      // Cut by characters, not bytes.
      {"/dev/lp0", {.Cause = FailureCause::WriteError, .Detail = "Gerät äußerst überlastet"}, 32,
       "/dev/lp0: Schreibfehler: Gerä..."},
      // Too narrow for any of the destination: the words alone.
      {"/dev/usb/lp0", {.Cause = FailureCause::QueueNotAccepting, .Detail = ""}, 26, "nimmt keine Aufträge an"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(FailureSummary(c.Destination, c.Failure, 30, Language::German, c.Columns), c.Line);
  }
}

TEST(PrinterFailures, SeenOnceEachInOrderAndTheLastOneRepeatsIncluded) {
  PrinterFailures failures;
  EXPECT_EQ(failures.Last(), nullptr);
  failures.Record(FailureCause::Missing);
  failures.Record(FailureCause::PermissionDenied);
  failures.Record(FailureCause::Missing);
  ASSERT_EQ(failures.Seen().size(), 2u);
  EXPECT_EQ(failures.Seen()[1].Cause, FailureCause::PermissionDenied);
  ASSERT_NE(failures.Last(), nullptr);
  EXPECT_EQ(failures.Last()->Cause, FailureCause::Missing);
  failures.Record(FailureCause::WriteError, "No space left on device");
  EXPECT_EQ(*failures.Last(), (PrinterFailure{.Cause = FailureCause::WriteError, .Detail = "No space left on device"}));
}

}  // namespace
}  // namespace marletcal
