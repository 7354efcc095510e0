/*
 * Maps a message identifier to its English wording through one switch that returns string
 * literals. The function keeps no state and does no formatting: numbered fields such as {1} and
 * {2} come back unfilled, so a caller has to put the values in before the text is shown. The views
 * point at literals that live as long as the program, so they can be kept without copying and
 * nothing has to be freed. Short causes and their longer hints are separate messages, so each can
 * be fetched without the other.
 */
#include "catalogue/messages/language_tables.h"

namespace marletcal {

// Every message has its English text: a message without one stops every build,
// warnings as errors or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string_view EnglishText(Message message) {
  // There is no default label on purpose: -Wswitch is silent once a switch has one, and a new
  // enumerator without a case would then compile and come out as the fallback text at the end. Add
  // a case for a new message, never a default.
  switch (message) {
    // The printer's causes and their hints.
    case Message::MissingWords: return "missing";
    // QUEUE here, like JOB and HOST in later hints, is a word for the user to replace and not a
    // field. Fields are the numbers in braces; capital words have to reach the screen as they
    // stand.
    case Message::MissingHint: return "if CUPS manages this printer, build with PRINTER_DEVICE=cups:QUEUE";
    case Message::NoReaderWords: return "nobody is reading it";
    case Message::NoReaderHint: return "start the program that reads it first";
    case Message::PermissionDeniedWords: return "permission denied";
    case Message::PermissionDeniedHint:
      return "add yourself to the group lp and log in again, or build with PRINTER_DEVICE=cups:QUEUE";
    case Message::BusyWords: return "busy";
    case Message::BusyHint:
      return "another program, often CUPS, holds the printer; build with PRINTER_DEVICE=cups:QUEUE";
    case Message::OutOfPaperWords: return "out of paper";
    case Message::OutOfPaperHint: return "";
    case Message::OffLineWords: return "off-line";
    case Message::OffLineHint: return "switch the printer on-line";
    case Message::PrinterErrorWords: return "printer error";
    case Message::PrinterErrorHint: return "check the printer's lights and cable";
    // The unit is part of the text, so the value for {1} must be a bare number of seconds: 30
    // gives "no progress within 30 s", while a value that brought its own unit would show it
    // twice.
    case Message::NoProgressWords: return "no progress within {1} s";
    case Message::NoProgressHint: return "the printer took nothing: paper, cable, power?";
    case Message::WriteErrorWords: return "write error";
    case Message::WriteErrorHint: return "";
    case Message::HostNotFoundWords: return "host not found";
    case Message::HostNotFoundHint: return "check the name, or use its IP address";
    case Message::ConnectionRefusedWords: return "connection refused";
    case Message::ConnectionRefusedHint:
      // The port is named as the usual one and is not a field, so this sentence stays the same
      // whatever port the connection was tried on.
      return "the print server is on, but nothing takes raw jobs on that port (usually 9100)";
    case Message::NoConnectionWords: return "no connection in {1} s";
    case Message::NoConnectionHint: return "is the print server switched on and on this network?";
    case Message::ConnectionResetWords: return "connection reset";
    case Message::ConnectionResetHint: return "the print server dropped the job; was it switched off?";
    case Message::ConnectionClosedWords: return "connection closed early";
    case Message::ConnectionClosedHint: return "the print server ended the job early; was it switched off or busy?";
    case Message::SchedulerNotRunningWords: return "scheduler not running";
    case Message::SchedulerNotRunningHint: return "start CUPS, e.g. sudo systemctl start cups";
    case Message::NoDefaultQueueWords: return "no default queue";
    case Message::NoDefaultQueueHint:
      return "set one with lpoptions -d QUEUE, or build with PRINTER_DEVICE=cups:QUEUE";
    case Message::QueueMissingWords: return "queue missing";
    case Message::QueueMissingHint: return "lpstat -v lists the queues";
    case Message::QueueStoppedWords: return "queue stopped";
    case Message::QueueStoppedHint: return "enable it with cupsenable QUEUE";
    case Message::QueueNotAcceptingWords: return "queue not accepting jobs";
    case Message::QueueNotAcceptingHint: return "let it accept jobs with cupsaccept QUEUE";
    case Message::JobStoppedWords: return "job stopped";
    case Message::JobStoppedHint: return "lpstat -l -p QUEUE says why";
    case Message::JobAbortedWords: return "job aborted";
    case Message::JobAbortedHint:
      // The warning about double printing matters because OK starts the job from its beginning,
      // while pages or lines sent before the abort may already be on paper. The same sentence is
      // written out again for a cancelled job and for a job gone from CUPS, so a change to it
      // belongs in all three.
      return "lpstat -l -p QUEUE says why; OK sends the whole job again, so the printer may print part of it twice";
    case Message::JobCancelledWords: return "job cancelled";
    case Message::JobCancelledHint: return "OK sends the whole job again, so the printer may print part of it twice";
    case Message::JobNotCompletedWords: return "not printed after {1} s";
    case Message::JobNotCompletedHint: return "is the printer on? lpstat -l -p QUEUE";
    case Message::SchedulerErrorWords: return "scheduler error";
    case Message::SchedulerErrorHint: return "";
    case Message::JobHeldWords: return "job held";
    case Message::JobHeldHint: return "release it with lp -i JOB -H resume (lpstat -o lists the jobs)";
    case Message::PrinterReportsProblemWords: return "printer problem";
    case Message::PrinterReportsProblemHint: return "lpstat -l -p QUEUE says more";
    case Message::SchedulerNotAnsweringWords: return "scheduler not answering";
    case Message::SchedulerNotAnsweringHint:
      // The wait is a field while the command is fixed text. The wording leaves open whether the
      // scheduler is stopped or just slow, since silence within the time limit cannot tell the two
      // apart.
      return "no answer within {1} s; is CUPS stopped or overloaded? sudo systemctl restart cups";
    case Message::SchedulerConnectionLostWords: return "lost contact with CUPS";
    case Message::SchedulerConnectionLostHint: return "was CUPS restarted? OK asks it again";
    case Message::NoRawJobsWords: return "takes no raw jobs";
    case Message::NoRawJobsHint:
      return "it takes neither application/vnd.cups-raw nor application/octet-stream; print through a CUPS queue "
             "or socket://HOST";
    case Message::DefaultQueueUnknownWords: return "default queue missing";
    case Message::DefaultQueueUnknownHint:
      return "lpstat -v lists the queues; lpoptions -d QUEUE sets another default";
    // The words are the same as for the plain missing default queue; what differs is the hint.
    // Here it names the PRINTER variable, and the next pair names LPDEST, so the user learns which
    // setting to undo. Choosing the wrong one of the three would give advice that changes nothing.
    case Message::DefaultQueueUnknownFromPrinterWords: return "default queue missing";
    case Message::DefaultQueueUnknownFromPrinterHint: return "unset PRINTER or set it to a queue lpstat -v lists";
    case Message::DefaultQueueUnknownFromLpdestWords: return "default queue missing";
    case Message::DefaultQueueUnknownFromLpdestHint: return "unset LPDEST or set it to a queue lpstat -v lists";
    case Message::JobGoneWords: return "job gone from CUPS";
    case Message::JobGoneHint: return "OK sends the whole job again, so the printer may print part of it twice";
    case Message::NothingAtResourceWords: return "nothing at that address";
    case Message::NothingAtResourceHint:
      // Two address forms are given because the path differs by what answers: a printer itself is
      // usually at /ipp/print, whereas a CUPS server has one path for each queue under /printers/.
      return "printers take jobs at ipp://HOST/ipp/print, print servers at ipp://HOST/printers/QUEUE";
    case Message::PrinterConnectionLostWords: return "printer contact lost";
    case Message::PrinterConnectionLostHint:
      return "was the printer switched off or restarted, or is it no IPP printer? OK asks it again";
    case Message::PrinterNotAnsweringWords: return "printer not answering";
    case Message::PrinterNotAnsweringHint:
      return "no answer within {1} s; is it switched on and awake? OK asks it again";
    case Message::PrinterUnreachableWords: return "printer unreachable";
    case Message::PrinterUnreachableHint:
      // 631 is the standard IPP port, unlike the 9100 named for raw jobs above. The two hints must
      // not be swapped, as a printer can answer on one port and refuse the other.
      return "is it switched on and on this network, and is the port right? Printers take IPP on port 631";
    case Message::TlsFailedWords: return "TLS failed";
    case Message::TlsFailedHint:
      // The hint covers two different causes, a printer that does not speak TLS and a certificate
      // that no longer matches the one kept, because the failure message itself does not say which
      // it was.
      return "not an ipps printer, or its certificate refused: try ipp://, or if its certificate changed, remove "
             "the old one from ~/.cups/ssl";
    case Message::PrinterStoppedWords: return "printer stopped";
    // The same sentence serves the stopped, the not accepting and the refused job cases. They
    // remain separate messages so that their words can differ, and so that one hint can be changed
    // without touching the other two.
    case Message::PrinterStoppedHint: return "its panel or web page says why";
    case Message::PrinterNotAcceptingWords: return "printer refuses jobs";
    case Message::PrinterNotAcceptingHint: return "its panel or web page says why";
    case Message::PrinterRefusedJobWords: return "printer refused the job";
    case Message::PrinterRefusedJobHint: return "its panel or web page says why";
    case Message::PrinterBusyWords: return "printer busy";
    case Message::PrinterBusyHint: return "it is printing another job; OK asks it again";
    case Message::JobNotPrintedWords: return "job not printed";
    case Message::JobNotPrintedHint:
      return "the printer took it, then ended it unprinted; its panel, or lpstat -l -p QUEUE for a CUPS queue, "
             "says why";
    // The hints of a packaged program.
    case Message::MissingPackageHint:
      // The four hints in this group stand beside the four above that tell the user to build with
      // PRINTER_DEVICE. Someone with an installed package cannot follow that advice, so these name
      // a package to install instead. When the advice in one of a pair changes, look at its
      // partner too.
      return "if CUPS manages this printer, install the standard marletcal package, which prints through CUPS";
    case Message::PermissionDeniedPackageHint:
      return "add yourself to the group lp and log in again, or install the standard marletcal package (CUPS)";
    case Message::BusyPackageHint:
      return "another program, often CUPS, holds the printer; install the standard marletcal package (CUPS)";
    case Message::NoDefaultQueuePackageHint:
      return "set one with lpoptions -d QUEUE, or install a marletcal package made for cups:QUEUE";
    // The reader's lines.
    case Message::CalibrationPatternName: return "Calibration Pattern";
    case Message::AlignmentPatternName: return "Black/Color Alignment Pattern";
    case Message::CalibrationConfirmationName: return "Calibration Confirmation";
    case Message::AlignmentConfirmationName: return "Black/Color Alignment Confirmation";
    // The fields are, in order, what was read, the value to type, the estimate and the quality.
    // With A, 3, 2.8 and 0.9 the line reads "A: type 3 (estimate 2.8, quality 0.9)." The value to
    // type and the estimate are separate fields because the estimate may fall between two rows.
    case Message::ValueToType: return "{1}: type {2} (estimate {3}, quality {4}).";
    case Message::ValueAtLimit:
      // Used in place of the plain value when the best one is outside what was printed. The number
      // in {2} is then just the nearest end of the range and not the answer, which is why the text
      // asks for a second print and reading.
      return "{1}: the best value lies beyond the printed rows. Type {2}, the nearest end, then print the pattern "
             "again and read it once more.";
    case Message::OffsetWithin:
      // This text and the next divide at half a step, and exactly half belongs to the next: an
      // offset of 0.4 steps is "right", 0.5 asks for another print. A caller that chooses between
      // them has to compare on the same side, or the sentence would contradict its own number.
      return "{1}: an offset of {2} steps remains, less than half a step: the value is right.";
    case Message::OffsetBeyond:
      return "{1}: an offset of {2} steps remains, half a step or more: print the pattern again and read it.";
    // The reasons that follow start in lower case and end with a full stop so that one of them can
    // fill {1} and complete the sentence: "The sheet cannot be read: no pattern was found on it."
    // A new reason needs the same shape, and this frame must not gain a full stop of its own.
    case Message::Refused: return "The sheet cannot be read: {1}";
    case Message::NoPatternReason: return "no pattern was found on it.";
    case Message::TooFewRowsReason: return "too few rows were found on it.";
    case Message::RowsNotPlacedReason:
      return "a row is cut off and the rows cannot be placed. Scan the whole pattern.";
    case Message::PoorFitReason:
      return "the rows' offsets do not follow their values closely enough. Scan it again, lying flat and straight.";
    case Message::InksNotToldReason:
      return "its black and colour lines look alike in black and white. Scan it in grey or colour.";
    // The virtual printer's system errors.
    case Message::CannotRead: return "cannot read {1}: {2}";
    case Message::CannotLookAt: return "cannot look at {1}: {2}";
    case Message::CannotMakeFifo: return "cannot make the FIFO {1}: {2}";
    case Message::NotAFifo: return "{1} exists and is not a FIFO; it is left as it is";
    case Message::CannotOpenForReading: return "cannot open {1} for reading: {2}";
    case Message::FifoBecameLink:
      // The two texts about a replaced FIFO differ in what now stands at the path: a symbolic
      // link, which is not followed, or another file, which is not read. Both say that the new
      // thing is left unused, so the user knows that no data was taken from it.
      return "{1} is no longer the FIFO it served: a symbolic link is in its place, and it is not followed";
    case Message::FifoReplaced:
      return "{1} is no longer the FIFO it served: another file is in its place, and it is not read";
    case Message::CannotWaitOn: return "cannot wait on {1}: {2}";
    // The cause keeps its place as {2} although there is no {1} here, since signals have no path
    // to name. Values must therefore still be given by position: a cause passed as the first value
    // would not appear in the text.
    case Message::CannotWatchSignals: return "cannot watch for signals: {2}";
    case Message::CannotListen: return "cannot listen on {1}: {2}";
    case Message::NoListenAddress: return "cannot listen on {1}: no address";
    case Message::CannotTakeConnection: return "cannot take a connection on {1}: {2}";
    case Message::CannotWaitOnConnection: return "cannot wait on a connection to {1}: {2}";
    case Message::CannotMakeFolder: return "cannot make the folder {1}: {2}";
    case Message::CannotOpenFolder: return "cannot open the folder {1}: {2}";
    case Message::CannotReadFolder: return "cannot read the folder {1}: {2}";
    case Message::FolderHoldsSheet:
      // Here {2} is not a cause but the sheet found in the folder, so this line cannot be filled
      // like its neighbours that end in a system error.
      return "{1} already holds {2} and is left as it is: give --out an empty or new folder";
    case Message::PictureAlreadyThere: return "{1} is already there and is left as it is (use an empty folder)";
    case Message::CannotCreate: return "cannot create {1}: {2}";
    case Message::CannotWrite: return "cannot write {1}: {2}";
    case Message::NoMemoryForPicture: return "out of memory drawing {1}";
    case Message::FontLibraryFailed: return "FreeType could not be started";
    case Message::CannotLoadFont: return "cannot load the font {1}";
    case Message::FontHasNoSize: return "the font {1} has no size {2}";
    // The terminal's start-up errors and notice.
    case Message::NotATerminal: return "standard input and output must be a terminal (this is a full-screen program)";
    case Message::SettingsUnreadable: return "cannot read the terminal's settings";
    case Message::TypeNotSet: return "the terminal type is not set (TERM is empty)";
    case Message::TypeUnknown: return "the terminal type \"{1}\" (TERM) is unknown or unusable";
    case Message::TypeCannotPlaceCursor:
      return "the terminal type \"{1}\" (TERM) cannot place the cursor, which a full-screen program needs";
    case Message::NotADestination: return "not a printer destination: {1}";
    case Message::CatalogueUnreadable: return "internal error in the text catalogue: {1}";
    case Message::TooSmall:
      // The smallest size is written into the sentence, while {1} and {2} are the present columns
      // and rows. If the screen size the program needs ever changes, this text has to be changed
      // by hand.
      return "This program needs a terminal of at least 80 x 25 characters. Please enlarge it (now {1} x {2}).";
    // The virtual printer's words on its command line.
    case Message::VprinterHelp:
      // In a raw string the line breaks, blanks and quotation marks are printed as typed, so the
      // columns of the option list are laid out here and continuation lines must not be
      // re-indented with the code. A closing parenthesis directly followed by a quotation mark
      // would end the literal early. The text ends with its own line break. The paper default is a
      // field, {1}; the other defaults and limits are plain text and must be kept in step with the
      // options by hand.
      return R"(Usage: marletcal-vprinter [OPTIONS] FILE
       marletcal-vprinter [OPTIONS] --serve FIFO
       marletcal-vprinter [OPTIONS] --listen [HOST:]PORT

A virtual printer for marletcal: reads the printer byte stream, checks every
command, lists the jobs, run commands and offsets it received, and renders
each sheet as a PNG picture. "-" as FILE reads standard input.

  --serve FIFO        create the FIFO and serve it, one connection per writer,
                      until SIGINT or SIGTERM; the FIFO is removed at the end
  --mode MODE         permissions of the FIFO, octal (default 0660)
  --listen [HOST:]PORT  serve a raw TCP printer port (HOST default 127.0.0.1),
                      one connection after another, until SIGINT or SIGTERM
  --idle-timeout S    close a --listen connection that brings less than 1 KiB
                      in S seconds (default 60), as a problem, and take the
                      next one
  --out DIR           folder for the pictures sheet-001.png ... (default .);
                      one that already holds a sheet is refused
  --paper PAPER       a4 or letter: the length of a sheet (default: {1})
  --no-render         check and list only; write no pictures
  --columns N         carriage width, 80 or 136 (default: from the widest line)
  --bidi-error E      bidirectional error in steps (default 6): lines printed
                      right to left land E - offset steps off
  --colour-error C    black/colour error in steps (default -2): coloured lines
                      land C - offset steps off the black ones
  --font FILE         monospace font (default
                      /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
  --help, --version

An option's value follows it as the next word or after '=' (--listen=9100);
"--" ends the options, so that a FILE may begin with '-'.

Exit status: 0 every byte understood, 1 something was not (the first 1000
problems are listed with their byte offset and the bytes around them, the
rest counted by kind), 2 usage or system error, memory running out included.
)";
    case Message::VprinterTryHelp: return "Try 'marletcal-vprinter --help'.";
    case Message::UnknownOption: return "unknown option {1}";
    case Message::VprinterTakesNoValue: return "{1} takes no value";
    case Message::OptionNeedsValue: return "{1} needs a value";
    case Message::VprinterBadMode: return "--mode wants octal permissions such as 0660, not '{1}'";
    case Message::VprinterBadColumns: return "--columns is 80 or 136, not '{1}'";
    case Message::VprinterBadListen: return "--listen wants [HOST:]PORT such as 127.0.0.1:9100, not '{1}'";
    // Fields are chosen by number and not by where they stand: the upper limit {2} comes first in
    // the sentence and the user's word {1} last. With 0 and 3600 as the first and second values it
    // reads "from 1 to 3600, not '0'".
    case Message::VprinterBadIdleTimeout: return "--idle-timeout wants whole seconds from 1 to {2}, not '{1}'";
    case Message::VprinterBadPaper: return "--paper is a4 or letter, not '{1}'";
    // The option's name is a field here because more than one option takes steps, --bidi-error and
    // --colour-error in the help above. The rejected word is therefore {2}, not {1} as in the
    // messages that name their option outright.
    case Message::VprinterBadSteps: return "{1} wants a whole number of steps, not '{2}'";
    case Message::VprinterOneInputFile: return "only one input file";
    case Message::VprinterOneSource: return "give one of a FILE to read, --serve FIFO or --listen [HOST:]PORT";
    case Message::VprinterModeWithoutServe: return "--mode belongs to --serve";
    case Message::VprinterIdleTimeoutWithoutListen: return "--idle-timeout belongs to --listen";
    case Message::OutOfMemory: return "out of memory";
    // The reader's help and usage errors.
    case Message::ReadHelp:
      // Also a raw string, printed exactly as laid out, but without fields. The exit statuses it
      // lists are a promise to scripts: 1 means that the sheet could not be read, 2 that the
      // command or the system failed, so a change to either meaning has to be made here as well.
      return R"(Usage: marletcal-read [--json] [--annotate OUT.png] FILE

Reads a scan or a photo of a printed calibration or black/colour alignment
pattern, or of either confirmation, and names the value that lines up the
rows: the value to type, the estimate between the rows, and the quality of
the fit; for a confirmation the offset that remains. FILE is a PNG, JPEG,
TIFF or PNM image, grey or colour, at 150 to 1200 dpi; "-" reads standard
input, e.g.  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json              the reading as one line of JSON, for scripts
  --annotate OUT.png  also write the sheet with the rows found, each row's
                      offset and the value to type marked
  --help, --version

Exit status: 0 the sheet was read, 1 it could not be (the reason is given:
no pattern found, too few rows, a row cut off, a fit too poor to trust, or
not an image), 2 usage or system error.
)";
    // A frame for usage errors: {1} takes a complete complaint and the pointer to the help follows
    // it. The complaints below have no full stop, so that the parenthesis can come straight after
    // them, as in "only one scan at a time (see marletcal-read --help)".
    case Message::ReadSeeHelp: return "{1} (see marletcal-read --help)";
    case Message::ReadNoScan: return "give the scan to read: a PNG, JPEG, TIFF or PNM file, or - for standard input";
    case Message::ReadOneScan: return "only one scan at a time";
    case Message::ReadAnnotateNeedsName: return "--annotate needs a file name";
    case Message::ReadAnnotateIsScan: return "--annotate {1} is the scan itself; name another file for the picture";
    // The analysis's and the decoders' words.
    case Message::ReadImageEmpty: return "the image is empty";
    case Message::ReadNoRowsOfBars: return "no rows of bars found";
    case Message::ReadTooFewRowsToFit: return "{1} rows of bars found, too few to fit";
    case Message::ReadPatternRowsMissing:
      // Rows found come first and rows expected second, here and in the next message. For a
      // pattern of 21 rows, 17 found belongs here and 23 to the next; an equal count fits neither.
      return "{1} of the pattern's {2} rows found, so their values are not known: scan the whole pattern";
    case Message::ReadMoreRowsThanPattern: return "{1} rows found, more than the pattern's {2}";
    case Message::ReadOffsetsFollowNoLine: return "the rows' offsets follow no line";
    case Message::ReadOffsetsNotByStep: return "the rows' offsets do not grow by a pattern's step from row to row";
    case Message::ReadOffsetsNotCloseEnough: return "the rows' offsets do not follow their values closely enough";
    case Message::ReadRowBetweenMissing: return "a row between others was not found: scan the whole pattern flat";
    case Message::ReadTooFewConfirmationLines: return "too few of the confirmation's lines could be measured";
    case Message::ReadConfirmationLinesDisagree: return "the confirmation's lines do not agree on their offset";
    case Message::ReadConfirmationInBlackAndWhite:
      return "a confirmation in black and white, whose inks cannot be told";
    case Message::ReadCannotMakeTemporaryCopy: return "cannot make a temporary copy: {1}";
    case Message::ReadCannotWriteTemporaryCopy: return "cannot write a temporary copy: {1}";
    case Message::ReadCannotOpen: return "cannot open {1}: {2}";
    // {1} is the file, {2} the image format and {3} a detail in parentheses. The short clauses
    // further down, such as "its header is incomplete", have no capital or full stop and so fit
    // that last place.
    case Message::ReadImageCorrupt: return "{1}: the {2} image is cut off or corrupt ({3})";
    case Message::ReadTiffKindNotRead: return "{1}: a TIFF image of a kind not read here ({2})";
    case Message::ReadImageTooLarge: return "{1}: an image of {2} x {3} pixels is larger than any scanned sheet";
    case Message::ReadOutOfMemoryFor: return "{1}: out of memory";
    case Message::ReadFileEmpty: return "{1} is empty";
    case Message::ReadNotAnImage: return "{1} is not a PNG, JPEG, TIFF or PNM image";
    // A noun and not a sentence, so it can stand where a file name would: put into {1} of the
    // empty-file message it gives "standard input is empty".
    case Message::ReadStandardInput: return "standard input";
    case Message::ReadFileEndsEarly: return "the file ends early";
    case Message::ReadHeaderIncomplete: return "its header is incomplete";
    case Message::ReadSampleMissing: return "a sample is missing or above the maximum";
    case Message::ReadPixelMissing: return "a pixel is missing or not 0 or 1";
    case Message::ReadBandOfRowsMissing: return "a band of rows is missing";
    case Message::ReadTwoDarknesses: return "the confirmation's lines each hold bars of two darknesses";
    case Message::ReadCannotWriteResult: return "cannot write the result to standard output";
  }
  // Reached just when the argument equals none of the enumerators, for instance after a cast from
  // a number out of range, because the cases above all return. Without this line such a value
  // would run off the end of a function that must return something, which is undefined behaviour.
  return "?";
}
#pragma GCC diagnostic pop

}  // namespace marletcal
