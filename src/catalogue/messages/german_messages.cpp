/*
 * Looks up the German wording of a Message in one switch and hands back a view of a string
 * literal. Literals live as long as the program, so the view needs no owner, and the lookup
 * allocates nothing, keeps no state and can run in any order. Part of the texts are finished,
 * while others are templates: marks such as {1} and {2} are still in the returned text, to be
 * replaced with values afterwards. The numbers in these marks bind a text to its values, so the
 * wording around them may change but their meaning may not.
 */
#include "catalogue/messages/language_tables.h"

namespace marletcal {

// Every message has its German text: a message without one stops every build,
// warnings as errors or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string_view GermanText(Message message) {
  // Keep this switch free of a default label. GCC's -Wswitch looks for enumerators without a case,
  // and a default would count as handling them, so a forgotten text would compile and show up only
  // at run time. The order of the cases has no effect on the result, and a repeated case is
  // refused by the language itself.
  switch (message) {
    // The printer's causes and their hints.
    case Message::MissingWords: return "nicht vorhanden";
    // A cause has a short label ending in Words and a piece of advice ending in Hint. The labels
    // here keep to 24 characters once a two-digit number stands in {1}: "nach 30 s nicht gedruckt"
    // is exactly 24, and so is "Warteschlange angehalten". The hints have no such measure.
    case Message::MissingHint:
      // WARTESCHLANGE in capitals is what the reader replaces with a queue name, and so are
      // AUFTRAG and HOST in later hints. PRINTER_DEVICE, the cups: prefix and the commands are
      // typed literally, so they stay untranslated; a German form of them would give advice that
      // does not work.
      return "verwaltet CUPS diesen Drucker, bauen Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE";
    case Message::NoReaderWords: return "wird nicht gelesen";
    case Message::NoReaderHint: return "starten Sie zuerst das Programm, das daraus liest";
    case Message::PermissionDeniedWords: return "Zugriff verweigert";
    case Message::PermissionDeniedHint:
      return "treten Sie der Gruppe lp bei und melden Sie sich neu an, oder bauen Sie mit "
             "PRINTER_DEVICE=cups:WARTESCHLANGE";
    case Message::BusyWords: return "belegt";
    case Message::BusyHint:
      return "ein anderes Programm, oft CUPS, belegt den Drucker; bauen Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE";
    case Message::OutOfPaperWords: return "kein Papier";
    case Message::OutOfPaperHint: return "";
    case Message::OffLineWords: return "offline";
    case Message::OffLineHint: return "schalten Sie den Drucker online";
    case Message::PrinterErrorWords: return "Druckerfehler";
    // An umlaut is one letter on the screen but two bytes in UTF-8. "prüfen" is six letters and
    // seven bytes, so the size of the returned view is a byte count and no measure of the columns
    // the text takes.
    case Message::PrinterErrorHint: return "prüfen Sie die Anzeigen und das Kabel des Druckers";
    // {1} is a number of seconds followed by its unit in the text, so the value has to come as a
    // bare number. Here the label holds the mark and the hint of the same cause has none; for
    // SchedulerNotAnswering and PrinterNotAnswering it is the other way round. Code that fills the
    // marks has to allow for both.
    case Message::NoProgressWords: return "{1} s ohne Fortschritt";
    case Message::NoProgressHint: return "der Drucker hat nichts angenommen: Papier, Kabel, Strom?";
    case Message::WriteErrorWords: return "Schreibfehler";
    case Message::WriteErrorHint: return "";
    case Message::HostNotFoundWords: return "Host nicht gefunden";
    case Message::HostNotFoundHint: return "prüfen Sie den Namen oder nehmen Sie seine IP-Adresse";
    case Message::ConnectionRefusedWords: return "Verbindung abgelehnt";
    case Message::ConnectionRefusedHint:
      return "der Druckserver läuft, doch an diesem Port nimmt nichts Rohdaten an (meist 9100)";
    case Message::NoConnectionWords: return "keine Verbindung in {1} s";
    case Message::NoConnectionHint: return "ist der Druckserver eingeschaltet und in diesem Netz?";
    case Message::ConnectionResetWords: return "Verbindung abgebrochen";
    case Message::ConnectionResetHint: return "der Druckserver hat den Auftrag verworfen; wurde er ausgeschaltet?";
    case Message::ConnectionClosedWords: return "vorzeitig getrennt";
    case Message::ConnectionClosedHint:
      return "der Druckserver hat den Auftrag vorzeitig beendet; war er ausgeschaltet oder belegt?";
    case Message::SchedulerNotRunningWords: return "CUPS läuft nicht";
    case Message::SchedulerNotRunningHint: return "starten Sie CUPS, z. B. mit sudo systemctl start cups";
    case Message::NoDefaultQueueWords: return "kein Standarddrucker";
    case Message::NoDefaultQueueHint:
      // "ihn" is the Standarddrucker of the label above, a masculine noun. Several hints lean on
      // their label in this way, so a label reworded around a noun of another gender, such as the
      // feminine Warteschlange, needs its hint changed with it.
      return "legen Sie ihn mit lpoptions -d WARTESCHLANGE fest, oder bauen Sie mit "
             "PRINTER_DEVICE=cups:WARTESCHLANGE";
    case Message::QueueMissingWords: return "Warteschlange fehlt";
    case Message::QueueMissingHint: return "lpstat -v zeigt die Warteschlangen";
    case Message::QueueStoppedWords: return "Warteschlange angehalten";
    case Message::QueueStoppedHint: return "aktivieren Sie sie mit cupsenable WARTESCHLANGE";
    case Message::QueueNotAcceptingWords: return "nimmt keine Aufträge an";
    case Message::QueueNotAcceptingHint: return "geben Sie sie mit cupsaccept WARTESCHLANGE frei";
    case Message::JobStoppedWords: return "Auftrag angehalten";
    case Message::JobStoppedHint: return "lpstat -l -p WARTESCHLANGE nennt den Grund";
    case Message::JobAbortedWords: return "Auftrag gescheitert";
    case Message::JobAbortedHint:
      // OK means two different things in these hints. After an aborted, cancelled or lost job it
      // sends the whole job again, which can put part of it on paper twice, hence the warning.
      // Where the text says "OK fragt erneut", as for a lost CUPS connection, it asks again and
      // the text carries no warning. The two phrases must not be exchanged.
      return "lpstat -l -p WARTESCHLANGE nennt den Grund; OK sendet den ganzen Auftrag erneut; der Drucker kann "
             "einen Teil doppelt drucken";
    case Message::JobCancelledWords: return "Auftrag abgebrochen";
    case Message::JobCancelledHint:
      return "OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken";
    case Message::JobNotCompletedWords: return "nach {1} s nicht gedruckt";
    case Message::JobNotCompletedHint: return "ist der Drucker an? lpstat -l -p WARTESCHLANGE";
    case Message::SchedulerErrorWords: return "CUPS-Fehler";
    case Message::SchedulerErrorHint: return "";
    case Message::JobHeldWords: return "Auftrag zurückgehalten";
    case Message::JobHeldHint:
      return "geben Sie ihn mit lp -i AUFTRAG -H resume frei (lpstat -o listet die Aufträge)";
    case Message::PrinterReportsProblemWords: return "Druckerproblem";
    case Message::PrinterReportsProblemHint: return "lpstat -l -p WARTESCHLANGE sagt mehr";
    case Message::SchedulerNotAnsweringWords: return "CUPS antwortet nicht";
    case Message::SchedulerNotAnsweringHint:
      return "keine Antwort in {1} s; ist CUPS angehalten oder überlastet? sudo systemctl restart cups";
    case Message::SchedulerConnectionLostWords: return "CUPS-Verbindung verloren";
    case Message::SchedulerConnectionLostHint: return "wurde CUPS neu gestartet? OK fragt erneut";
    case Message::NoRawJobsWords: return "nimmt keine Rohdaten an";
    case Message::NoRawJobsHint:
      return "er nimmt weder application/vnd.cups-raw noch application/octet-stream; drucken Sie über eine "
             "CUPS-Warteschlange oder socket://HOST";
    case Message::DefaultQueueUnknownWords: return "Standarddrucker fehlt";
    case Message::DefaultQueueUnknownHint:
      return "lpstat -v listet die Warteschlangen; lpoptions -d WARTESCHLANGE setzt eine andere";
    // The three messages about an unknown default share a label and differ in the remedy. A
    // default named by PRINTER or LPDEST is mended by removing or changing that variable, while
    // the plain case is mended with lpoptions. Equal labels are no reason to merge the cases,
    // because the advice would then be wrong for some of them.
    case Message::DefaultQueueUnknownFromPrinterWords: return "Standarddrucker fehlt";
    case Message::DefaultQueueUnknownFromPrinterHint:
      return "entfernen Sie PRINTER oder setzen Sie es auf eine Warteschlange aus lpstat -v";
    case Message::DefaultQueueUnknownFromLpdestWords: return "Standarddrucker fehlt";
    case Message::DefaultQueueUnknownFromLpdestHint:
      return "entfernen Sie LPDEST oder setzen Sie es auf eine Warteschlange aus lpstat -v";
    case Message::JobGoneWords: return "Auftrag in CUPS verloren";
    case Message::JobGoneHint:
      return "OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken";
    case Message::NothingAtResourceWords: return "nichts unter der Adresse";
    case Message::NothingAtResourceHint:
      return "Drucker nehmen Aufträge unter ipp://HOST/ipp/print an, Druckserver unter "
             "ipp://HOST/printers/WARTESCHLANGE";
    case Message::PrinterConnectionLostWords: return "Drucker getrennt";
    case Message::PrinterConnectionLostHint:
      return "wurde der Drucker aus- oder neu eingeschaltet, oder spricht er kein IPP? OK fragt erneut";
    case Message::PrinterNotAnsweringWords: return "Drucker antwortet nicht";
    case Message::PrinterNotAnsweringHint:
      return "keine Antwort in {1} s; ist er eingeschaltet und wach? OK fragt erneut";
    case Message::PrinterUnreachableWords: return "Drucker nicht erreichbar";
    case Message::PrinterUnreachableHint:
      return "ist er eingeschaltet und in diesem Netz, und stimmt der Port? Drucker nehmen IPP an Port 631 an";
    case Message::TlsFailedWords: return "TLS gescheitert";
    case Message::TlsFailedHint:
      return "kein ipps-Drucker, oder sein Zertifikat abgelehnt: versuchen Sie ipp://, oder entfernen Sie ein "
             "geändertes Zertifikat aus ~/.cups/ssl";
    case Message::PrinterStoppedWords: return "Drucker angehalten";
    case Message::PrinterStoppedHint: return "sein Bedienfeld oder seine Webseite nennt den Grund";
    case Message::PrinterNotAcceptingWords: return "Drucker nimmt nichts an";
    case Message::PrinterNotAcceptingHint: return "sein Bedienfeld oder seine Webseite nennt den Grund";
    case Message::PrinterRefusedJobWords: return "Drucker lehnt Auftrag ab";
    case Message::PrinterRefusedJobHint: return "sein Bedienfeld oder seine Webseite nennt den Grund";
    case Message::PrinterBusyWords: return "Drucker beschäftigt";
    case Message::PrinterBusyHint: return "er druckt einen anderen Auftrag; OK fragt erneut";
    case Message::JobNotPrintedWords: return "Auftrag nicht gedruckt";
    case Message::JobNotPrintedHint:
      return "der Drucker hat ihn angenommen und ungedruckt beendet; sein Bedienfeld, oder lpstat -l -p "
             "WARTESCHLANGE bei einer CUPS-Warteschlange, nennt den Grund";
    // The hints of a packaged program.
    case Message::MissingPackageHint:
      // These four are counterparts of the hints that tell the reader to build with
      // PRINTER_DEVICE: Missing, PermissionDenied, Busy and NoDefaultQueue. Somebody who installed
      // a package has nothing to build, so the advice names a package instead. No separate label
      // exists for them. A new hint that mentions PRINTER_DEVICE needs a counterpart here too.
      return "verwaltet CUPS diesen Drucker, installieren Sie das Standardpaket marletcal, das über CUPS druckt";
    case Message::PermissionDeniedPackageHint:
      return "treten Sie der Gruppe lp bei und melden Sie sich neu an, oder installieren Sie das Standardpaket "
             "marletcal (CUPS)";
    case Message::BusyPackageHint:
      return "ein anderes Programm, oft CUPS, belegt den Drucker; installieren Sie das Standardpaket marletcal "
             "(CUPS)";
    case Message::NoDefaultQueuePackageHint:
      return "legen Sie ihn mit lpoptions -d WARTESCHLANGE fest, oder installieren Sie ein Paket marletcal für "
             "cups:WARTESCHLANGE";
    // The reader's lines.
    case Message::CalibrationPatternName: return "Justierungsmuster";
    case Message::AlignmentPatternName: return "Schwarz/Farbe-Ausrichtungsmuster";
    case Message::CalibrationConfirmationName: return "Bestätigung der Justierung";
    case Message::AlignmentConfirmationName: return "Bestätigung der Ausrichtung von Schwarz/Farbe";
    // "Geben Sie {2} ein" wraps the mark in the two halves of the verb eingeben, so neither half
    // can be dropped. With "Justierungsmuster", 4, 3.8 and 0.9 for the four marks the line reads
    // "Justierungsmuster: Geben Sie 4 ein (Schätzung 3.8, Güte 0.9)." The estimate can lie between
    // two rows, which is why it is shown apart from the value to type.
    case Message::ValueToType: return "{1}: Geben Sie {2} ein (Schätzung {3}, Güte {4}).";
    case Message::ValueAtLimit:
      return "{1}: Der beste Wert liegt jenseits der gedruckten Zeilen. Geben Sie {2} ein, den nächsten Endwert, "
             "drucken Sie das Muster dann erneut und lesen Sie es noch einmal ein.";
    case Message::OffsetWithin:
      return "{1}: Es bleibt ein Versatz von {2} Schritten, weniger als ein halber Schritt: Der Wert stimmt.";
    case Message::OffsetBeyond:
      // Half a step is the dividing line between this text and OffsetWithin, and exactly half
      // belongs here: 0.4 steps is within, 0.5 asks for another print. The limit is written in
      // words in both texts, so it must agree with the comparison that chooses between them.
      return "{1}: Es bleibt ein Versatz von {2} Schritten, ein halber Schritt oder mehr: Drucken Sie das Muster "
             "erneut und lesen Sie es ein.";
    // The reasons that follow read on from this colon, bring their own full stop and start with a
    // capital, as German allows for a whole sentence. They also lean on the noun Blatt: "Darauf"
    // and "Seine" point back to it, so another noun here could break the grammar of a reason
    // below.
    case Message::Refused: return "Das Blatt kann nicht gelesen werden: {1}";
    case Message::NoPatternReason: return "Darauf wurde kein Muster gefunden.";
    case Message::TooFewRowsReason: return "Darauf wurden zu wenige Zeilen gefunden.";
    case Message::RowsNotPlacedReason:
      return "Eine Zeile ist abgeschnitten, und die Zeilen lassen sich nicht zuordnen. Scannen Sie das ganze Muster.";
    case Message::PoorFitReason:
      return "Die Versätze der Zeilen folgen ihren Werten nicht genau genug. Scannen Sie das Blatt erneut, flach "
             "und gerade aufgelegt.";
    case Message::InksNotToldReason:
      return "Seine schwarzen und farbigen Zeilen sehen in Schwarzweiß gleich aus. Scannen Sie es in Graustufen oder "
             "Farbe.";
    // The virtual printer's system errors.
    case Message::CannotRead: return "{1} kann nicht gelesen werden: {2}";
    case Message::CannotLookAt: return "{1} kann nicht untersucht werden: {2}";
    // Where a text of this group ends in a colon and {2}, {1} is the thing that was tried and {2}
    // the reason it failed. That does not cover the whole group: in FolderHoldsSheet {2} is the
    // sheet found in the folder, and in FontHasNoSize it is the size.
    case Message::CannotMakeFifo: return "das FIFO {1} kann nicht angelegt werden: {2}";
    case Message::NotAFifo: return "{1} gibt es schon, und es ist kein FIFO; es bleibt, wie es ist";
    case Message::CannotOpenForReading: return "{1} kann nicht zum Lesen geöffnet werden: {2}";
    case Message::FifoBecameLink:
      return "{1} ist nicht mehr das bediente FIFO: an seiner Stelle steht ein symbolischer Link, und ihm "
             "wird nicht gefolgt";
    case Message::FifoReplaced:
      return "{1} ist nicht mehr das bediente FIFO: an seiner Stelle steht eine andere Datei, und sie wird "
             "nicht gelesen";
    case Message::CannotWaitOn: return "auf {1} kann nicht gewartet werden: {2}";
    // Only {2} appears, because signals have no path to name. The reason keeps the number it has
    // in the neighbouring texts, so it must not be renumbered to {1}.
    case Message::CannotWatchSignals: return "Signale können nicht beobachtet werden: {2}";
    case Message::CannotListen: return "an {1} kann nicht auf Verbindungen gewartet werden: {2}";
    case Message::NoListenAddress: return "an {1} kann nicht auf Verbindungen gewartet werden: keine Adresse";
    case Message::CannotTakeConnection: return "an {1} kann keine Verbindung angenommen werden: {2}";
    case Message::CannotWaitOnConnection: return "auf eine Verbindung an {1} kann nicht gewartet werden: {2}";
    case Message::CannotMakeFolder: return "der Ordner {1} kann nicht angelegt werden: {2}";
    case Message::CannotOpenFolder: return "der Ordner {1} kann nicht geöffnet werden: {2}";
    case Message::CannotReadFolder: return "der Ordner {1} kann nicht gelesen werden: {2}";
    case Message::FolderHoldsSheet:
      return "{1} enthält schon {2} und bleibt, wie er ist: geben Sie --out einen leeren oder neuen Ordner";
    case Message::PictureAlreadyThere:
      return "{1} gibt es schon, es bleibt, wie es ist (nehmen Sie einen leeren Ordner)";
    case Message::CannotCreate: return "{1} kann nicht angelegt werden: {2}";
    case Message::CannotWrite: return "{1} kann nicht geschrieben werden: {2}";
    case Message::NoMemoryForPicture: return "zu wenig Speicher beim Zeichnen von {1}";
    case Message::FontLibraryFailed: return "FreeType ließ sich nicht starten";
    case Message::CannotLoadFont: return "die Schrift {1} kann nicht geladen werden";
    case Message::FontHasNoSize: return "die Schrift {1} hat keine Größe {2}";
    // The terminal's start-up errors and notice.
    case Message::NotATerminal:
      return "Standardeingabe und Standardausgabe müssen ein Terminal sein (dies ist ein Vollbildprogramm)";
    case Message::SettingsUnreadable: return "die Einstellungen des Terminals lassen sich nicht lesen";
    case Message::TypeNotSet: return "der Terminaltyp ist nicht gesetzt (TERM ist leer)";
    case Message::TypeUnknown: return "der Terminaltyp \"{1}\" (TERM) ist unbekannt oder nicht verwendbar";
    case Message::TypeCannotPlaceCursor:
      return "der Terminaltyp \"{1}\" (TERM) kann den Cursor nicht setzen, was ein Vollbildprogramm braucht";
    case Message::NotADestination: return "kein Druckerziel: {1}";
    case Message::CatalogueUnreadable: return "interner Fehler im Textkatalog: {1}";
    case Message::TooSmall:
      return "Dieses Programm braucht ein Terminal mit mindestens 80 x 25 Zeichen. Bitte vergrößern Sie es (jetzt "
             "{1} x {2}).";
    // The virtual printer's words on its command line.
    case Message::VprinterHelp:
      // The raw literal keeps line breaks and indentation as typed, so the wrapping under 80
      // columns and the column of the descriptions are made by hand. The text starts right after
      // the opening bracket, which avoids a blank first line, and ends with a line break. Only the
      // default paper is a mark, {1}; other defaults, such as 0660, 60, 6 and -2, are written out
      // and have to follow the program. With E at 6, an offset of 6 leaves 6 - 6 = 0 steps of
      // error, and an offset of 4 leaves 2.
      return R"(Aufruf: marletcal-vprinter [OPTIONEN] DATEI
        marletcal-vprinter [OPTIONEN] --serve FIFO
        marletcal-vprinter [OPTIONEN] --listen [HOST:]PORT

Ein virtueller Drucker für marletcal: liest den Bytestrom des Druckers, prüft
jeden Befehl, listet die empfangenen Aufträge, Durchlaufbefehle und Versätze
auf und zeichnet jedes Blatt als PNG-Bild. „-“ als DATEI liest die
Standardeingabe.

  --serve FIFO        legt das FIFO an und bedient es, eine Verbindung je
                      Schreiber, bis SIGINT oder SIGTERM; am Ende wird das
                      FIFO entfernt
  --mode MODUS        Rechte des FIFOs, oktal (Vorgabe 0660)
  --listen [HOST:]PORT  bedient einen rohen TCP-Druckerport (HOST Vorgabe
                      127.0.0.1), eine Verbindung nach der anderen, bis
                      SIGINT oder SIGTERM
  --idle-timeout S    schließt eine --listen-Verbindung, die in S Sekunden
                      (Vorgabe 60) weniger als 1 KiB bringt, als Problem, und
                      nimmt die nächste
  --out ORDNER        Ordner für die Bilder sheet-001.png ... (Vorgabe .);
                      einer, der schon ein Blatt enthält, wird abgelehnt
  --paper PAPIER      a4 oder letter: die Länge eines Blatts (Vorgabe: {1})
  --no-render         nur prüfen und auflisten; keine Bilder schreiben
  --columns N         Wagenbreite, 80 oder 136 (Vorgabe: nach der breitesten
                      Zeile)
  --bidi-error E      bidirektionaler Fehler in Schritten (Vorgabe 6): von
                      rechts nach links gedruckte Zeilen liegen E - Versatz
                      Schritte daneben
  --colour-error C    Schwarz/Farbe-Fehler in Schritten (Vorgabe -2): farbige
                      Zeilen liegen C - Versatz Schritte neben den schwarzen
  --font DATEI        Schrift mit fester Breite (Vorgabe
                      /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
  --help, --version

Der Wert einer Option folgt ihr als nächstes Wort oder nach „=“
(--listen=9100); „--“ beendet die Optionen, damit eine DATEI mit „-“
beginnen darf.

Rückgabewert: 0 jedes Byte verstanden, 1 etwas nicht (die ersten 1000
Probleme werden mit ihrer Byteposition und den Bytes darum aufgelistet, der
Rest nach Art gezählt), 2 Aufruf- oder Systemfehler, auch zu wenig Speicher.
)";
    case Message::VprinterTryHelp: return "Mehr mit „marletcal-vprinter --help“.";
    case Message::UnknownOption: return "unbekannte Option {1}";
    case Message::VprinterTakesNoValue: return "{1} nimmt keinen Wert";
    case Message::OptionNeedsValue: return "{1} braucht einen Wert";
    case Message::VprinterBadMode: return "--mode will oktale Rechte wie 0660, nicht „{1}“";
    case Message::VprinterBadColumns: return "--columns ist 80 oder 136, nicht „{1}“";
    case Message::VprinterBadListen: return "--listen will [HOST:]PORT wie 127.0.0.1:9100, nicht „{1}“";
    // The marks are numbered by value, not by place: {2}, the largest timeout, comes before {1},
    // the word that was typed. If the limit were 100 and the typed word 0, the text would end in
    // "von 1 bis 100, nicht „0“". Swapping the numbers to put them in reading order would swap the
    // values.
    case Message::VprinterBadIdleTimeout: return "--idle-timeout will ganze Sekunden von 1 bis {2}, nicht „{1}“";
    case Message::VprinterBadPaper: return "--paper ist a4 oder letter, nicht „{1}“";
    case Message::VprinterBadSteps: return "{1} will eine ganze Zahl von Schritten, nicht „{2}“";
    case Message::VprinterOneInputFile: return "nur eine Eingabedatei";
    case Message::VprinterOneSource: return "geben Sie eine DATEI zum Lesen, --serve FIFO oder --listen [HOST:]PORT an";
    case Message::VprinterModeWithoutServe: return "--mode gehört zu --serve";
    case Message::VprinterIdleTimeoutWithoutListen: return "--idle-timeout gehört zu --listen";
    case Message::OutOfMemory: return "zu wenig Speicher";
    // The reader's help and usage errors.
    case Message::ReadHelp:
      // The option --annotate AUSGABE.png is 22 characters long and sets the column of the
      // descriptions: two of indent, 22 and one blank make 25, which the --json line reaches with
      // spaces. Scripts can rely on the exit codes 0, 1 and 2 and on the one-line JSON described
      // here, so a change to either in the program has to be carried over into this text.
      return R"(Aufruf: marletcal-read [--json] [--annotate AUSGABE.png] DATEI

Liest einen Scan oder ein Foto eines gedruckten Justierungsmusters oder
Schwarz/Farbe-Ausrichtungsmusters oder einer ihrer Bestätigungen und nennt
den Wert, der die Zeilen in eine Linie bringt: den einzugebenden Wert, die
Schätzung zwischen den Zeilen und die Güte der Anpassung; bei einer
Bestätigung den verbleibenden Versatz. DATEI ist ein PNG-, JPEG-, TIFF- oder
PNM-Bild, grau oder farbig, mit 150 bis 1200 dpi; „-“ liest die
Standardeingabe, z. B.
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                 das Ergebnis als eine Zeile JSON, für Skripte
  --annotate AUSGABE.png schreibt auch das Blatt mit den gefundenen Zeilen,
                         dem Versatz jeder Zeile und dem einzugebenden Wert
  --help, --version

Rückgabewert: 0 das Blatt wurde gelesen, 1 es ließ sich nicht lesen (der
Grund wird genannt: kein Muster gefunden, zu wenige Zeilen, eine Zeile
abgeschnitten, eine zu unsichere Anpassung oder kein Bild), 2 Aufruf- oder
Systemfehler.
)";
    case Message::ReadSeeHelp: return "{1} (siehe marletcal-read --help)";
    case Message::ReadNoScan:
      return "geben Sie den zu lesenden Scan an: eine PNG-, JPEG-, TIFF- oder PNM-Datei, oder - für die Standardeingabe";
    case Message::ReadOneScan: return "nur ein Scan auf einmal";
    case Message::ReadAnnotateNeedsName: return "--annotate braucht einen Dateinamen";
    case Message::ReadAnnotateIsScan:
      return "--annotate {1} ist der Scan selbst; nennen Sie eine andere Datei für das Bild";
    // The analysis's and the decoders' words.
    case Message::ReadImageEmpty: return "das Bild ist leer";
    case Message::ReadNoRowsOfBars: return "keine Zeilen mit Balken gefunden";
    case Message::ReadTooFewRowsToFit: return "{1} Zeilen mit Balken gefunden, zu wenige für die Anpassung";
    case Message::ReadPatternRowsMissing:
      return "{1} der {2} Zeilen des Musters gefunden, daher sind ihre Werte nicht bekannt: Scannen Sie das ganze "
             "Muster";
    case Message::ReadMoreRowsThanPattern: return "{1} Zeilen gefunden, mehr als die {2} des Musters";
    case Message::ReadOffsetsFollowNoLine: return "die Versätze der Zeilen folgen keiner Geraden";
    case Message::ReadOffsetsNotByStep:
      return "die Versätze der Zeilen wachsen nicht um einen Schritt des Musters von Zeile zu Zeile";
    case Message::ReadOffsetsNotCloseEnough: return "die Versätze der Zeilen folgen ihren Werten nicht genau genug";
    case Message::ReadRowBetweenMissing:
      return "eine Zeile zwischen anderen wurde nicht gefunden: Scannen Sie das ganze Muster flach aufgelegt";
    case Message::ReadTooFewConfirmationLines: return "zu wenige Zeilen der Bestätigung ließen sich messen";
    case Message::ReadConfirmationLinesDisagree:
      return "die Zeilen der Bestätigung stimmen in ihrem Versatz nicht überein";
    case Message::ReadConfirmationInBlackAndWhite:
      return "eine Bestätigung in Schwarzweiß, deren Tinten sich nicht unterscheiden lassen";
    case Message::ReadCannotMakeTemporaryCopy: return "kann keine temporäre Kopie anlegen: {1}";
    case Message::ReadCannotWriteTemporaryCopy: return "kann keine temporäre Kopie schreiben: {1}";
    case Message::ReadCannotOpen: return "kann {1} nicht öffnen: {2}";
    // {2} is a format such as PNM, joined to Bild by the hyphen, and {3} a detail in brackets. The
    // short texts from ReadFileEndsEarly to ReadBandOfRowsMissing fit there: "das PNM-Bild ist
    // abgeschnitten oder beschädigt (die Datei endet zu früh)". Such details start in small
    // letters and have no full stop, or they would not read well inside the brackets.
    case Message::ReadImageCorrupt: return "{1}: das {2}-Bild ist abgeschnitten oder beschädigt ({3})";
    case Message::ReadTiffKindNotRead: return "{1}: ein TIFF-Bild einer Art, die hier nicht gelesen wird ({2})";
    case Message::ReadImageTooLarge: return "{1}: ein Bild von {2} x {3} Pixeln ist größer als jedes gescannte Blatt";
    case Message::ReadOutOfMemoryFor: return "{1}: nicht genug Speicher";
    case Message::ReadFileEmpty: return "{1} ist leer";
    case Message::ReadNotAnImage: return "{1} ist kein PNG-, JPEG-, TIFF- oder PNM-Bild";
    case Message::ReadStandardInput: return "Standardeingabe";
    case Message::ReadFileEndsEarly: return "die Datei endet zu früh";
    case Message::ReadHeaderIncomplete: return "ihr Kopf ist unvollständig";
    case Message::ReadSampleMissing: return "ein Wert fehlt oder liegt über dem Höchstwert";
    case Message::ReadPixelMissing: return "ein Pixel fehlt oder ist weder 0 noch 1";
    case Message::ReadBandOfRowsMissing: return "ein Streifen von Zeilen fehlt";
    case Message::ReadTwoDarknesses: return "jede Zeile der Bestätigung trägt Balken zweier Helligkeiten";
    case Message::ReadCannotWriteResult: return "das Ergebnis lässt sich nicht auf die Standardausgabe schreiben";
  }
  // Reached only when the value matches no case, such as an integer cast to Message; the listed
  // messages return before it. It also gives the function a result on that path, since running off
  // the end of a function that returns a value is undefined behaviour.
  return "?";
}
#pragma GCC diagnostic pop

}  // namespace marletcal
