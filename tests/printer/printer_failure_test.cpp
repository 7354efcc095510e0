// The words about a failure: the line on standard error in the build's
// language, and the short line of the not-responding dialog, cut to its room.
#include <gtest/gtest.h>

#include <string>

#include "printer/transport/failure_words.h"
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

// The missing default queue is told by where it was named, with what to
// change there; a packaged program names a package to install, never a build.
TEST(DescribeFailure, CausesNameWhereTheyCameFromAndWhatToChange) {
  struct Case {
    const char* What;
    PrinterFailure Failure;
    BuildOrigin Origin;
    marletcal::Language Language;
    const char* Line;
  };
  constexpr auto Source = BuildOrigin::Source;
  constexpr auto Package = BuildOrigin::Package;
  const Case cases[] = {
      {"PRINTER", {.Cause = FailureCause::DefaultQueueUnknownFromPrinter, .Detail = "PRINTER=other"}, Source,
       Language::English, "cups: default queue missing: PRINTER=other (unset PRINTER or set it to a queue lpstat -v lists)"},
      {"LPDEST", {.Cause = FailureCause::DefaultQueueUnknownFromLpdest, .Detail = "LPDEST=other"}, Package, Language::German,
       "cups: Standarddrucker fehlt: LPDEST=other (entfernen Sie LPDEST oder setzen Sie es auf eine Warteschlange "
       "aus lpstat -v)"},
      {"lpoptions", {.Cause = FailureCause::DefaultQueueUnknown, .Detail = "~/.cups/lpoptions: Default Marlet_180"},
       Source, Language::English,
       "cups: default queue missing: ~/.cups/lpoptions: Default Marlet_180 (lpstat -v lists the queues; lpoptions "
       "-d QUEUE sets another default)"},
      {"no default, source build", {.Cause = FailureCause::NoDefaultQueue, .Detail = ""}, Source, Language::English,
       "cups: no default queue (set one with lpoptions -d QUEUE, or build with PRINTER_DEVICE=cups:QUEUE)"},
      {"no default, package", {.Cause = FailureCause::NoDefaultQueue, .Detail = ""}, Package, Language::English,
       "cups: no default queue (set one with lpoptions -d QUEUE, or install a marletcal package made for "
       "cups:QUEUE)"},
      {"missing device, package", {.Cause = FailureCause::Missing, .Detail = ""}, Package, Language::Spanish,
       "cups: no existe (si CUPS gestiona esta impresora, instale el paquete marletcal estándar, que imprime "
       "mediante CUPS)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(DescribeFailure("cups:", c.Failure, 30, c.Language, c.Origin), c.Line);
  }
}

// No hint of a packaged program, in any language, asks for a build.
TEST(DescribeFailure, APackageNeverSaysBuild) {
  for (int value = 0; value < 64; ++value) {
    const auto cause = static_cast<FailureCause>(value);
    if (!HasWords(cause)) continue;
    for (const Language language : {Language::English, Language::French, Language::German, Language::Italian, Language::Spanish}) {
      const std::string_view hint = WordsOf(cause, language, BuildOrigin::Package).Hint;
      EXPECT_EQ(hint.find("PRINTER_DEVICE"), std::string_view::npos) << language << " " << value << ": " << hint;
    }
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
      // A setting that names a missing queue stays whole: the fixed words are cut first.
      {"cups:", {.Cause = FailureCause::DefaultQueueUnknownFromPrinter, .Detail = "PRINTER=other"}, 38,
       "cups: Standarddrucke...: PRINTER=other"},
      {"cups:", {.Cause = FailureCause::DefaultQueueUnknownFromLpdest, .Detail = "LPDEST=Marlet_180_office"}, 38,
       "cups: Sta...: LPDEST=Marlet_180_office"},
      {"cups:", {.Cause = FailureCause::DefaultQueueUnknown, .Detail = "~/.cups/lpoptions: Default Marlet_180"}, 38,
       "~/.cups/lpoptions: Default Marlet_180"},
      {"cups:", {.Cause = FailureCause::DefaultQueueUnknown, .Detail = "/etc/cups/lpoptions: Default Marlet_180"}, 38,
       ".../cups/lpoptions: Default Marlet_180"},  // the file's end names the queue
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
