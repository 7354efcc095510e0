/*
 * Turns a failure's cause into the two texts shown for it, what went wrong and what to do about
 * it, in the wanted language. A cause is first mapped to a pair of message identifiers, and only
 * then are the texts looked up. For a program installed from a package, a second and much shorter
 * table replaces the hint of some causes. The mapping keeps no state, so the calls can come in any
 * order.
 */
#include "printer/transport/failure_words.h"

#include <optional>

#include "catalogue/messages/messages.h"

namespace marletcal {
namespace {

// Identifiers and not texts, so that the mapping is the same for every language.
struct CauseMessages {
  Message Words, Hint;
};

// Every cause has its messages: a cause without them stops every build,
// warnings as errors or not, and the dialog's fit test checks each in every
// language.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::optional<CauseMessages> MessagesOf(FailureCause cause) {
  // There must be no default here: -Wswitch is silent about missing enumerators once a switch has
  // one, and the error raised above would no longer catch a new cause. Whoever adds a cause adds
  // its Words and Hint messages along with the case. The order of the cases has no effect.
  switch (cause) {
    case FailureCause::Missing: return CauseMessages{Message::MissingWords, Message::MissingHint};
    case FailureCause::NoReader: return CauseMessages{Message::NoReaderWords, Message::NoReaderHint};
    case FailureCause::PermissionDenied:
      return CauseMessages{Message::PermissionDeniedWords, Message::PermissionDeniedHint};
    case FailureCause::Busy: return CauseMessages{Message::BusyWords, Message::BusyHint};
    case FailureCause::OutOfPaper: return CauseMessages{Message::OutOfPaperWords, Message::OutOfPaperHint};
    case FailureCause::OffLine: return CauseMessages{Message::OffLineWords, Message::OffLineHint};
    case FailureCause::PrinterError: return CauseMessages{Message::PrinterErrorWords, Message::PrinterErrorHint};
    case FailureCause::NoProgress: return CauseMessages{Message::NoProgressWords, Message::NoProgressHint};
    case FailureCause::WriteError: return CauseMessages{Message::WriteErrorWords, Message::WriteErrorHint};
    case FailureCause::HostNotFound: return CauseMessages{Message::HostNotFoundWords, Message::HostNotFoundHint};
    case FailureCause::ConnectionRefused:
      return CauseMessages{Message::ConnectionRefusedWords, Message::ConnectionRefusedHint};
    case FailureCause::NoConnection: return CauseMessages{Message::NoConnectionWords, Message::NoConnectionHint};
    case FailureCause::ConnectionReset:
      return CauseMessages{Message::ConnectionResetWords, Message::ConnectionResetHint};
    case FailureCause::ConnectionClosed:
      return CauseMessages{Message::ConnectionClosedWords, Message::ConnectionClosedHint};
    case FailureCause::SchedulerNotRunning:
      return CauseMessages{Message::SchedulerNotRunningWords, Message::SchedulerNotRunningHint};
    case FailureCause::NoDefaultQueue:
      return CauseMessages{Message::NoDefaultQueueWords, Message::NoDefaultQueueHint};
    case FailureCause::QueueMissing: return CauseMessages{Message::QueueMissingWords, Message::QueueMissingHint};
    case FailureCause::QueueStopped: return CauseMessages{Message::QueueStoppedWords, Message::QueueStoppedHint};
    case FailureCause::QueueNotAccepting:
      return CauseMessages{Message::QueueNotAcceptingWords, Message::QueueNotAcceptingHint};
    case FailureCause::JobStopped: return CauseMessages{Message::JobStoppedWords, Message::JobStoppedHint};
    case FailureCause::JobAborted: return CauseMessages{Message::JobAbortedWords, Message::JobAbortedHint};
    case FailureCause::JobCancelled: return CauseMessages{Message::JobCancelledWords, Message::JobCancelledHint};
    case FailureCause::JobNotCompleted:
      return CauseMessages{Message::JobNotCompletedWords, Message::JobNotCompletedHint};
    case FailureCause::SchedulerError:
      return CauseMessages{Message::SchedulerErrorWords, Message::SchedulerErrorHint};
    case FailureCause::JobHeld: return CauseMessages{Message::JobHeldWords, Message::JobHeldHint};
    case FailureCause::PrinterReportsProblem:
      return CauseMessages{Message::PrinterReportsProblemWords, Message::PrinterReportsProblemHint};
    case FailureCause::SchedulerNotAnswering:
      return CauseMessages{Message::SchedulerNotAnsweringWords, Message::SchedulerNotAnsweringHint};
    case FailureCause::SchedulerConnectionLost:
      return CauseMessages{Message::SchedulerConnectionLostWords, Message::SchedulerConnectionLostHint};
    case FailureCause::NoRawJobs: return CauseMessages{Message::NoRawJobsWords, Message::NoRawJobsHint};
    // An unknown default queue has three causes, and the two below are for a name taken from
    // PRINTER or LPDEST. The hint can then point to the place where the name was set.
    case FailureCause::DefaultQueueUnknown:
      return CauseMessages{Message::DefaultQueueUnknownWords, Message::DefaultQueueUnknownHint};
    case FailureCause::DefaultQueueUnknownFromPrinter:
      return CauseMessages{Message::DefaultQueueUnknownFromPrinterWords, Message::DefaultQueueUnknownFromPrinterHint};
    case FailureCause::DefaultQueueUnknownFromLpdest:
      return CauseMessages{Message::DefaultQueueUnknownFromLpdestWords, Message::DefaultQueueUnknownFromLpdestHint};
    case FailureCause::JobGone: return CauseMessages{Message::JobGoneWords, Message::JobGoneHint};
    case FailureCause::NothingAtResource:
      return CauseMessages{Message::NothingAtResourceWords, Message::NothingAtResourceHint};
    case FailureCause::PrinterConnectionLost:
      return CauseMessages{Message::PrinterConnectionLostWords, Message::PrinterConnectionLostHint};
    case FailureCause::PrinterNotAnswering:
      return CauseMessages{Message::PrinterNotAnsweringWords, Message::PrinterNotAnsweringHint};
    case FailureCause::PrinterUnreachable:
      return CauseMessages{Message::PrinterUnreachableWords, Message::PrinterUnreachableHint};
    case FailureCause::TlsFailed: return CauseMessages{Message::TlsFailedWords, Message::TlsFailedHint};
    case FailureCause::PrinterStopped:
      return CauseMessages{Message::PrinterStoppedWords, Message::PrinterStoppedHint};
    case FailureCause::PrinterNotAccepting:
      return CauseMessages{Message::PrinterNotAcceptingWords, Message::PrinterNotAcceptingHint};
    case FailureCause::PrinterRefusedJob:
      return CauseMessages{Message::PrinterRefusedJobWords, Message::PrinterRefusedJobHint};
    case FailureCause::PrinterBusy: return CauseMessages{Message::PrinterBusyWords, Message::PrinterBusyHint};
    case FailureCause::JobNotPrinted: return CauseMessages{Message::JobNotPrintedWords, Message::JobNotPrintedHint};
  }
  // Reached only by a value that is none of the enumerators, for instance a number cast to
  // FailureCause. The compiler's check covers the named causes, not such values.
  return std::nullopt;
}
#pragma GCC diagnostic pop

// What an installed package's user can do instead of building: install the
// standard package, which prints through CUPS, or one made for a queue.
std::optional<Message> PackageHintOf(FailureCause cause) {
  // Unlike the table above, this one is meant to be partial, so the compiler does not ask for an
  // entry when a cause is added. A cause whose usual hint tells the user to build the program
  // again needs one here by hand.
  switch (cause) {
    case FailureCause::Missing: return Message::MissingPackageHint;
    case FailureCause::PermissionDenied: return Message::PermissionDeniedPackageHint;
    case FailureCause::Busy: return Message::BusyPackageHint;
    case FailureCause::NoDefaultQueue: return Message::NoDefaultQueuePackageHint;
    // No entry means that the usual hint also holds for a package, as with OutOfPaper.
    default:
      return std::nullopt;
  }
}

}  // namespace

// The words depend on the cause and the language alone; the origin can change only the hint.
// Missing from a package gives MissingWords with MissingPackageHint, while QueueStopped gives the
// same pair for either origin.
CauseWords WordsOf(FailureCause cause, Language language, BuildOrigin origin) {
  const std::optional<CauseMessages> messages = MessagesOf(cause);
  // A value without messages still gets a visible mark and an empty hint, and the optional is not
  // read below when it holds nothing.
  if (!messages) return {"?", ""};
  CauseWords words{Text(messages->Words, language), Text(messages->Hint, language)};
  if (origin == BuildOrigin::Package) {
    // The usual hint is already in place, so a cause without a package hint simply keeps it.
    if (const std::optional<Message> hint = PackageHintOf(cause)) words.Hint = Text(*hint, language);
  }
  return words;
}

// Asks the same mapping that WordsOf uses, so the two cannot disagree: false here is exactly the
// case in which WordsOf answers "?". It tells that identifiers exist, not that their texts are
// filled in for each language.
bool HasWords(FailureCause cause) { return MessagesOf(cause).has_value(); }

}  // namespace marletcal
