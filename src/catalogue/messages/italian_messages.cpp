/*
 * Gives the Italian wording of a Message as a view of a string literal, through a single switch
 * like the German one and with the numbered marks left in the text for later filling. A message's
 * marks carry the same numbers in both languages, though their place in the sentence may differ,
 * so one set of values serves either text. When a mark is added, dropped or renumbered, the other
 * language has to change in the same step, because the compiler checks that a text exists but not
 * which marks it holds.
 */
#include "catalogue/messages/language_tables.h"

namespace marletcal {

// Every message has its Italian text: a message without one stops every build,
// warnings as errors or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string_view ItalianText(Message message) {
  // The cases stand in the same order as in the German switch, which lets the two be compared side
  // by side, though the order means nothing at run time. A new Message needs a case in both
  // switches before both files compile again.
  switch (message) {
    // The printer's causes and their hints.
    case Message::MissingWords: return "inesistente";
    case Message::MissingHint: return "se CUPS gestisce questa stampante, compilare con PRINTER_DEVICE=cups:CODA";
    case Message::NoReaderWords: return "nessuno la legge";
    case Message::NoReaderHint: return "avviare prima il programma che la legge";
    case Message::PermissionDeniedWords: return "accesso negato";
    case Message::PermissionDeniedHint:
      return "aggiungersi al gruppo lp e accedere di nuovo, oppure compilare con PRINTER_DEVICE=cups:CODA";
    case Message::BusyWords: return "occupato";
    case Message::BusyHint:
      return "un altro programma, spesso CUPS, occupa la stampante; compilare con PRINTER_DEVICE=cups:CODA";
    case Message::OutOfPaperWords: return "carta esaurita";
    case Message::OutOfPaperHint: return "";
    case Message::OffLineWords: return "fuori linea";
    case Message::OffLineHint: return "mettere la stampante in linea";
    case Message::PrinterErrorWords: return "errore della stampante";
    case Message::PrinterErrorHint: return "controllare le spie e il cavo della stampante";
    case Message::NoProgressWords: return "nessun progresso in {1} s";
    case Message::NoProgressHint: return "la stampante non ha preso nulla: carta, cavo, alimentazione?";
    case Message::WriteErrorWords: return "errore di scrittura";
    case Message::WriteErrorHint: return "";
    case Message::HostNotFoundWords: return "host non trovato";
    case Message::HostNotFoundHint: return "controllare il nome, o usare il suo indirizzo IP";
    case Message::ConnectionRefusedWords: return "connessione rifiutata";
    case Message::ConnectionRefusedHint:
      return "il server di stampa è acceso, ma su quella porta nulla accetta lavori raw (di solito 9100)";
    case Message::NoConnectionWords: return "nessuna risposta in {1} s";
    case Message::NoConnectionHint: return "il server di stampa è acceso e su questa rete?";
    case Message::ConnectionResetWords: return "connessione interrotta";
    case Message::ConnectionResetHint: return "il server di stampa ha interrotto il lavoro; è stato spento?";
    case Message::ConnectionClosedWords: return "chiusa prima della fine";
    case Message::ConnectionClosedHint:
      return "il server di stampa ha chiuso il lavoro prima della fine; era spento o occupato?";
    case Message::SchedulerNotRunningWords: return "CUPS non è avviato";
    case Message::SchedulerNotRunningHint: return "avviare CUPS, ad es. sudo systemctl start cups";
    case Message::NoDefaultQueueWords: return "nessuna coda predefinita";
    case Message::NoDefaultQueueHint:
      return "impostarne una con lpoptions -d CODA, oppure compilare con PRINTER_DEVICE=cups:CODA";
    case Message::QueueMissingWords: return "coda inesistente";
    case Message::QueueMissingHint: return "lpstat -v elenca le code";
    case Message::QueueStoppedWords: return "coda ferma";
    case Message::QueueStoppedHint: return "riattivarla con cupsenable CODA";
    case Message::QueueNotAcceptingWords: return "la coda rifiuta i lavori";
    case Message::QueueNotAcceptingHint: return "riaprirla con cupsaccept CODA";
    case Message::JobStoppedWords: return "lavoro fermo";
    case Message::JobStoppedHint: return "lpstat -l -p CODA dice perché";
    case Message::JobAbortedWords: return "lavoro interrotto";
    case Message::JobAbortedHint:
      // The compiler joins the two literals without adding anything, so the blank after "una"
      // belongs to the sentence; without it the hint would read "unaparte". Check this blank
      // whenever a long text is wrapped again at a different word.
      return "lpstat -l -p CODA dice perché; OK invia di nuovo tutto il lavoro: la stampante può stamparne una "
             "parte due volte";
    case Message::JobCancelledWords: return "lavoro annullato";
    case Message::JobCancelledHint:
      return "OK invia di nuovo tutto il lavoro: la stampante può stamparne una parte due volte";
    case Message::JobNotCompletedWords: return "non stampato dopo {1} s";
    case Message::JobNotCompletedHint: return "la stampante è accesa? lpstat -l -p CODA";
    case Message::SchedulerErrorWords: return "errore di CUPS";
    case Message::SchedulerErrorHint: return "";
    case Message::JobHeldWords: return "lavoro trattenuto";
    case Message::JobHeldHint: return "rilasciarlo con lp -i LAVORO -H resume (lpstat -o elenca i lavori)";
    case Message::PrinterReportsProblemWords: return "problema della stampante";
    case Message::PrinterReportsProblemHint: return "lpstat -l -p CODA dice di più";
    case Message::SchedulerNotAnsweringWords: return "CUPS non risponde";
    case Message::SchedulerNotAnsweringHint:
      return "nessuna risposta in {1} s; CUPS è fermo o sovraccarico? sudo systemctl restart cups";
    case Message::SchedulerConnectionLostWords: return "contatto con CUPS perso";
    case Message::SchedulerConnectionLostHint: return "CUPS è stato riavviato? OK lo interroga di nuovo";
    case Message::NoRawJobsWords: return "non accetta dati grezzi";
    case Message::NoRawJobsHint:
      return "non accetta né application/vnd.cups-raw né application/octet-stream; stampare tramite una coda CUPS "
             "o socket://HOST";
    case Message::DefaultQueueUnknownWords: return "coda predefinita assente";
    case Message::DefaultQueueUnknownHint: return "lpstat -v elenca le code; lpoptions -d CODA ne imposta un'altra";
    case Message::DefaultQueueUnknownFromPrinterWords: return "coda predefinita assente";
    case Message::DefaultQueueUnknownFromPrinterHint:
      // The programs of CUPS take the default destination from LPDEST or PRINTER before the one
      // saved by lpoptions. With such a variable set, the lpoptions advice of
      // DefaultQueueUnknownHint would change nothing, so these two hints name the variable itself
      // as the thing to remove or correct.
      return "eliminare PRINTER o impostarlo su una coda elencata da lpstat -v";
    case Message::DefaultQueueUnknownFromLpdestWords: return "coda predefinita assente";
    case Message::DefaultQueueUnknownFromLpdestHint:
      return "eliminare LPDEST o impostarlo su una coda elencata da lpstat -v";
    case Message::JobGoneWords: return "lavoro sparito da CUPS";
    case Message::JobGoneHint:
      return "OK invia di nuovo tutto il lavoro: la stampante può stamparne una parte due volte";
    case Message::NothingAtResourceWords: return "nulla a quell'indirizzo";
    case Message::NothingAtResourceHint:
      return "le stampanti ricevono a ipp://HOST/ipp/print, i server di stampa a ipp://HOST/printers/CODA";
    case Message::PrinterConnectionLostWords: return "stampante disconnessa";
    case Message::PrinterConnectionLostHint:
      // "la interroga" refers to the printer, a feminine noun, while SchedulerConnectionLostHint
      // says "lo interroga" for CUPS. The two hints look alike but are not interchangeable: one
      // concerns the link to the printer itself, the other the link to the print system.
      return "la stampante è stata spenta o riavviata, o non è IPP? OK la interroga di nuovo";
    case Message::PrinterNotAnsweringWords: return "stampante non risponde";
    case Message::PrinterNotAnsweringHint:
      return "nessuna risposta in {1} s; è accesa e non in standby? OK la interroga di nuovo";
    case Message::PrinterUnreachableWords: return "stampante non raggiunta";
    case Message::PrinterUnreachableHint:
      return "è accesa e su questa rete, e la porta è giusta? Le stampanti ricevono IPP sulla porta 631";
    case Message::TlsFailedWords: return "TLS non riuscito";
    case Message::TlsFailedHint:
      return "non è una stampante ipps, o il suo certificato è rifiutato: provare ipp://, o se il certificato è "
             "cambiato, togliere il vecchio da ~/.cups/ssl";
    case Message::PrinterStoppedWords: return "stampante ferma";
    case Message::PrinterStoppedHint: return "il suo pannello o la sua pagina web dice perché";
    // The articles are left out to keep the label short. "la stampante rifiuta i lavori" would be
    // 29 characters, while this form is 24, the longest that a label in this switch reaches once a
    // two-digit number stands in {1}. "la coda rifiuta i lavori" can keep its articles because it
    // is 24 as it stands.
    case Message::PrinterNotAcceptingWords: return "stampante rifiuta lavori";
    case Message::PrinterNotAcceptingHint: return "il suo pannello o la sua pagina web dice perché";
    case Message::PrinterRefusedJobWords: return "lavoro rifiutato";
    case Message::PrinterRefusedJobHint: return "il suo pannello o la sua pagina web dice perché";
    case Message::PrinterBusyWords: return "stampante occupata";
    case Message::PrinterBusyHint: return "sta stampando un altro lavoro; OK la interroga di nuovo";
    case Message::JobNotPrintedWords: return "lavoro non stampato";
    case Message::JobNotPrintedHint:
      return "la stampante l'ha preso, poi chiuso senza stamparlo; il suo pannello, o lpstat -l -p CODA per una "
             "coda CUPS, dice perché";
    // The hints of a packaged program.
    case Message::MissingPackageHint:
      return "se CUPS gestisce questa stampante, installare il pacchetto marletcal standard, che stampa tramite CUPS";
    case Message::PermissionDeniedPackageHint:
      return "aggiungersi al gruppo lp e accedere di nuovo, oppure installare il pacchetto marletcal standard (CUPS)";
    case Message::BusyPackageHint:
      return "un altro programma, spesso CUPS, occupa la stampante; installare il pacchetto marletcal standard "
             "(CUPS)";
    case Message::NoDefaultQueuePackageHint:
      // This hint names a package made for one queue, where the other three point to the standard
      // package. The standard package prints through CUPS, so it would not by itself supply the
      // default queue that is missing here; a package with the queue built in does without a
      // default.
      return "impostarne una con lpoptions -d CODA, oppure installare un pacchetto marletcal fatto per cups:CODA";
    // The reader's lines.
    case Message::CalibrationPatternName: return "Pattern di taratura";
    case Message::AlignmentPatternName: return "Pattern di allineamento Nero/Colore";
    case Message::CalibrationConfirmationName: return "Conferma taratura";
    case Message::AlignmentConfirmationName: return "Conferma allineamento Nero/Colore";
    case Message::ValueToType: return "{1}: digitare {2} (stima {3}, qualità {4}).";
    case Message::ValueAtLimit:
      // {2} is not the best value but the end value nearest to it, since the best one lies beyond
      // the printed rows. That is why one reading is not enough: the end value is typed first,
      // then the pattern is printed again and read once more.
      return "{1}: il valore migliore si trova oltre le righe stampate. Digitare {2}, il valore estremo più "
             "vicino, poi stampare di nuovo il pattern e rileggerlo.";
    case Message::OffsetWithin: return "{1}: resta uno scarto di {2} passi, meno di mezzo passo: il valore è giusto.";
    case Message::OffsetBeyond:
      return "{1}: resta uno scarto di {2} passi, mezzo passo o più: stampare di nuovo il pattern e rileggerlo.";
    // The reasons below continue this sentence after its colon, so they begin in small letters,
    // unlike the German ones, and bring the full stop that is absent here. "vi" and "le sue righe"
    // in them point back to "il foglio"; a feminine noun in its place would still fit those words
    // but not "letto".
    case Message::Refused: return "Il foglio non può essere letto: {1}";
    case Message::NoPatternReason: return "non vi è stato trovato alcun pattern.";
    case Message::TooFewRowsReason: return "vi sono state trovate troppo poche righe.";
    case Message::RowsNotPlacedReason:
      return "una riga è tagliata e le righe non possono essere collocate. Acquisire il pattern intero.";
    case Message::PoorFitReason:
      return "gli scarti delle righe non seguono abbastanza i loro valori. Acquisire di nuovo il foglio, ben "
             "piatto e diritto.";
    case Message::InksNotToldReason:
      return "le sue righe nere e a colori si somigliano in bianco e nero. Acquisirlo in grigio o a colori.";
    // The virtual printer's system errors.
    case Message::CannotRead: return "impossibile leggere {1}: {2}";
    case Message::CannotLookAt: return "impossibile esaminare {1}: {2}";
    // FIFO is feminine in these texts, and the help below follows with "la serve" and "è rimossa".
    // A noun such as "la FIFO" or "la cartella" stands before the mark where an article is needed,
    // because an article set directly before a path could not agree with whatever name is filled
    // in.
    case Message::CannotMakeFifo: return "impossibile creare la FIFO {1}: {2}";
    case Message::NotAFifo: return "{1} esiste e non è una FIFO; resta com'è";
    case Message::CannotOpenForReading: return "impossibile aprire {1} in lettura: {2}";
    case Message::FifoBecameLink:
      // A symbolic link has its own text, apart from FifoReplaced, because following it would lead
      // to a file somewhere else. Both texts tell the user that whatever now stands at the path is
      // left alone: the link is not followed and the other file is not read.
      return "{1} non è più la FIFO servita: al suo posto c'è un collegamento simbolico, che non viene seguito";
    case Message::FifoReplaced:
      return "{1} non è più la FIFO servita: al suo posto c'è un altro file, che non viene letto";
    case Message::CannotWaitOn: return "impossibile attendere su {1}: {2}";
    case Message::CannotWatchSignals: return "impossibile sorvegliare i segnali: {2}";
    case Message::CannotListen: return "impossibile ascoltare su {1}: {2}";
    case Message::NoListenAddress: return "impossibile ascoltare su {1}: nessun indirizzo";
    case Message::CannotTakeConnection: return "impossibile accettare una connessione su {1}: {2}";
    case Message::CannotWaitOnConnection: return "impossibile attendere su una connessione a {1}: {2}";
    case Message::CannotMakeFolder: return "impossibile creare la cartella {1}: {2}";
    case Message::CannotOpenFolder: return "impossibile aprire la cartella {1}: {2}";
    case Message::CannotReadFolder: return "impossibile leggere la cartella {1}: {2}";
    case Message::FolderHoldsSheet:
      return "{1} contiene già {2} e resta com'è: dare a --out una cartella vuota o nuova";
    case Message::PictureAlreadyThere: return "{1} esiste già e resta com'è (usare una cartella vuota)";
    case Message::CannotCreate: return "impossibile creare {1}: {2}";
    case Message::CannotWrite: return "impossibile scrivere {1}: {2}";
    case Message::NoMemoryForPicture: return "memoria esaurita disegnando {1}";
    case Message::FontLibraryFailed: return "impossibile avviare FreeType";
    case Message::CannotLoadFont: return "impossibile caricare il carattere {1}";
    case Message::FontHasNoSize: return "il carattere {1} non ha la dimensione {2}";
    // The terminal's start-up errors and notice.
    case Message::NotATerminal:
      return "l'input e l'output standard devono essere un terminale (questo programma usa tutto lo schermo)";
    case Message::SettingsUnreadable: return "impossibile leggere le impostazioni del terminale";
    case Message::TypeNotSet: return "il tipo di terminale non è impostato (TERM è vuoto)";
    case Message::TypeUnknown: return "il tipo di terminale \"{1}\" (TERM) è sconosciuto o inutilizzabile";
    case Message::TypeCannotPlaceCursor:
      return "il tipo di terminale \"{1}\" (TERM) non sa posizionare il cursore, che serve a un programma a "
             "schermo intero";
    case Message::NotADestination: return "non è una destinazione di stampa: {1}";
    case Message::CatalogueUnreadable: return "errore interno nel catalogo dei testi: {1}";
    case Message::TooSmall:
      // The minimum of 80 x 25 is written out, while the present size comes in {1} and {2} in the
      // same order, width first. If the smallest accepted size changes, this sentence has to
      // change with it in each language, or users would enlarge the window to a size that no
      // longer matches the check.
      return "Questo programma richiede un terminale di almeno 80 x 25 caratteri. Si prega di ingrandirlo (ora {1} "
             "x {2}).";
    // The virtual printer's words on its command line.
    case Message::VprinterHelp:
      // Inside a raw literal the ASCII quotes around "-" and "--" need no backslash, but a closing
      // bracket directly followed by such a quote would end the text early. Spaces and line breaks
      // are printed as typed. --listen [HOST:]PORTA runs past the column where descriptions start,
      // so its own begins further right and the next lines return to the common column. {1} is the
      // default paper. With C at its default of -2, an offset of -2 leaves -2 - (-2) = 0 steps
      // between black and colour, and an offset of 0 leaves -2.
      return R"(Uso: marletcal-vprinter [OPZIONI] FILE
     marletcal-vprinter [OPZIONI] --serve FIFO
     marletcal-vprinter [OPZIONI] --listen [HOST:]PORTA

Una stampante virtuale per marletcal: legge il flusso di byte della
stampante, controlla ogni comando, elenca i lavori, i comandi di passata e
gli scostamenti ricevuti, e disegna ogni foglio come immagine PNG. "-" come
FILE legge lo standard input.

  --serve FIFO        crea la FIFO e la serve, una connessione per scrittore,
                      fino a SIGINT o SIGTERM; alla fine la FIFO è rimossa
  --mode MODO         permessi della FIFO, in ottale (predefinito 0660)
  --listen [HOST:]PORTA  serve una porta TCP di stampante grezza (HOST
                      predefinito 127.0.0.1), una connessione dopo l'altra,
                      fino a SIGINT o SIGTERM
  --idle-timeout S    chiude una connessione --listen che porta meno di 1 KiB
                      in S secondi (predefinito 60), come un problema, e
                      prende la successiva
  --out CARTELLA      cartella delle immagini sheet-001.png ... (predefinita
                      .); una che contiene già un foglio è rifiutata
  --paper CARTA       a4 o letter: la lunghezza di un foglio (predefinita:
                      {1})
  --no-render         solo controllare ed elencare; nessuna immagine
  --columns N         larghezza del carrello, 80 o 136 (predefinita: dalla
                      riga più larga)
  --bidi-error E      errore bidirezionale in passi (predefinito 6): le righe
                      stampate da destra a sinistra cadono E - scostamento
                      passi più in là
  --colour-error C    errore nero/colore in passi (predefinito -2): le righe a
                      colori cadono C - scostamento passi accanto alle nere
  --font FILE         carattere a spaziatura fissa (predefinito
                      /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
  --help, --version

Il valore di un'opzione la segue come parola successiva o dopo '='
(--listen=9100); "--" chiude le opzioni, così un FILE può iniziare con '-'.

Stato di uscita: 0 ogni byte compreso, 1 qualcosa no (i primi 1000 problemi
sono elencati con la loro posizione e i byte intorno, gli altri contati per
tipo), 2 errore d'uso o di sistema, memoria esaurita compresa.
)";
    case Message::VprinterTryHelp: return "Provare 'marletcal-vprinter --help'.";
    case Message::UnknownOption: return "opzione sconosciuta {1}";
    case Message::VprinterTakesNoValue: return "{1} non prende valori";
    case Message::OptionNeedsValue: return "{1} vuole un valore";
    case Message::VprinterBadMode: return "--mode vuole permessi in ottale come 0660, non '{1}'";
    case Message::VprinterBadColumns: return "--columns è 80 o 136, non '{1}'";
    case Message::VprinterBadListen: return "--listen vuole [HOST:]PORTA come 127.0.0.1:9100, non '{1}'";
    case Message::VprinterBadIdleTimeout: return "--idle-timeout vuole secondi interi da 1 a {2}, non '{1}'";
    case Message::VprinterBadPaper: return "--paper è a4 o letter, non '{1}'";
    // {1} is the name of the option and {2} the word that was typed, because both --bidi-error and
    // --colour-error count in steps. In the texts for --mode, --columns and --paper the option is
    // written out and {1} is the typed word, so the marks cannot be filled alike.
    case Message::VprinterBadSteps: return "{1} vuole un numero intero di passi, non '{2}'";
    case Message::VprinterOneInputFile: return "un solo file di input";
    case Message::VprinterOneSource: return "indicare un FILE da leggere, --serve FIFO o --listen [HOST:]PORTA";
    case Message::VprinterModeWithoutServe: return "--mode va con --serve";
    case Message::VprinterIdleTimeoutWithoutListen: return "--idle-timeout va con --listen";
    case Message::OutOfMemory: return "memoria esaurita";
    // The reader's help and usage errors.
    case Message::ReadHelp:
      // The descriptions start one column further left than in German: two of indent, 21 for
      // --annotate USCITA.png and one blank make 24, against 25 with AUSGABE.png. Renaming the
      // sample file means moving the --json line and the continuation lines as well, since nothing
      // aligns them at run time.
      return R"(Uso: marletcal-read [--json] [--annotate USCITA.png] FILE

Legge una scansione o una foto di un pattern di taratura o di allineamento
Nero/Colore stampato, o di una delle loro conferme, e indica il valore che
allinea le righe: il valore da digitare, la stima tra le righe e la qualità
dell'adattamento; per una conferma lo scostamento che resta. FILE è
un'immagine PNG, JPEG, TIFF o PNM, in grigio o a colori, da 150 a 1200 dpi;
"-" legge lo standard input, per esempio
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                la lettura in una riga di JSON, per gli script
  --annotate USCITA.png scrive anche il foglio con le righe trovate, lo
                        scostamento di ogni riga e il valore da digitare
                        segnati
  --help, --version

Stato di uscita: 0 il foglio è stato letto, 1 non è stato possibile (il
motivo è indicato: nessun pattern trovato, troppo poche righe, una riga
tagliata, un adattamento troppo incerto, o non un'immagine), 2 errore d'uso
o di sistema.
)";
    // A wrapper for a usage error. With ReadOneScan in {1} it reads "una sola scansione alla volta
    // (vedere marletcal-read --help)", which works because the usage errors below carry no full
    // stop of their own.
    case Message::ReadSeeHelp: return "{1} (vedere marletcal-read --help)";
    case Message::ReadNoScan:
      return "indicare la scansione da leggere: un file PNG, JPEG, TIFF o PNM, o - per lo standard input";
    case Message::ReadOneScan: return "una sola scansione alla volta";
    case Message::ReadAnnotateNeedsName: return "--annotate vuole un nome di file";
    case Message::ReadAnnotateIsScan:
      return "--annotate {1} è la scansione stessa; indicare un altro file per l'immagine";
    // The analysis's and the decoders' words.
    case Message::ReadImageEmpty: return "l'immagine è vuota";
    case Message::ReadNoRowsOfBars: return "nessuna riga di barre trovata";
    case Message::ReadTooFewRowsToFit: return "{1} righe di barre trovate, troppo poche per l'adattamento";
    case Message::ReadPatternRowsMissing:
      return "{1} delle {2} righe del pattern trovate, quindi i loro valori non sono noti: acquisire il pattern intero";
    case Message::ReadMoreRowsThanPattern: return "{1} righe trovate, più delle {2} del pattern";
    case Message::ReadOffsetsFollowNoLine: return "gli scarti delle righe non seguono alcuna retta";
    case Message::ReadOffsetsNotByStep:
      // Three texts tell apart how the offsets fail: ReadOffsetsFollowNoLine means they lie on no
      // straight line, this one that they do not grow by one pattern step from row to row, and
      // ReadOffsetsNotCloseEnough that they stray too far from their values. Offsets growing by
      // two steps per row would lie on a line and still earn this text.
      return "gli scarti delle righe non crescono di un passo del pattern da una riga all'altra";
    case Message::ReadOffsetsNotCloseEnough: return "gli scarti delle righe non seguono abbastanza i loro valori";
    case Message::ReadRowBetweenMissing:
      return "una riga tra le altre non è stata trovata: acquisire il pattern intero, ben piatto";
    case Message::ReadTooFewConfirmationLines: return "troppo poche righe della conferma hanno potuto essere misurate";
    case Message::ReadConfirmationLinesDisagree: return "le righe della conferma non concordano sul loro scarto";
    case Message::ReadConfirmationInBlackAndWhite:
      return "una conferma in bianco e nero, i cui inchiostri non si distinguono";
    case Message::ReadCannotMakeTemporaryCopy: return "impossibile creare una copia temporanea: {1}";
    case Message::ReadCannotWriteTemporaryCopy: return "impossibile scrivere una copia temporanea: {1}";
    case Message::ReadCannotOpen: return "impossibile aprire {1}: {2}";
    // The format in {2} follows its noun, as in "l'immagine PNG", so the elided article always
    // stands before the same word. {3} is a detail in brackets, such as "manca una fascia di
    // righe", and needs neither a capital nor a full stop.
    case Message::ReadImageCorrupt: return "{1}: l'immagine {2} è troncata o danneggiata ({3})";
    case Message::ReadTiffKindNotRead: return "{1}: un'immagine TIFF di un tipo non letto qui ({2})";
    case Message::ReadImageTooLarge:
      return "{1}: un'immagine di {2} x {3} pixel è più grande di qualsiasi foglio acquisito";
    case Message::ReadOutOfMemoryFor: return "{1}: memoria insufficiente";
    case Message::ReadFileEmpty: return "{1} è vuoto";
    case Message::ReadNotAnImage: return "{1} non è un'immagine PNG, JPEG, TIFF o PNM";
    // Unlike the German text this one brings its article, so it can take the place of a file name
    // inside a sentence: put into ReadFileEmpty it gives "lo standard input è vuoto". It is
    // masculine, as "vuoto" requires, and starts small because it can also fall in mid-sentence,
    // as in ReadCannotOpen.
    case Message::ReadStandardInput: return "lo standard input";
    case Message::ReadFileEndsEarly: return "il file finisce troppo presto";
    case Message::ReadHeaderIncomplete: return "la sua intestazione è incompleta";
    case Message::ReadSampleMissing: return "un campione manca o supera il massimo";
    case Message::ReadPixelMissing: return "un pixel manca o non è né 0 né 1";
    case Message::ReadBandOfRowsMissing: return "manca una fascia di righe";
    case Message::ReadTwoDarknesses: return "ogni riga della conferma porta barre di due intensità";
    case Message::ReadCannotWriteResult: return "impossibile scrivere il risultato sullo standard output";
  }
  // A value outside the enumerators, which a cast can produce, ends up here and still gets a
  // printable text. The line does not stand in for a missing translation, because a Message
  // without a case already fails to compile.
  return "?";
}
#pragma GCC diagnostic pop

}  // namespace marletcal
