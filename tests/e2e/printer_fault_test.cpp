// Printer faults through the real device layer: the end-to-end build in tmux
// with its capture path turned into the faulty printer (missing, not
// writable, a FIFO whose reader leaves or stops reading, /dev/full). Each run
// has two faults: after the first the device is repaired and OK goes on with
// the failed step (from the first byte not taken where the device stayed
// open, from its first byte where it had to be opened again); after the
// second the device is repaired too, but Exit ends the run, and nothing more
// reaches the device (no SessionEndCmd, though the colour model asks for it
// at a normal end). The virtual printer then checks the stream the device
// finally received.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "fault_run.h"
#include "fault_screens.h"
#include "fifo_printer.h"
#include "printed_run.h"
#include "printer_capture.h"
#include "road_names.h"
#include "support/temp_folder.h"
#include "virtual_printer_check.h"

namespace marletcal::e2e {
namespace {

using test::GermanNarrowLabel;
using test::LabelLine;

constexpr auto TimeOut = std::chrono::milliseconds(MARLETCAL_PRINTER_TIMEOUT_MS);

// A failure ten bytes into the first label line with this field: the step
// that failed is that label line.
struct FailurePoint {
  std::size_t StepStart;
  std::size_t FailedAt;
};
FailurePoint InFirstLabelLine(const std::string& job, const char* field) {
  const std::size_t start = job.find(LabelLine(GermanNarrowLabel, field));
  if (start == std::string::npos) throw std::logic_error("no such label line in the job");
  return {start, start + 10};
}

// Whatever the test put at the capture path is gone afterwards, and the
// capture's neighbours the test made too.
struct CapturePathGuard {
  ~CapturePathGuard() {
    std::error_code ignored;
    std::filesystem::remove(Path, ignored);
    std::filesystem::remove(Path + ".away", ignored);
  }
  std::string Path = MARLETCAL_PRINTER_CAPTURE;
};

// The program has ended, and told on standard error the one cause of both
// faults of the run, as a user reads it.
void ExpectEndedAtOnce(FaultRun& run, const std::string& cause) {
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), "marletcal: " + std::string(MARLETCAL_PRINTER_CAPTURE) + ": " + cause + "\n");
  EXPECT_TRUE(run.Program().TtyModeRestored());
}

// The run ended with no printer failure, and so with nothing on standard error.
void ExpectEndedWithoutFault(FaultRun& run) {
  EXPECT_EQ(run.Program().WaitForEnd(), 0);
  EXPECT_EQ(run.Program().Errors(), "");
  EXPECT_TRUE(run.Program().TtyModeRestored());
}

const std::string NoProgressCause = std::to_string(MARLETCAL_PRINTER_TIMEOUT_MS / 1000) +
                                    " s ohne Fortschritt (der Drucker hat nichts angenommen: Papier, Kabel, Strom?)";

// The file is missing when the colour pattern opens the printer: the dialog
// comes over the alignment screen; OK while it is still missing brings it
// again and creates nothing; with the file back the whole pattern prints.
// The confirmation then finds the file moved away; it comes back, and Exit
// ends the run.
TEST(PrinterFault, DeviceMissingAtOpen) {
  CapturePathGuard guard;
  PrinterCapture capture;
  capture.Remove();
  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  run.Press("Enter");  // Justieren
  ASSERT_TRUE(run.WaitFor("the notice", ShowsNotice));
  run.Press("Enter");  // Ja: the colour pattern, the run's first job
  const auto dialog = run.WaitFor("the dialog over the alignment screen", NotRespondingOver(ShowsAlignmentScreen));
  ASSERT_TRUE(dialog);
  // Above the buttons: the path, its start cut to leave the cause room.
  std::string causeRow = dialog->Text(15, 21, 38);
  causeRow.erase(causeRow.find_last_not_of(' ') + 1);
  const std::string cause = ": nicht vorhanden";
  ASSERT_TRUE(causeRow.starts_with("...") && causeRow.ends_with(cause)) << Dump(*dialog);
  EXPECT_TRUE(std::string_view(MARLETCAL_PRINTER_CAPTURE).ends_with(causeRow.substr(3, causeRow.size() - 3 - cause.size())))
      << causeRow;

  run.Press("Enter");  // OK, the file still missing
  EXPECT_TRUE(run.HoldsFor(NotRespondingOver(ShowsAlignmentScreen), 500ms));
  EXPECT_FALSE(capture.Exists()) << "the program created the printer file";

  capture.CreateEmpty();
  run.Press("Enter");  // OK
  const std::string pattern = ColourPatternStream(AlignmentFrame(SessionStartColour));
  ASSERT_TRUE(run.WaitFor("the alignment screen without the dialog", Without(ShowsAlignmentScreen)));
  EXPECT_TRUE(Eventually([&] { return capture.Size() >= pattern.size(); }, 30s));
  EXPECT_TRUE(SameStream(capture.Read(), pattern));

  std::filesystem::rename(capture.Path(), capture.Path() + ".away");
  run.Type("3");
  run.Press("Enter");  // Fortsetzen: the alignment confirmation prints before its screen shows
  ASSERT_TRUE(run.WaitFor("the dialog over the alignment screen being left", NotRespondingOver(ShowsAlignmentScreen)));
  std::filesystem::rename(capture.Path() + ".away", capture.Path());
  run.Press("M-e");  // Beenden
  ExpectEndedAtOnce(run, "nicht vorhanden (verwaltet CUPS diesen Drucker, bauen Sie mit "
                         "PRINTER_DEVICE=cups:WARTESCHLANGE)");
  EXPECT_TRUE(SameStream(capture.Read(), pattern));
  EXPECT_TRUE(AcceptedByVirtualPrinter(
      capture.Read(), Join({{"run start, colour set"}, AlignmentPatternOffsets(), {"sheet 1, 80 columns"}})));
}

// The program runs as nobody, and the root-owned file is not writable for
// it (0644): the direct entry's confirmation, the first job, is refused at
// the open. Made writable (0666), OK prints it whole. Refused again at the
// second confirmation, made writable again, Exit ends the run.
TEST(PrinterFault, PermissionDenied) {
  if (const auto why = FaultRun::WhyNobodyCannotRun()) GTEST_SKIP() << *why;
  CapturePathGuard guard;
  PrinterCapture capture;
  capture.CreateEmpty();
  const auto allow = [&](bool writable) {
    ASSERT_EQ(chmod(capture.Path().c_str(), writable ? 0666 : 0644), 0);
  };
  allow(false);
  FaultRun run(FaultRun::User::Nobody);
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  run.Press("Tab");
  run.Press("Down");   // optValue
  run.Press("Enter");  // Justieren: direct entry
  ASSERT_TRUE(run.WaitFor("the direct-entry screen", ShowsDirectEntry));
  run.Type("-4");
  run.Press("Enter");  // Fortsetzen: the confirmation
  ASSERT_TRUE(run.WaitFor("the dialog over the direct-entry screen", NotRespondingOver(ShowsDirectEntry)));
  EXPECT_EQ(capture.Size(), 0u);

  allow(true);
  run.Press("Enter");  // OK
  const std::string confirmation =
      CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(-4));
  ASSERT_TRUE(run.WaitFor("the confirmation screen", Without(ShowsConfirmationScreen)));
  EXPECT_TRUE(SameStream(capture.Read(), confirmation));

  allow(false);
  run.Press("Escape");  // Neu Justieren
  ASSERT_TRUE(run.WaitFor("the direct-entry screen again", Without(ShowsDirectEntry)));
  run.Type("6");
  run.Press("Enter");
  ASSERT_TRUE(run.WaitFor("the dialog over the direct-entry screen", NotRespondingOver(ShowsDirectEntry)));
  allow(true);
  run.Press("M-e");  // Beenden
  ExpectEndedAtOnce(run, "Zugriff verweigert (treten Sie der Gruppe lp bei und melden Sie sich neu an, oder bauen "
                         "Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE)");
  EXPECT_TRUE(SameStream(capture.Read(), confirmation));
  EXPECT_TRUE(AcceptedByVirtualPrinter(capture.Read(),
                                       {"run start, colour set", "bidirectional offset -4", "sheet 1, 80 columns"}));
}

// Blocks the program in the middle of a job with the printer FIFO full, then
// takes every byte it wrote and lets the reader go while it is stopped, so
// that no written byte is lost with the pipe: the write that was waiting
// finds no reader.
void LeaveWhileBlocked(FaultRun& run, FifoPrinter& printer) {
  ASSERT_TRUE(printer.WaitUntilStalled(10s)) << "the program did not fill the pipe";
  // Continued whatever happens, so that no stopped program outlives the test.
  struct Stopped {
    explicit Stopped(int pid) : Pid(pid) { EXPECT_EQ(kill(Pid, SIGSTOP), 0); }
    ~Stopped() { EXPECT_EQ(kill(Pid, SIGCONT), 0); }
    int Pid;
  } stopped(run.Program().Pid());
  printer.Leave();
}

// The colour pattern blocks ten bytes into the first black label line of row
// 5, the reader goes away: the dialog comes over the alignment screen. OK
// while the reader is away brings the dialog again and sends nothing; the
// program kept the FIFO open, so with the reader back OK goes on with that
// label line from its first byte not taken, and every byte arrives once. The
// calibration pattern later loses its reader the same way; the reader comes
// back, and Exit ends the run.
TEST(PrinterFault, FifoReaderGoesAwayInTheMiddleOfAJobAndComesBack) {
  CapturePathGuard guard;
  FifoPrinter printer(MARLETCAL_PRINTER_CAPTURE);
  printer.Arrive();
  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());

  const std::string pattern = ColourPatternStream(AlignmentFrame(SessionStartColour));
  const FailurePoint first = InFirstLabelLine(pattern, "  5");
  printer.StallAfter(first.FailedAt);
  run.Press("Enter");  // Justieren
  ASSERT_TRUE(run.WaitFor("the notice", ShowsNotice));
  run.Press("Enter");  // Ja: the colour pattern
  LeaveWhileBlocked(run, printer);
  ASSERT_TRUE(run.WaitFor("the dialog over the alignment screen", NotRespondingOver(ShowsAlignmentScreen)));
  EXPECT_TRUE(SameStream(printer.Received(), pattern.substr(0, first.FailedAt)));

  run.Press("Enter");  // OK, no reader yet
  EXPECT_TRUE(run.HoldsFor(NotRespondingOver(ShowsAlignmentScreen), 500ms));
  printer.Arrive();
  run.Press("Enter");  // OK
  std::string expected = pattern;
  ASSERT_TRUE(run.WaitFor("the alignment screen without the dialog", Without(ShowsAlignmentScreen)));
  ASSERT_TRUE(printer.WaitForReceived(expected.size(), 5s));
  EXPECT_TRUE(SameStream(printer.Received(), expected));

  run.Type("2");
  run.Press("Enter");  // Fortsetzen: the alignment confirmation
  expected += ColourConfirmationStream(AlignmentConfirmationFrame(), Value(2));
  ASSERT_TRUE(run.WaitFor("the alignment confirmation screen", Without(ShowsAlignmentConfirmation)));
  ASSERT_TRUE(printer.WaitForReceived(expected.size(), 5s));

  const std::string calibration = CalibrationPatternStream(PatternFrame("", "Marlet TINTA", 24));
  const FailurePoint second = InFirstLabelLine(calibration, " 10");
  printer.StallAfter(second.FailedAt);
  run.Press("Enter");  // Fortsetzen: the calibration pattern
  LeaveWhileBlocked(run, printer);
  ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsPatternScreen)));
  printer.Arrive();
  run.Press("M-e");  // Beenden
  ExpectEndedAtOnce(run, "wird nicht gelesen (starten Sie zuerst das Programm, das daraus liest)");
  expected += calibration.substr(0, second.FailedAt);
  EXPECT_TRUE(printer.WaitForReceived(expected.size(), 2s));
  EXPECT_TRUE(SameStream(printer.Received(), expected));
  // The calibration pattern stops in row 10's label line: its sheet stays in.
  PrinterEntries rowsSent = CalibrationPatternOffsets();
  rowsSent.resize(6);  // 20 down to 10
  EXPECT_TRUE(AcceptedByVirtualPrinter(
      printer.Received(),
      Join({{"run start, colour set"},
            AlignmentPatternOffsets(),
            {"sheet 1, 80 columns", "black/colour offset 2", "sheet 2, 80 columns"},
            rowsSent,
            {"sheet 3, 80 columns, never ejected (no form feed)"}})));
}

// Makes the capture path a link to the target.
void PointAt(const std::string& target) {
  const std::string path = MARLETCAL_PRINTER_CAPTURE;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  std::filesystem::create_symlink(target, path);
}

// The printer is /dev/full: it opens, and every write fails with ENOSPC, so
// the calibration pattern fails at its first byte (SessionStartCmd) and the
// dialog comes over the pattern screen. OK while the link still names
// /dev/full brings the dialog again. With the link pointing at a file, OK
// takes up that file and the whole pattern prints. The confirmation fails
// the same way at its first byte; the link points at the file again, and
// Exit ends the run.
TEST(PrinterFault, DevFullRefusesEveryWrite) {
  CapturePathGuard guard;
  // A folder of its own: another checkout's run may be at the same row.
  const test::TempFolder dir("marletcal-fault-full");
  PrinterCapture file((dir / "printer").string());
  file.CreateEmpty();
  PointAt("/dev/full");

  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  run.Press("Enter");  // Justieren
  ASSERT_TRUE(run.WaitFor("the notice", ShowsNotice));
  run.Press("M-n");  // Nein: the calibration pattern, the run's first job
  ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen", NotRespondingOver(ShowsPatternScreen)));
  run.Press("Enter");  // OK, still /dev/full
  EXPECT_TRUE(run.HoldsFor(NotRespondingOver(ShowsPatternScreen), 500ms));

  PointAt(file.Path());
  run.Press("Enter");  // OK
  const std::string pattern = CalibrationPatternStream(PatternFrame(SessionStartColour, "Marlet TINTA", 24));
  ASSERT_TRUE(run.WaitFor("the pattern screen without the dialog", Without(ShowsPatternScreen)));
  EXPECT_TRUE(Eventually([&] { return file.Size() >= pattern.size(); }, 30s));
  EXPECT_TRUE(SameStream(file.Read(), pattern));

  PointAt("/dev/full");
  run.Type("-2");
  run.Press("Enter");  // Fortsetzen: the confirmation prints before its screen shows
  ASSERT_TRUE(run.WaitFor("the dialog over the pattern screen being left", NotRespondingOver(ShowsPatternScreen)));
  PointAt(file.Path());
  run.Press("M-e");  // Beenden
  ExpectEndedAtOnce(run, "kein Papier");
  EXPECT_TRUE(SameStream(file.Read(), pattern));
  EXPECT_TRUE(AcceptedByVirtualPrinter(
      file.Read(), Join({{"run start, colour set"}, CalibrationPatternOffsets(), {"sheet 1, 80 columns"}})));
}

// The reader stops taking bytes ten bytes into the first label line of the
// direct entry's confirmation (the run's first job): after the time-out the
// dialog comes over the direct-entry screen. The reader takes bytes again,
// and OK goes on with that label line from its first byte not taken, on the
// same open FIFO. The second confirmation stalls the same way, and Exit ends the run.
TEST(PrinterFault, WriterBlocksPastTheTimeOut) {
  CapturePathGuard guard;
  FifoPrinter printer(MARLETCAL_PRINTER_CAPTURE);
  printer.Arrive();
  FaultRun run;
  ASSERT_TRUE(run.Program().WaitForIntroduction());
  run.Press("Tab");
  run.Press("Down");   // optValue
  run.Press("Enter");  // Justieren: direct entry
  ASSERT_TRUE(run.WaitFor("the direct-entry screen", ShowsDirectEntry));

  const std::string confirmation =
      CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(4));
  const FailurePoint first = InFirstLabelLine(confirmation, "  4");
  printer.StallAfter(first.FailedAt);
  run.Type("4");
  run.Press("Enter");  // Fortsetzen
  ASSERT_TRUE(printer.WaitUntilStalled(10s)) << "the program did not fill the pipe";
  const auto stalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(run.WaitFor("the dialog over the direct-entry screen", NotRespondingOver(ShowsDirectEntry),
                          TimeOut + 5s));
  const auto waited = std::chrono::steady_clock::now() - stalled;
  // Measured from when the pipe was seen full, which may be late on a busy machine.
  EXPECT_GE(waited, TimeOut / 2) << "the step failed long before the time-out";

  printer.Resume();
  EXPECT_TRUE(SameStream(printer.Received(), confirmation.substr(0, first.FailedAt)));
  run.Press("Enter");  // OK: the pipe kept what it took, the step goes on after it
  std::string expected = confirmation;
  ASSERT_TRUE(run.WaitFor("the confirmation screen", Without(ShowsConfirmationScreen)));
  ASSERT_TRUE(printer.WaitForReceived(expected.size(), 5s));
  EXPECT_TRUE(SameStream(printer.Received(), expected));

  run.Press("Escape");  // Neu Justieren
  ASSERT_TRUE(run.WaitFor("the direct-entry screen again", Without(ShowsDirectEntry)));
  const std::string second = CalibrationConfirmationStream(ConfirmationFrame("", "Marlet TINTA", 20), Value(-6));
  const FailurePoint secondPoint = InFirstLabelLine(second, " -6");
  printer.StallAfter(secondPoint.FailedAt);
  run.Type("-6");
  run.Press("Enter");
  ASSERT_TRUE(printer.WaitUntilStalled(10s)) << "the program did not fill the pipe";
  ASSERT_TRUE(run.WaitFor("the dialog over the direct-entry screen", NotRespondingOver(ShowsDirectEntry),
                          TimeOut + 5s));
  printer.Resume();
  run.Press("M-e");  // Beenden
  ExpectEndedAtOnce(run, NoProgressCause);
  expected += second.substr(0, secondPoint.FailedAt);
  EXPECT_TRUE(printer.WaitForReceived(expected.size(), 2s));
  EXPECT_TRUE(SameStream(printer.Received(), expected));
  // Nothing went out twice: the first sheet is as wide as its label lines.
  EXPECT_TRUE(AcceptedByVirtualPrinter(printer.Received(),
                                       {"run start, colour set", "bidirectional offset 4", "sheet 1, 80 columns",
                                        "bidirectional offset -6", "sheet 2, 80 columns, never ejected (no form feed)"}));
}

// Whether the program's terminal holds typed bytes it has not read yet.
bool TypedAheadAtThePane(FaultRun& run) {
  const std::string tty = run.Tmux().Display("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  int pending = 0;
  const bool any = ioctl(fd, FIONREAD, &pending) == 0 && pending > 0;
  close(fd);
  return any;
}

// Into the direct-entry screen, with a FIFO reader that stalls ten bytes into
// the first label line of the confirmation of 4.
struct StalledConfirmation {
  explicit StalledConfirmation(FaultRun& run, FifoPrinter& printer) {
    printer.Arrive();
    if (!run.Program().WaitForIntroduction()) throw std::runtime_error("no introduction screen");
    run.Press("Tab");
    run.Press("Down");   // optValue
    run.Press("Enter");  // Justieren: direct entry
    if (!run.WaitFor("the direct-entry screen", ShowsDirectEntry)) throw std::runtime_error("no direct entry");
    printer.StallAfter(InFirstLabelLine(Stream, "  4").FailedAt);
    run.Type("4");
    run.Press("Enter");  // Fortsetzen: the confirmation prints before its screen shows
    if (!printer.WaitUntilStalled(10s)) throw std::runtime_error("the program did not fill the pipe");
  }
  const std::string Stream =
      CalibrationConfirmationStream(ConfirmationFrame(SessionStartColour, "Marlet TINTA", 20), Value(4));
};

// An impatient Enter while the confirmation prints is dropped when the job
// ends: the confirmation screen then waits, and only the next Enter presses
// its Fertig (the run ends, the colour model's end command sent).
TEST(PrinterFault, EnterTypedDuringTheConfirmationPrintIsDropped) {
  CapturePathGuard guard;
  FifoPrinter printer(MARLETCAL_PRINTER_CAPTURE);
  FaultRun run;
  const StalledConfirmation job(run, printer);
  run.Press("Enter");
  ASSERT_TRUE(Eventually([&] { return TypedAheadAtThePane(run); }, 30s)) << "the Enter did not arrive";
  printer.Resume();
  ASSERT_TRUE(printer.WaitForReceived(job.Stream.size(), 5s));
  ASSERT_TRUE(run.WaitFor("the confirmation screen", Without(ShowsConfirmationScreen)));
  EXPECT_TRUE(run.HoldsFor(Without(ShowsConfirmationScreen), 1s));
  EXPECT_TRUE(SameStream(printer.Received(), job.Stream));

  run.Press("Enter");  // Fertig
  ExpectEndedWithoutFault(run);
  EXPECT_GT(printer.Received().size(), job.Stream.size()) << "no end command after the confirmation";
}

// Enters pressed at a stuck printer wait in the terminal until the step times
// out; none of them answers the dialog that then comes.
TEST(PrinterFault, EntersTypedAtAStuckPrinterDoNotAnswerItsDialog) {
  CapturePathGuard guard;
  FifoPrinter printer(MARLETCAL_PRINTER_CAPTURE);
  FaultRun run;
  const StalledConfirmation job(run, printer);
  for (int i = 0; i < 3; ++i) run.Press("Enter");
  ASSERT_TRUE(Eventually([&] { return TypedAheadAtThePane(run); }, 30s)) << "the Enters did not arrive";
  ASSERT_TRUE(run.WaitFor("the dialog over the direct-entry screen", NotRespondingOver(ShowsDirectEntry),
                          TimeOut + 5s));
  EXPECT_TRUE(run.HoldsFor(NotRespondingOver(ShowsDirectEntry), 1s));
  printer.Resume();
  run.Press("M-e");  // Beenden
  ExpectEndedAtOnce(run, NoProgressCause);
}

}  // namespace
}  // namespace marletcal::e2e
