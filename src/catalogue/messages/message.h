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
  InksNotToldReason,      // (RefusalReason's fifth)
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
  // The program's own lines for standard error before and after the screens.
  NotADestination,        // {1} the build's destination, which no form takes
  CatalogueUnreadable,    // {1} what is wrong with the screen catalogue
  TooSmall,               // {1} columns, {2} rows
  // The virtual printer's words on its command line: its help and usage
  // errors, each a line of its own for standard error. UnknownOption,
  // OptionNeedsValue and OutOfMemory are the reader's too.
  VprinterHelp,           // {1} the default paper
  VprinterTryHelp,        // after a usage error
  UnknownOption,          // {1} the option as written
  VprinterTakesNoValue,   // {1} the option
  OptionNeedsValue,       // {1} the option
  VprinterBadMode,        // {1} the value refused
  VprinterBadColumns,     // {1} the value refused
  VprinterBadListen,      // {1} the value refused
  VprinterBadIdleTimeout, // {1} the value refused, {2} the most seconds
  VprinterBadPaper,       // {1} the value refused
  VprinterBadSteps,       // {1} the option, {2} the value refused
  VprinterOneInputFile,
  VprinterOneSource,
  VprinterModeWithoutServe,
  VprinterIdleTimeoutWithoutListen,
  OutOfMemory,
  // The reader's help and usage errors.
  ReadHelp,
  ReadSeeHelp,            // {1} the usage error
  ReadNoScan,
  ReadOneScan,
  ReadAnnotateNeedsName,
  ReadAnnotateIsScan,     // {1} the picture's file
  // The analysis's and the decoders' words, as they word them in English (the
  // English text is what the reader matches); the others above are theirs too:
  // CannotRead, CannotWrite, OutOfMemory, ReadCannotWriteResult.
  ReadImageEmpty,
  ReadNoRowsOfBars,
  ReadTooFewRowsToFit,      // {1} rows
  ReadPatternRowsMissing,   // {1} rows found, {2} the pattern's
  ReadMoreRowsThanPattern,  // {1} rows found, {2} the pattern's
  ReadOffsetsFollowNoLine,
  ReadOffsetsNotByStep,
  ReadOffsetsNotCloseEnough,
  ReadRowBetweenMissing,
  ReadTooFewConfirmationLines,
  ReadConfirmationLinesDisagree,
  ReadConfirmationInBlackAndWhite,
  ReadCannotMakeTemporaryCopy,  // {1} the system's reason
  ReadCannotWriteTemporaryCopy,  // {1} the system's reason
  ReadCannotOpen,           // {1} the file, {2} the system's reason
  ReadImageCorrupt,         // {1} the file, {2} its format, {3} the library's words
  ReadTiffKindNotRead,      // {1} the file, {2} what kind
  ReadImageTooLarge,        // {1} the file, {2} x {3} its pixels
  ReadOutOfMemoryFor,       // {1} the file
  ReadFileEmpty,            // {1} the file
  ReadNotAnImage,           // {1} the file
  ReadStandardInput,
  ReadFileEndsEarly,
  ReadHeaderIncomplete,
  ReadSampleMissing,
  ReadPixelMissing,
  ReadBandOfRowsMissing,
  ReadTwoDarknesses,
  ReadCannotWriteResult,  // (stays the last: LastMessage)
};

// The last message, for going through all of them.
inline constexpr Message LastMessage = Message::ReadCannotWriteResult;

}  // namespace marletcal
