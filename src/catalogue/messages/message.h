#pragma once

namespace marletcal {

// The program's own messages, beside the screen catalogue's texts: {1}, {2}...
// stand for what is filled in (Filled).
enum class Message {
  // The printer's causes: their words, short enough for the not-responding
  // dialog's cause row, and a hint for the line on standard error (empty where
  // none helps). {1}: the seconds of a time-out. QUEUE and its translations
  // stand for the queue's name, as the manual pages of lp and lpstat write it.
  MissingWords,
  MissingHint,
  NoReaderWords,
  NoReaderHint,
  PermissionDeniedWords,
  PermissionDeniedHint,
  BusyWords,
  BusyHint,
  OutOfPaperWords,
  OutOfPaperHint,
  OffLineWords,
  OffLineHint,
  PrinterErrorWords,
  PrinterErrorHint,
  NoProgressWords,
  NoProgressHint,
  WriteErrorWords,
  WriteErrorHint,
  HostNotFoundWords,
  HostNotFoundHint,
  ConnectionRefusedWords,
  ConnectionRefusedHint,
  NoConnectionWords,
  NoConnectionHint,
  ConnectionResetWords,
  ConnectionResetHint,
  ConnectionClosedWords,
  ConnectionClosedHint,
  SchedulerNotRunningWords,
  SchedulerNotRunningHint,
  NoDefaultQueueWords,
  NoDefaultQueueHint,
  QueueMissingWords,
  QueueMissingHint,
  QueueStoppedWords,
  QueueStoppedHint,
  QueueNotAcceptingWords,
  QueueNotAcceptingHint,
  JobStoppedWords,
  JobStoppedHint,
  JobAbortedWords,
  JobAbortedHint,
  JobCancelledWords,
  JobCancelledHint,
  JobNotCompletedWords,
  JobNotCompletedHint,
  SchedulerErrorWords,
  SchedulerErrorHint,
  JobHeldWords,
  JobHeldHint,
  PrinterReportsProblemWords,
  PrinterReportsProblemHint,
  SchedulerNotAnsweringWords,
  SchedulerNotAnsweringHint,
  SchedulerConnectionLostWords,
  SchedulerConnectionLostHint,
  NoRawJobsWords,
  NoRawJobsHint,
  DefaultQueueUnknownWords,
  DefaultQueueUnknownHint,
  DefaultQueueUnknownFromPrinterWords,
  DefaultQueueUnknownFromPrinterHint,
  DefaultQueueUnknownFromLpdestWords,
  DefaultQueueUnknownFromLpdestHint,
  JobGoneWords,
  JobGoneHint,
  NothingAtResourceWords,
  NothingAtResourceHint,
  PrinterConnectionLostWords,
  PrinterConnectionLostHint,
  PrinterNotAnsweringWords,
  PrinterNotAnsweringHint,
  PrinterUnreachableWords,
  PrinterUnreachableHint,
  TlsFailedWords,
  TlsFailedHint,
  PrinterStoppedWords,
  PrinterStoppedHint,
  PrinterNotAcceptingWords,
  PrinterNotAcceptingHint,
  PrinterRefusedJobWords,
  PrinterRefusedJobHint,
  PrinterBusyWords,
  PrinterBusyHint,
  JobNotPrintedWords,
  JobNotPrintedHint,
  // The hints of a packaged program where they differ: it names a package to
  // install where the source build's hint names a build.
  MissingPackageHint,
  PermissionDeniedPackageHint,
  BusyPackageHint,
  NoDefaultQueuePackageHint,
  // The reader's lines. The patterns are named as their printed titles name them.
  CalibrationPatternName,
  AlignmentPatternName,
  CalibrationConfirmationName,
  AlignmentConfirmationName,
  ValueToType,            // {1} pattern, {2} value, {3} estimate, {4} quality
  ValueAtLimit,           // {1} pattern, {2} the nearest end value
  OffsetWithin,           // {1} pattern, {2} remaining offset
  OffsetBeyond,           // {1} pattern, {2} remaining offset
  Refused,                // {1} the reason
  // Why a sheet is refused, in RefusalReason's order.
  NoPatternReason,
  TooFewRowsReason,
  RowsNotPlacedReason,
  PoorFitReason,
  // The virtual printer's system errors, one line each on standard error: {1}
  // the file, folder or address it is about, {2} the system's own reason
  // (strerror, the resolver's or the PNG library's words) as it came.
  CannotRead,              // {1} {2}
  CannotLookAt,            // {1} {2}
  CannotMakeFifo,          // {1} {2}
  NotAFifo,                // {1}
  CannotOpenForReading,    // {1} {2}
  FifoBecameLink,          // {1}
  FifoReplaced,            // {1}
  CannotWaitOn,            // {1} {2}
  CannotWatchSignals,      // {2}
  CannotListen,            // {1} {2}
  NoListenAddress,         // {1}
  CannotTakeConnection,    // {1} {2}
  CannotWaitOnConnection,  // {1} {2}
  CannotMakeFolder,        // {1} {2}
  CannotOpenFolder,        // {1} {2}
  CannotReadFolder,        // {1} {2}
  FolderHoldsSheet,        // {1}, {2} the earlier sheet's name
  PictureAlreadyThere,     // {1}
  CannotCreate,            // {1} {2}
  CannotWrite,             // {1} {2}
  NoMemoryForPicture,      // {1}
  FontLibraryFailed,
  CannotLoadFont,          // {1}
  FontHasNoSize,           // {1}, {2} the size in pixels
  // The terminal's start-up errors (one line each, for standard error) and its
  // notice of a too small terminal.
  NotATerminal,
  SettingsUnreadable,
  TypeNotSet,
  TypeUnknown,            // {1} the terminal type
  TypeCannotPlaceCursor,  // {1} the terminal type
  TooSmall,               // {1} columns, {2} rows (stays the last: LastMessage)
};

// The last message, for going through all of them.
inline constexpr Message LastMessage = Message::TooSmall;

}  // namespace marletcal
