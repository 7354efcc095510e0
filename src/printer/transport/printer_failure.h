#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/messages/language.h"
#include "printer/transport/build_origin.h"

namespace marletcal {

// Why a step failed, in the terms a user can act on.
enum class FailureCause {
  Missing,             // no device at the path
  NoReader,            // a FIFO with nobody reading it
  PermissionDenied,
  Busy,
  OutOfPaper,
  OffLine,
  PrinterError,
  NoProgress,          // took nothing within the time-out
  WriteError,          // any other system error (Detail names it)
  HostNotFound,
  ConnectionRefused,
  NoConnection,        // no answer to the connect within the time-out
  ConnectionReset,
  ConnectionClosed,    // the printer ended the connection before the job's end
  SchedulerNotRunning,
  NoDefaultQueue,
  QueueMissing,
  QueueStopped,        // Detail: the queue's state message, if any
  QueueNotAccepting,
  JobStopped,
  JobAborted,          // ended unfinished: sent again whole after OK
  JobCancelled,        // ended unfinished: sent again whole after OK
  JobNotCompleted,     // still not completed at the time-out
  SchedulerError,      // any other answer of the scheduler (Detail names it)
  JobHeld,
  PrinterReportsProblem,    // Detail: the reasons and the printer's message
  SchedulerNotAnswering,    // no answer within the time-out
  SchedulerConnectionLost,  // the connection ended before the answer
  NoRawJobs,                // the printer lists no format that takes bytes as they are
  DefaultQueueUnknown,      // Detail: the lpoptions file's line that names it
  DefaultQueueUnknownFromPrinter,  // Detail: PRINTER=NAME
  DefaultQueueUnknownFromLpdest,   // Detail: LPDEST=NAME
  JobGone,                  // the scheduler no longer knows the job: sent again whole after OK
  NothingAtResource,        // an IPP address with no printer or queue behind its path
  // An ipp:// or ipps:// destination, where the other end is the printer:
  PrinterConnectionLost,    // the connection ended before the answer, or the answer was no IPP
  PrinterNotAnswering,      // no answer within the time-out
  PrinterUnreachable,       // no connection to its address
  TlsFailed,                // no TLS at the address, or its certificate refused
  PrinterStopped,           // Detail: its state message, if any
  PrinterNotAccepting,
  PrinterRefusedJob,        // any other answer (Detail names it)
  PrinterBusy,              // it printed another job for the whole time-out
  // A job delivered earlier that the printer later ended unprinted: seen at
  // the end of the run, told only on standard error.
  JobNotPrinted,
};

struct PrinterFailure {
  FailureCause Cause;
  // The system's or the scheduler's own words, where the cause alone does
  // not say enough; empty otherwise.
  std::string Detail;
  // The time-out that ran out, for the causes that name one; 0 for the
  // others, and where the device leaves it to the printer time-out.
  int Seconds = 0;
  bool operator==(const PrinterFailure&) const = default;
};

// Every distinct failure of a run, in the order first seen, and the one
// recorded last.
class PrinterFailures {
 public:
  void Record(FailureCause cause, std::string detail = {}, int seconds = 0);
  bool Empty() const { return seen_.empty(); }
  const std::vector<PrinterFailure>& Seen() const { return seen_; }
  // The failure of the latest failed step; null before the first.
  const PrinterFailure* Last() const { return last_ ? &seen_[*last_] : nullptr; }

 private:
  std::vector<PrinterFailure> seen_;
  std::optional<std::size_t> last_;
};

// A wait's length as a cause names it: whole seconds, rounded, at least 1.
int WholeSeconds(std::chrono::steady_clock::duration waited);

// One line for standard error in that language, without the
// program's name: the destination, the cause in plain words, and a hint where
// one helps. A failure that names no time-out of its own is told with
// timeOutSeconds.
std::string DescribeFailure(std::string_view destination, const PrinterFailure& failure, int timeOutSeconds,
                            Language language = Language::English, BuildOrigin origin = BuildOrigin::Source);

// The destination and the cause without the hint, in at most `columns`
// characters (UTF-8 as the words): the cause's words always whole, the
// scheduler's or the system's own words cut to the room left, and a
// destination too long for the rest shortened to its end, where the queue's
// or the device's name stands. Where the detail is what the user must change
// (the missing default queue and the setting that names it) it stays whole
// and the cause's words are cut instead.
std::string FailureSummary(std::string_view destination, const PrinterFailure& failure, int timeOutSeconds,
                           Language language, int columns);

}  // namespace marletcal
