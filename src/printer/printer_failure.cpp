/*
 * Keeps the failures a device met and turns one into a line of text for the user. Record stores
 * the cause, detail and seconds as plain values; the words are chosen later, when DescribeFailure
 * looks the cause up with TextOf. WithSeconds then puts the time-out into words that have a place
 * for it.
 */
#include "printer/printer_failure.h"

#include <algorithm>
#include <utility>

namespace marletcal {
namespace {

// Both pointers refer to string literals, which last as long as the program, so the struct can be
// returned by value. Neither may be null: DescribeFailure reads the first character of Hint
// without a test.
struct CauseText {
  const char* Words;
  const char* Hint;  // empty: none
};

// Each case returns, so the line after the switch is reached just by a value without a case. A new
// cause needs its case here, or it reads as "unknown failure".
CauseText TextOf(FailureCause cause) {
  switch (cause) {
    case FailureCause::Missing:
      return {"missing", "if CUPS manages this printer, build with PRINTER_DEVICE=cups:QUEUE"};
    case FailureCause::NoReader: return {"nobody is reading it", "start the program that reads it first"};
    case FailureCause::PermissionDenied:
      return {"permission denied", "add yourself to the group lp and log in again, or build with PRINTER_DEVICE=cups:QUEUE"};
    case FailureCause::Busy: return {"busy", "another program, often CUPS, holds the printer; build with PRINTER_DEVICE=cups:QUEUE"};
    case FailureCause::OutOfPaper: return {"out of paper", ""};
    case FailureCause::OffLine: return {"off-line", "switch the printer on-line"};
    case FailureCause::PrinterError: return {"printer error", "check the printer's lights and cable"};
    case FailureCause::NoProgress: return {"no progress within %d s", "the printer took nothing: paper, cable, power?"};
    // No hint here: the detail recorded with the failure, such as the system's error text, tells
    // more.
    case FailureCause::WriteError: return {"write error", ""};
    case FailureCause::HostNotFound: return {"host not found", "check the name, or use its IP address"};
    case FailureCause::ConnectionRefused:
      return {"connection refused", "the print server is on, but nothing takes raw jobs on that port (usually 9100)"};
    case FailureCause::NoConnection: return {"no connection within %d s", "is the print server switched on and on this network?"};
    case FailureCause::ConnectionReset: return {"connection reset", "the print server dropped the job; was it switched off?"};
    case FailureCause::SchedulerNotRunning:
      return {"scheduler not running", "start CUPS, e.g. sudo systemctl start cups"};
    case FailureCause::NoDefaultQueue: return {"no default queue", "set one with lpoptions -d QUEUE, or build with PRINTER_DEVICE=cups:QUEUE"};
    case FailureCause::QueueMissing: return {"queue missing", "lpstat -v lists the queues"};
    case FailureCause::QueueStopped: return {"queue stopped", "enable it with cupsenable QUEUE"};
    case FailureCause::QueueNotAccepting: return {"queue not accepting jobs", "let it accept jobs with cupsaccept QUEUE"};
    case FailureCause::JobStopped: return {"job stopped", "lpstat -l -p QUEUE says why"};
    case FailureCause::JobAborted:
      return {"job aborted", "lpstat -l -p QUEUE says why; OK sends the whole job again, so the printer may print part of it twice"};
    case FailureCause::JobCancelled:
      return {"job cancelled", "OK sends the whole job again, so the printer may print part of it twice"};
    case FailureCause::JobNotCompleted: return {"job not completed within %d s", "is the printer on? lpstat -l -p QUEUE"};
    case FailureCause::SchedulerError: return {"scheduler error", ""};
    case FailureCause::JobHeld: return {"job held", "release it with lp -i JOB -H resume (lpstat -o lists the jobs)"};
    case FailureCause::PrinterReportsProblem: return {"printer reports a problem", "lpstat -l -p QUEUE says more"};
    case FailureCause::SchedulerNotAnswering:
      return {"scheduler not answering within %d s", "is CUPS stopped or overloaded? sudo systemctl restart cups"};
    case FailureCause::SchedulerConnectionLost:
      return {"connection to the scheduler lost", "was CUPS restarted? OK asks it again"};
    case FailureCause::NoRawJobs:
      return {"the printer takes no raw jobs",
              "it takes neither application/vnd.cups-raw nor application/octet-stream; print through a CUPS queue or socket://HOST"};
    case FailureCause::DefaultQueueUnknown:
      return {"default queue missing", "lpstat -v lists the queues; lpoptions -d QUEUE sets another default"};
    case FailureCause::JobGone:
      return {"job gone from the scheduler", "OK sends the whole job again, so the printer may print part of it twice"};
    case FailureCause::NothingAtResource:
      return {"no printer or queue at that address",
              "printers take jobs at ipp://HOST/ipp/print, print servers at ipp://HOST/printers/QUEUE"};
  }
  return {"unknown failure", ""};
}

// Replaces the first %d by a plain search, not a format call, so words without one come back
// unchanged. With 30, "no progress within %d s" becomes "no progress within 30 s".
std::string WithSeconds(const char* words, int seconds) {
  std::string text(words);
  if (const std::size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(seconds));
  return text;
}

}  // namespace

// Keeps one entry for each distinct failure, in the order first met: the same failure met ten
// times adds one entry, not ten.
void PrinterFailures::Record(FailureCause cause, std::string detail, int seconds) {
  PrinterFailure failure{cause, std::move(detail), seconds};
  // The search needs the failure whole, so it is moved into the list just after nothing equal was
  // found.
  if (std::find(seen_.begin(), seen_.end(), failure) == seen_.end()) seen_.push_back(std::move(failure));
}

// The parts come in a fixed order: destination, words, detail, hint in brackets. Off-line without
// a detail gives "/dev/lp0: off-line (switch the printer on-line)".
std::string DescribeFailure(std::string_view destination, const PrinterFailure& failure, int timeOutSeconds) {
  const CauseText text = TextOf(failure.Cause);
  std::string line(destination);
  line += ": ";
  // A failure's own seconds win; zero or less means it has none, and the caller's time-out is
  // named instead.
  line += WithSeconds(text.Words, failure.Seconds > 0 ? failure.Seconds : timeOutSeconds);
  if (!failure.Detail.empty()) line += ": " + failure.Detail;
  if (text.Hint[0] != '\0') line += std::string(" (") + text.Hint + ")";
  return line;
}

}  // namespace marletcal
