/*
 * Turns a failure cause into the short words and the hint that the user reads, in one of five
 * languages. RowOf gives the texts of a cause in all the languages at once, InLanguage picks one
 * of them, and WordsOf joins the two steps. For a program installed from a package, WordsOf then
 * puts a hint from PackageHintsOf over the one that speaks of building, where there is one. No
 * state is kept between calls, so they may come in any order. Some texts carry a %d for a number
 * of seconds, which is returned as it stands for the caller to fill in.
 */
#include "printer/failure_words.h"

#include <optional>

namespace marletcal {
namespace {

// One cause in the five languages. QUEUE and its translations stand for the
// queue's name, as the manual pages of lp and lpstat write it.
struct CauseRow {
  // Rows are filled by position, so each one must list its texts in this order. All five members
  // have the same type, and two languages swapped in a row still compile. Inside each pair the
  // short cause comes first and the hint second. A further language needs a member here, a text in
  // every row of RowOf and PackageHintsOf, and a line in InLanguage, without which its users would
  // read English.
  CauseWords English, French, German, Italian, Spanish;
};

// Every cause has its row: a cause without one stops every build, warnings
// as errors or not, and the dialog's fit test checks each row in every
// language.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::optional<CauseRow> RowOf(FailureCause cause) {
  // The switch has no default label on purpose: with one, -Wswitch no longer reports an enumerator
  // that has no case, and the build would accept a cause without words. Add a new cause as a case
  // of its own.
  switch (cause) {
    // PRINTER_DEVICE and cups: are typed as they stand and remain the same in each language; only
    // the placeholder after the colon is translated, here QUEUE, FILE, WARTESCHLANGE, CODA and
    // COLA. The hint speaks of building, so this cause also has a row in PackageHintsOf.
    case FailureCause::Missing:
      return CauseRow{
          {"missing", "if CUPS manages this printer, build with PRINTER_DEVICE=cups:QUEUE"},
          {"introuvable", "si CUPS gère cette imprimante, compilez avec PRINTER_DEVICE=cups:FILE"},
          {"nicht vorhanden", "verwaltet CUPS diesen Drucker, bauen Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE"},
          {"inesistente", "se CUPS gestisce questa stampante, compilare con PRINTER_DEVICE=cups:CODA"},
          {"no existe", "si CUPS gestiona esta impresora, compile con PRINTER_DEVICE=cups:COLA"}};
    // The words suit a destination that another program reads from, such as a named pipe: opening
    // one for writing without waiting fails as long as no reader has it open. That is why the hint
    // is about the order of starting.
    case FailureCause::NoReader:
      return CauseRow{
          {"nobody is reading it", "start the program that reads it first"},
          {"personne ne la lit", "lancez d'abord le programme qui la lit"},
          {"wird nicht gelesen", "starten Sie zuerst das Programm, das daraus liest"},
          {"nessuno la legge", "avviare prima il programma che la legge"},
          {"nadie la lee", "inicie antes el programa que la lee"}};
    // Logging in again is part of the remedy, because a session gets its groups at login and a new
    // membership does not reach programs of the running one. The hint also names a build, so
    // PackageHintsOf has a row for it.
    case FailureCause::PermissionDenied:
      return CauseRow{
          {"permission denied",
           "add yourself to the group lp and log in again, or build with PRINTER_DEVICE=cups:QUEUE"},
          {"accès refusé",
           "ajoutez-vous au groupe lp et reconnectez-vous, ou compilez avec PRINTER_DEVICE=cups:FILE"},
          {"Zugriff verweigert",
           "treten Sie der Gruppe lp bei und melden Sie sich neu an, oder bauen Sie mit "
           "PRINTER_DEVICE=cups:WARTESCHLANGE"},
          {"accesso negato",
           "aggiungersi al gruppo lp e accedere di nuovo, oppure compilare con PRINTER_DEVICE=cups:CODA"},
          {"acceso denegado",
           "añádase al grupo lp y vuelva a iniciar sesión, o compile con PRINTER_DEVICE=cups:COLA"}};
    // The hint leads to a CUPS queue because the scheduler then sends the jobs of both programs
    // one after another, where otherwise they compete for the same device. PackageHintsOf replaces
    // the part about building.
    case FailureCause::Busy:
      return CauseRow{
          {"busy", "another program, often CUPS, holds the printer; build with PRINTER_DEVICE=cups:QUEUE"},
          {"occupé", "un autre programme, souvent CUPS, occupe l'imprimante ; compilez avec PRINTER_DEVICE=cups:FILE"},
          {"belegt",
           "ein anderes Programm, oft CUPS, belegt den Drucker; bauen Sie mit PRINTER_DEVICE=cups:WARTESCHLANGE"},
          {"occupato",
           "un altro programma, spesso CUPS, occupa la stampante; compilare con PRINTER_DEVICE=cups:CODA"},
          {"ocupado", "otro programa, a menudo CUPS, ocupa la impresora; compile con PRINTER_DEVICE=cups:COLA"}};
    case FailureCause::OutOfPaper:
      return CauseRow{{"out of paper", ""}, {"plus de papier", ""}, {"kein Papier", ""},
                      {"carta esaurita", ""}, {"sin papel", ""}};
    case FailureCause::OffLine:
      return CauseRow{{"off-line", "switch the printer on-line"},
                      {"hors ligne", "mettez l'imprimante en ligne"},
                      {"offline", "schalten Sie den Drucker online"},
                      {"fuori linea", "mettere la stampante in linea"},
                      {"fuera de línea", "ponga la impresora en línea"}};
    case FailureCause::PrinterError:
      return CauseRow{{"printer error", "check the printer's lights and cable"},
                      {"erreur d'imprimante", "vérifiez les voyants et le câble de l'imprimante"},
                      {"Druckerfehler", "prüfen Sie die Anzeigen und das Kabel des Druckers"},
                      {"errore della stampante", "controllare le spie e il cavo della stampante"},
                      {"error de impresora", "revise los indicadores y el cable de la impresora"}};
    // The %d is in the short cause here, not in the hint, and its place differs by language: with
    // 30 the English reads "no progress within 30 s" and the German "30 s ohne Fortschritt". The
    // number must therefore be formatted into the text, never appended to it. It counts whole
    // seconds, so a time held in milliseconds has to be converted first, 30000 to 30.
    case FailureCause::NoProgress:
      return CauseRow{{"no progress within %d s", "the printer took nothing: paper, cable, power?"},
                      {"aucun progrès en %d s", "l'imprimante n'a rien pris : papier, câble, courant ?"},
                      {"%d s ohne Fortschritt", "der Drucker hat nichts angenommen: Papier, Kabel, Strom?"},
                      {"nessun progresso in %d s", "la stampante non ha preso nulla: carta, cavo, alimentazione?"},
                      {"sin avance en %d s", "la impresora no aceptó nada: ¿papel, cable, corriente?"}};
    case FailureCause::WriteError:
      return CauseRow{{"write error", ""}, {"erreur d'écriture", ""}, {"Schreibfehler", ""},
                      {"errore di scrittura", ""}, {"error de escritura", ""}};
    // An IP address helps because it needs no name lookup, the step that these words report as
    // failed.
    case FailureCause::HostNotFound:
      return CauseRow{{"host not found", "check the name, or use its IP address"},
                      {"hôte introuvable", "vérifiez le nom, ou utilisez son adresse IP"},
                      {"Host nicht gefunden", "prüfen Sie den Namen oder nehmen Sie seine IP-Adresse"},
                      {"host non trovato", "controllare il nome, o usare il suo indirizzo IP"},
                      {"host no encontrado", "revise el nombre, o use su dirección IP"}};
    // A refusal is itself an answer, which is why this hint can say that the server is on and turn
    // to the port. NoConnection is the case where no answer came in time, and its hint has to ask
    // whether the server is on at all. Keep the two apart when changing either.
    case FailureCause::ConnectionRefused:
      return CauseRow{
          {"connection refused", "the print server is on, but nothing takes raw jobs on that port (usually 9100)"},
          {"connexion refusée",
           "le serveur d'impression répond, mais aucun service n'accepte de tâches brutes sur ce port "
           "(souvent 9100)"},
          {"Verbindung abgelehnt",
           "der Druckserver läuft, doch an diesem Port nimmt nichts Rohdaten an (meist 9100)"},
          {"connessione rifiutata",
           "il server di stampa è acceso, ma su quella porta nulla accetta lavori raw (di solito 9100)"},
          {"conexión rechazada",
           "el servidor de impresión está encendido, pero nada acepta trabajos en bruto en ese puerto "
           "(normalmente 9100)"}};
    // The seconds go into the short cause, as with NoProgress: 10 gives "no connection in 10 s".
    // The Italian says "no answer" where the others say "no connection", but its %d has the same
    // role.
    case FailureCause::NoConnection:
      return CauseRow{{"no connection in %d s", "is the print server switched on and on this network?"},
                      {"pas de connexion en %d s", "le serveur d'impression est-il allumé et sur ce réseau ?"},
                      {"keine Verbindung in %d s", "ist der Druckserver eingeschaltet und in diesem Netz?"},
                      {"nessuna risposta in %d s", "il server di stampa è acceso e su questa rete?"},
                      {"sin conexión en %d s", "¿está el servidor de impresión encendido y en esta red?"}};
    // Reset and closed early are separate causes: a reset breaks the connection off, while a close
    // is an orderly end that came before the job was through. Hence only the hint of
    // ConnectionClosed also asks whether the server was busy.
    case FailureCause::ConnectionReset:
      return CauseRow{
          {"connection reset", "the print server dropped the job; was it switched off?"},
          {"connexion coupée", "le serveur d'impression a abandonné la tâche ; a-t-il été éteint ?"},
          {"Verbindung abgebrochen", "der Druckserver hat den Auftrag verworfen; wurde er ausgeschaltet?"},
          {"connessione interrotta", "il server di stampa ha interrotto il lavoro; è stato spento?"},
          {"conexión interrumpida", "el servidor de impresión abandonó el trabajo; ¿se apagó?"}};
    case FailureCause::ConnectionClosed:
      return CauseRow{
          {"connection closed early", "the print server ended the job early; was it switched off or busy?"},
          {"fermée avant la fin", "le serveur d'impression a terminé la tâche trop tôt ; était-il éteint ou occupé ?"},
          {"vorzeitig getrennt", "der Druckserver hat den Auftrag vorzeitig beendet; war er ausgeschaltet oder belegt?"},
          {"chiusa prima della fine", "il server di stampa ha chiuso il lavoro prima della fine; era spento o occupato?"},
          {"cerrada antes del final", "el servidor de impresión terminó el trabajo antes de tiempo; ¿estaba apagado u ocupado?"}};
    // The command is given as an example, since it works only where systemd runs the services.
    // Starting is the right advice for a scheduler that is not there; SchedulerNotAnswering
    // advises a restart instead.
    case FailureCause::SchedulerNotRunning:
      return CauseRow{{"scheduler not running", "start CUPS, e.g. sudo systemctl start cups"},
                      {"CUPS n'est pas lancé", "démarrez CUPS, p. ex. sudo systemctl start cups"},
                      {"CUPS läuft nicht", "starten Sie CUPS, z. B. mit sudo systemctl start cups"},
                      {"CUPS non è avviato", "avviare CUPS, ad es. sudo systemctl start cups"},
                      {"CUPS no está en marcha", "inicie CUPS, p. ej. sudo systemctl start cups"}};
    // This is for a user who has no default at all. A default that names a queue which does not
    // exist has the three DefaultQueueUnknown causes further down. The hint offers a build as the
    // second way out, so PackageHintsOf has a row for this cause too.
    case FailureCause::NoDefaultQueue:
      return CauseRow{
          {"no default queue", "set one with lpoptions -d QUEUE, or build with PRINTER_DEVICE=cups:QUEUE"},
          {"pas de file par défaut",
           "définissez-en une avec lpoptions -d FILE, ou compilez avec PRINTER_DEVICE=cups:FILE"},
          {"kein Standarddrucker",
           "legen Sie ihn mit lpoptions -d WARTESCHLANGE fest, oder bauen Sie mit "
           "PRINTER_DEVICE=cups:WARTESCHLANGE"},
          {"nessuna coda predefinita",
           "impostarne una con lpoptions -d CODA, oppure compilare con PRINTER_DEVICE=cups:CODA"},
          {"sin cola predeterminada", "defina una con lpoptions -d COLA, o compile con PRINTER_DEVICE=cups:COLA"}};
    case FailureCause::QueueMissing:
      return CauseRow{{"queue missing", "lpstat -v lists the queues"},
                      {"file inexistante", "lpstat -v liste les files"},
                      {"Warteschlange fehlt", "lpstat -v zeigt die Warteschlangen"},
                      {"coda inesistente", "lpstat -v elenca le code"},
                      {"la cola no existe", "lpstat -v lista las colas"}};
    // CUPS keeps two separate switches for a queue: whether it prints what it holds, set with
    // cupsenable, and whether it takes new jobs, set with cupsaccept. A queue can have one on and
    // the other off, so this cause and QueueNotAccepting each name their own command, and neither
    // command cures the other.
    case FailureCause::QueueStopped:
      return CauseRow{{"queue stopped", "enable it with cupsenable QUEUE"},
                      {"file arrêtée", "activez-la avec cupsenable FILE"},
                      {"Warteschlange angehalten", "aktivieren Sie sie mit cupsenable WARTESCHLANGE"},
                      {"coda ferma", "riattivarla con cupsenable CODA"},
                      {"cola detenida", "actívela con cupsenable COLA"}};
    case FailureCause::QueueNotAccepting:
      return CauseRow{{"queue not accepting jobs", "let it accept jobs with cupsaccept QUEUE"},
                      {"n'accepte pas de tâches", "rouvrez-la avec cupsaccept FILE"},
                      {"nimmt keine Aufträge an", "geben Sie sie mit cupsaccept WARTESCHLANGE frei"},
                      {"la coda rifiuta i lavori", "riaprirla con cupsaccept CODA"},
                      {"la cola rechaza trabajos", "haga que acepte trabajos con cupsaccept COLA"}};
    // Unlike the hints for an aborted, cancelled or vanished job, this one says nothing about
    // sending again; it only shows where to find the reason.
    case FailureCause::JobStopped:
      return CauseRow{{"job stopped", "lpstat -l -p QUEUE says why"},
                      {"tâche arrêtée", "lpstat -l -p FILE dit pourquoi"},
                      {"Auftrag angehalten", "lpstat -l -p WARTESCHLANGE nennt den Grund"},
                      {"lavoro fermo", "lpstat -l -p CODA dice perché"},
                      {"trabajo detenido", "lpstat -l -p COLA indica el motivo"}};
    // The warning is needed because a retry starts from the first byte of the job: if half of it
    // was on paper before the abort, that half is printed again. JobCancelled and JobGone carry
    // the same sentence, so a change to how a retry works has to reach all three rows in every
    // language.
    case FailureCause::JobAborted:
      return CauseRow{{"job aborted", "lpstat -l -p QUEUE says why; OK sends the whole job again, so the printer may print part of it twice"},
                      {"tâche interrompue", "lpstat -l -p FILE dit pourquoi ; OK renvoie toute la tâche : l'imprimante peut en imprimer une partie deux fois"},
                      {"Auftrag gescheitert", "lpstat -l -p WARTESCHLANGE nennt den Grund; OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken"},
                      {"lavoro interrotto", "lpstat -l -p CODA dice perché; OK invia di nuovo tutto il lavoro: la stampante può stamparne una parte due volte"},
                      {"trabajo interrumpido", "lpstat -l -p COLA indica el motivo; OK envía de nuevo todo el trabajo: la impresora puede imprimir parte dos veces"}};
    // There is no lpstat command here, as there is in JobAborted: the hint only prepares the user
    // for what OK does, including the possible double print.
    case FailureCause::JobCancelled:
      return CauseRow{{"job cancelled", "OK sends the whole job again, so the printer may print part of it twice"},
                      {"tâche annulée", "OK renvoie toute la tâche : l'imprimante peut en imprimer une partie deux fois"},
                      {"Auftrag abgebrochen", "OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken"},
                      {"lavoro annullato", "OK invia di nuovo tutto il lavoro: la stampante può stamparne una parte due volte"},
                      {"trabajo cancelado", "OK envía de nuevo todo el trabajo: la impresora puede imprimir parte dos veces"}};
    // The %d is in the short cause: with 120 the English reads "not printed after 120 s" and the
    // German "nach 120 s nicht gedruckt". The hint holds no number but does hold the queue
    // placeholder, which the user replaces by hand.
    case FailureCause::JobNotCompleted:
      return CauseRow{{"not printed after %d s", "is the printer on? lpstat -l -p QUEUE"},
                      {"pas imprimé après %d s", "l'imprimante est-elle allumée ? lpstat -l -p FILE"},
                      {"nach %d s nicht gedruckt", "ist der Drucker an? lpstat -l -p WARTESCHLANGE"},
                      {"non stampato dopo %d s", "la stampante è accesa? lpstat -l -p CODA"},
                      {"no impreso tras %d s", "¿está encendida la impresora? lpstat -l -p COLA"}};
    case FailureCause::SchedulerError:
      return CauseRow{{"scheduler error", ""}, {"erreur de CUPS", ""}, {"CUPS-Fehler", ""},
                      {"errore di CUPS", ""}, {"error de CUPS", ""}};
    // The placeholder here is the job, not the queue: JOB, TACHE, AUFTRAG, LAVORO or TRABAJO. The
    // user finds the value to put there with lpstat -o, which is why the hint names two commands.
    case FailureCause::JobHeld:
      return CauseRow{
          {"job held", "release it with lp -i JOB -H resume (lpstat -o lists the jobs)"},
          {"tâche retenue", "libérez-la avec lp -i TACHE -H resume (lpstat -o liste les tâches)"},
          {"Auftrag zurückgehalten", "geben Sie ihn mit lp -i AUFTRAG -H resume frei (lpstat -o listet die Aufträge)"},
          {"lavoro trattenuto", "rilasciarlo con lp -i LAVORO -H resume (lpstat -o elenca i lavori)"},
          {"trabajo retenido", "libérelo con lp -i TRABAJO -H resume (lpstat -o lista los trabajos)"}};
    case FailureCause::PrinterReportsProblem:
      return CauseRow{{"printer problem", "lpstat -l -p QUEUE says more"},
                      {"problème d'imprimante", "lpstat -l -p FILE en dit plus"},
                      {"Druckerproblem", "lpstat -l -p WARTESCHLANGE sagt mehr"},
                      {"problema della stampante", "lpstat -l -p CODA dice di più"},
                      {"problema de impresora", "lpstat -l -p COLA da más detalles"}};
    // Here the %d is in the hint, and the short cause has none. A caller that formats only the
    // short cause would show a bare "%d s" to the user; with 30 the hint should begin "no answer
    // within 30 s". The advice is restart, not start, because systemctl start does nothing for a
    // service that already counts as running.
    case FailureCause::SchedulerNotAnswering:
      return CauseRow{
          {"scheduler not answering", "no answer within %d s; is CUPS stopped or overloaded? sudo systemctl restart cups"},
          {"CUPS ne répond pas",
           "aucune réponse en %d s ; CUPS est-il arrêté ou surchargé ? sudo systemctl restart cups"},
          {"CUPS antwortet nicht",
           "keine Antwort in %d s; ist CUPS angehalten oder überlastet? sudo systemctl restart cups"},
          {"CUPS non risponde",
           "nessuna risposta in %d s; CUPS è fermo o sovraccarico? sudo systemctl restart cups"},
          {"CUPS no responde",
           "sin respuesta en %d s; ¿está CUPS detenido o sobrecargado? sudo systemctl restart cups"}};
    // The hint promises only that OK asks again and gives no warning of a double print, unlike
    // JobGone, where the whole job is sent anew.
    case FailureCause::SchedulerConnectionLost:
      return CauseRow{{"lost contact with CUPS", "was CUPS restarted? OK asks it again"},
                      {"contact perdu avec CUPS", "CUPS a-t-il redémarré ? OK l'interroge à nouveau"},
                      {"CUPS-Verbindung verloren", "wurde CUPS neu gestartet? OK fragt erneut"},
                      {"contatto con CUPS perso", "CUPS è stato riavviato? OK lo interroga di nuovo"},
                      {"sin contacto con CUPS", "¿se reinició CUPS? OK vuelve a preguntar"}};
    case FailureCause::NoRawJobs:
      return CauseRow{
          {"takes no raw jobs",
           "it takes neither application/vnd.cups-raw nor application/octet-stream; print through a CUPS queue or "
           "socket://HOST"},
          {"refuse les tâches brutes",
           "elle ne prend ni application/vnd.cups-raw ni application/octet-stream ; imprimez par une file CUPS ou "
           "socket://HOTE"},
          {"nimmt keine Rohdaten an",
           "er nimmt weder application/vnd.cups-raw noch application/octet-stream; drucken Sie über eine "
           "CUPS-Warteschlange oder socket://HOST"},
          {"non accetta dati grezzi",
           "non accetta né application/vnd.cups-raw né application/octet-stream; stampare tramite una coda CUPS o "
           "socket://HOST"},
          {"no admite datos en bruto",
           "no admite ni application/vnd.cups-raw ni application/octet-stream; imprima mediante una cola CUPS o "
           "socket://HOST"}};
    // This cause and the next two share their short words and differ only in the hint, because a
    // default queue can come from several places. CUPS looks at the variables LPDEST and PRINTER
    // before the default set with lpoptions, so lpoptions -d, the remedy given here, would change
    // nothing while one of them names the wrong queue.
    case FailureCause::DefaultQueueUnknown:
      return CauseRow{
          {"default queue missing", "lpstat -v lists the queues; lpoptions -d QUEUE sets another default"},
          {"file par défaut absente", "lpstat -v liste les files ; lpoptions -d FILE en choisit une autre"},
          {"Standarddrucker fehlt", "lpstat -v listet die Warteschlangen; lpoptions -d WARTESCHLANGE setzt eine andere"},
          {"coda predefinita assente", "lpstat -v elenca le code; lpoptions -d CODA ne imposta un'altra"},
          {"cola por defecto ausente", "lpstat -v lista las colas; lpoptions -d COLA fija otra"}};
    // The remedy is in the environment: PRINTER has to go or name an existing queue. The
    // variable's name is the same in each language, since the user types it.
    case FailureCause::DefaultQueueUnknownFromPrinter:
      return CauseRow{
          {"default queue missing", "unset PRINTER or set it to a queue lpstat -v lists"},
          {"file par défaut absente", "retirez PRINTER ou donnez-lui une file que lpstat -v liste"},
          {"Standarddrucker fehlt", "entfernen Sie PRINTER oder setzen Sie es auf eine Warteschlange aus lpstat -v"},
          {"coda predefinita assente", "eliminare PRINTER o impostarlo su una coda elencata da lpstat -v"},
          {"cola por defecto ausente", "quite PRINTER o asígnele una cola que liste lpstat -v"}};
    // Same as the row for PRINTER, with LPDEST in its place. Change the two together, or users
    // with the same trouble get different advice.
    case FailureCause::DefaultQueueUnknownFromLpdest:
      return CauseRow{
          {"default queue missing", "unset LPDEST or set it to a queue lpstat -v lists"},
          {"file par défaut absente", "retirez LPDEST ou donnez-lui une file que lpstat -v liste"},
          {"Standarddrucker fehlt", "entfernen Sie LPDEST oder setzen Sie es auf eine Warteschlange aus lpstat -v"},
          {"coda predefinita assente", "eliminare LPDEST o impostarlo su una coda elencata da lpstat -v"},
          {"cola por defecto ausente", "quite LPDEST o asígnele una cola que liste lpstat -v"}};
    // The scheduler no longer knows the job, so nothing tells how much of it was printed. The hint
    // therefore gives the same warning of a double print as JobAborted and JobCancelled.
    case FailureCause::JobGone:
      return CauseRow{{"job gone from CUPS", "OK sends the whole job again, so the printer may print part of it twice"},
                      {"tâche disparue de CUPS", "OK renvoie toute la tâche : l'imprimante peut en imprimer une partie deux fois"},
                      {"Auftrag in CUPS verloren", "OK sendet den ganzen Auftrag erneut; der Drucker kann einen Teil doppelt drucken"},
                      {"lavoro sparito da CUPS", "OK invia di nuovo tutto il lavoro: la stampante può stamparne una parte due volte"},
                      {"trabajo perdido en CUPS", "OK envía de nuevo todo el trabajo: la impresora puede imprimir parte dos veces"}};
    // The hint gives two forms because the path depends on what answers: a printer itself usually
    // takes jobs at /ipp/print, a CUPS server at /printers/ followed by the queue's name. A right
    // host with the other kind's path leads to this cause.
    case FailureCause::NothingAtResource:
      return CauseRow{
          {"nothing at that address",
           "printers take jobs at ipp://HOST/ipp/print, print servers at ipp://HOST/printers/QUEUE"},
          {"rien à cette adresse",
           "les imprimantes prennent les tâches à ipp://HOTE/ipp/print, les serveurs à ipp://HOTE/printers/FILE"},
          {"nichts unter der Adresse",
           "Drucker nehmen Aufträge unter ipp://HOST/ipp/print an, Druckserver unter ipp://HOST/printers/WARTESCHLANGE"},
          {"nulla a quell'indirizzo",
           "le stampanti ricevono a ipp://HOST/ipp/print, i server di stampa a ipp://HOST/printers/CODA"},
          {"nada en esa dirección",
           "las impresoras reciben en ipp://HOST/ipp/print, los servidores en ipp://HOST/printers/COLA"}};
    // From here on, several causes mirror earlier ones for a printer that is addressed directly:
    // this one SchedulerConnectionLost, PrinterNotAnswering SchedulerNotAnswering, PrinterStopped
    // QueueStopped. They need words of their own because restarting CUPS or running cupsenable on
    // this computer does nothing for such a printer.
    case FailureCause::PrinterConnectionLost:
      return CauseRow{
          {"printer contact lost", "was the printer switched off or restarted, or is it no IPP printer? OK asks it again"},
          {"imprimante déconnectée",
           "l'imprimante a-t-elle été éteinte ou redémarrée, ou n'est-elle pas IPP ? OK la réinterroge"},
          {"Drucker getrennt",
           "wurde der Drucker aus- oder neu eingeschaltet, oder spricht er kein IPP? OK fragt erneut"},
          {"stampante disconnessa", "la stampante è stata spenta o riavviata, o non è IPP? OK la interroga di nuovo"},
          {"impresora desconectada", "¿se apagó o reinició la impresora, o no es IPP? OK vuelve a preguntar"}};
    // As in SchedulerNotAnswering, the %d is in the hint and the short cause has none: 30 gives
    // "no answer within 30 s". A printer may just be asleep, so the advice is to wake it and ask
    // again.
    case FailureCause::PrinterNotAnswering:
      return CauseRow{
          {"printer not answering", "no answer within %d s; is it switched on and awake? OK asks it again"},
          {"imprimante sans réponse",
           "aucune réponse en %d s ; est-elle allumée et sortie de veille ? OK la réinterroge"},
          {"Drucker antwortet nicht", "keine Antwort in %d s; ist er eingeschaltet und wach? OK fragt erneut"},
          {"stampante non risponde", "nessuna risposta in %d s; è accesa e non in standby? OK la interroga di nuovo"},
          {"la impresora no responde", "sin respuesta en %d s; ¿está encendida y activa? OK vuelve a preguntar"}};
    // Port 631 is the standard port of IPP. It is named here because the port for raw jobs in
    // ConnectionRefused is a different one, 9100, and an address made for one protocol does not
    // work for the other.
    case FailureCause::PrinterUnreachable:
      return CauseRow{
          {"printer unreachable",
           "is it switched on and on this network, and is the port right? Printers take IPP on port 631"},
          {"imprimante injoignable",
           "est-elle allumée et sur ce réseau, et le port est-il juste ? Les imprimantes prennent l'IPP sur le port 631"},
          {"Drucker nicht erreichbar",
           "ist er eingeschaltet und in diesem Netz, und stimmt der Port? Drucker nehmen IPP an Port 631 an"},
          {"stampante non raggiunta",
           "è accesa e su questa rete, e la porta è giusta? Le stampanti ricevono IPP sulla porta 631"},
          {"impresora inalcanzable",
           "¿está encendida y en esta red, y es correcto el puerto? Las impresoras reciben IPP en el puerto 631"}};
    case FailureCause::TlsFailed:
      return CauseRow{
          {"TLS failed",
           "not an ipps printer, or its certificate refused: try ipp://, or if its certificate changed, remove the "
           "old one from ~/.cups/ssl"},
          {"échec de TLS",
           "pas une imprimante ipps, ou son certificat refusé : essayez ipp://, ou si son certificat a changé, "
           "retirez l'ancien de ~/.cups/ssl"},
          {"TLS gescheitert",
           "kein ipps-Drucker, oder sein Zertifikat abgelehnt: versuchen Sie ipp://, oder entfernen Sie ein "
           "geändertes Zertifikat aus ~/.cups/ssl"},
          {"TLS non riuscito",
           "non è una stampante ipps, o il suo certificato è rifiutato: provare ipp://, o se il certificato è "
           "cambiato, togliere il vecchio da ~/.cups/ssl"},
          {"fallo de TLS",
           "no es una impresora ipps, o su certificado fue rechazado: pruebe ipp://, o si su certificado cambió, "
           "quite el antiguo de ~/.cups/ssl"}};
    // No lpstat or cupsenable here: those act on a CUPS queue, while the reason for this stop is
    // known to the printer itself. PrinterNotAccepting and PrinterRefusedJob send the user to the
    // same place.
    case FailureCause::PrinterStopped:
      return CauseRow{{"printer stopped", "its panel or web page says why"},
                      {"imprimante arrêtée", "son panneau ou sa page web dit pourquoi"},
                      {"Drucker angehalten", "sein Bedienfeld oder seine Webseite nennt den Grund"},
                      {"stampante ferma", "il suo pannello o la sua pagina web dice perché"},
                      {"impresora detenida", "su panel o su página web indica el motivo"}};
    case FailureCause::PrinterNotAccepting:
      return CauseRow{{"printer refuses jobs", "its panel or web page says why"},
                      {"refuse les tâches", "son panneau ou sa page web dit pourquoi"},
                      {"Drucker nimmt nichts an", "sein Bedienfeld oder seine Webseite nennt den Grund"},
                      {"stampante rifiuta lavori", "il suo pannello o la sua pagina web dice perché"},
                      {"rechaza trabajos", "su panel o su página web indica el motivo"}};
    // PrinterNotAccepting speaks of a printer that takes no jobs at all, this cause of one job
    // that was turned down. The hints are the same, so the short words alone tell the user which
    // it was.
    case FailureCause::PrinterRefusedJob:
      return CauseRow{{"printer refused the job", "its panel or web page says why"},
                      {"tâche refusée", "son panneau ou sa page web dit pourquoi"},
                      {"Drucker lehnt Auftrag ab", "sein Bedienfeld oder seine Webseite nennt den Grund"},
                      {"lavoro rifiutato", "il suo pannello o la sua pagina web dice perché"},
                      {"trabajo rechazado", "su panel o su página web indica el motivo"}};
    // This condition passes by itself when the other job ends, so the hint asks for nothing but
    // another OK.
    case FailureCause::PrinterBusy:
      return CauseRow{{"printer busy", "it is printing another job; OK asks it again"},
                      {"imprimante occupée", "elle imprime une autre tâche ; OK la réinterroge"},
                      {"Drucker beschäftigt", "er druckt einen anderen Auftrag; OK fragt erneut"},
                      {"stampante occupata", "sta stampando un altro lavoro; OK la interroga di nuovo"},
                      {"impresora ocupada", "está imprimiendo otro trabajo; OK vuelve a preguntar"}};
    // This row serves both a printer addressed directly and a CUPS queue, so its hint names the
    // panel for the one and lpstat for the other. Leaving out either half would send some users to
    // a place that shows them nothing.
    case FailureCause::JobNotPrinted:
      return CauseRow{
          {"job not printed",
           "the printer took it, then ended it unprinted; its panel, or lpstat -l -p QUEUE for a CUPS queue, says why"},
          {"tâche non imprimée",
           "l'imprimante l'a prise, puis terminée sans l'imprimer ; son panneau, ou lpstat -l -p FILE pour une file "
           "CUPS, dit pourquoi"},
          {"Auftrag nicht gedruckt",
           "der Drucker hat ihn angenommen und ungedruckt beendet; sein Bedienfeld, oder lpstat -l -p WARTESCHLANGE "
           "bei einer CUPS-Warteschlange, nennt den Grund"},
          {"lavoro non stampato",
           "la stampante l'ha preso, poi chiuso senza stamparlo; il suo pannello, o lpstat -l -p CODA per una coda "
           "CUPS, dice perché"},
          {"trabajo no impreso",
           "la impresora lo tomó y lo terminó sin imprimirlo; su panel, o lpstat -l -p COLA para una cola CUPS, "
           "indica el motivo"}};
  }
  // Reached only by a value that matches no case, such as a number cast to FailureCause. It also
  // gives the function a result on every path, since the compiler does not assume that an enum
  // holds only its named values.
  return std::nullopt;
}
#pragma GCC diagnostic pop

// What an installed package's user can do instead of building: install the
// standard package, which prints through CUPS, or one made for a queue.
std::optional<CauseRow> PackageHintsOf(FailureCause cause) {
  // Has a row for exactly those causes whose hint in RowOf mentions PRINTER_DEVICE. A new hint
  // there that tells the user to build needs a case here as well, or a package's user is told to
  // build a program that came ready made. The compiler does not notice when one is forgotten,
  // because this switch has a default.
  switch (cause) {
    // WordsOf reads only the hint, the second text of each pair, from the rows of this function.
    // The short cause still comes from RowOf, so a wording placed in the first text here would
    // never be shown.
    case FailureCause::Missing:
      return CauseRow{
          {"", "if CUPS manages this printer, install the standard marletcal package, which prints through CUPS"},
          {"", "si CUPS gère cette imprimante, installez le paquet marletcal standard, qui imprime via CUPS"},
          {"", "verwaltet CUPS diesen Drucker, installieren Sie das Standardpaket marletcal, das über CUPS druckt"},
          {"", "se CUPS gestisce questa stampante, installare il pacchetto marletcal standard, che stampa tramite CUPS"},
          {"", "si CUPS gestiona esta impresora, instale el paquete marletcal estándar, que imprime mediante CUPS"}};
    case FailureCause::PermissionDenied:
      return CauseRow{
          {"", "add yourself to the group lp and log in again, or install the standard marletcal package (CUPS)"},
          {"", "ajoutez-vous au groupe lp et reconnectez-vous, ou installez le paquet marletcal standard (CUPS)"},
          {"", "treten Sie der Gruppe lp bei und melden Sie sich neu an, oder installieren Sie das Standardpaket "
               "marletcal (CUPS)"},
          {"", "aggiungersi al gruppo lp e accedere di nuovo, oppure installare il pacchetto marletcal standard (CUPS)"},
          {"", "añádase al grupo lp y vuelva a iniciar sesión, o instale el paquete marletcal estándar (CUPS)"}};
    case FailureCause::Busy:
      return CauseRow{
          {"", "another program, often CUPS, holds the printer; install the standard marletcal package (CUPS)"},
          {"", "un autre programme, souvent CUPS, occupe l'imprimante ; installez le paquet marletcal standard (CUPS)"},
          {"", "ein anderes Programm, oft CUPS, belegt den Drucker; installieren Sie das Standardpaket marletcal "
               "(CUPS)"},
          {"", "un altro programma, spesso CUPS, occupa la stampante; installare il pacchetto marletcal standard (CUPS)"},
          {"", "otro programa, a menudo CUPS, ocupa la impresora; instale el paquete marletcal estándar (CUPS)"}};
    // Both ways out stay open to a package's user: setting a default queue, or a package made for
    // a fixed queue, which needs no default.
    case FailureCause::NoDefaultQueue:
      return CauseRow{
          {"", "set one with lpoptions -d QUEUE, or install a marletcal package made for cups:QUEUE"},
          {"", "définissez-en une avec lpoptions -d FILE, ou installez un paquet marletcal fait pour cups:FILE"},
          {"", "legen Sie ihn mit lpoptions -d WARTESCHLANGE fest, oder installieren Sie ein Paket marletcal für "
               "cups:WARTESCHLANGE"},
          {"", "impostarne una con lpoptions -d CODA, oppure installare un pacchetto marletcal fatto per cups:CODA"},
          {"", "defina una con lpoptions -d COLA, o instale un paquete marletcal hecho para cups:COLA"}};
    default:
      // No row means that the hint from RowOf also suits a package's user, not that the cause is
      // unknown.
      return std::nullopt;
  }
}

// Returns a reference into the row it is given, so that row must outlive the use of the result.
// WordsOf keeps its row in a local variable for this reason; a reference kept from a temporary row
// would dangle.
const CauseWords& InLanguage(const CauseRow& row, std::string_view language) {
  // The names are compared whole and with their case: "French" matches, while "french" or "fr"
  // falls through to English.
  if (language == "French") return row.French;
  if (language == "German") return row.German;
  if (language == "Italian") return row.Italian;
  if (language == "Spanish") return row.Spanish;
  // English serves for "English" and equally for an empty or unknown name, so a wrong language
  // setting still gives readable words instead of a failure.
  return row.English;
}

}  // namespace

// Gives the words of a cause for one language and one kind of installation. For Missing in German
// from a package, the short cause is "nicht vorhanden" from RowOf and the hint is the one on the
// Standardpaket from PackageHintsOf; from any other origin the hint on building stays. A %d is not
// filled in, so the caller has to look for it in both texts.
CauseWords WordsOf(FailureCause cause, std::string_view language, BuildOrigin origin) {
  const std::optional<CauseRow> row = RowOf(cause);
  // Must come before the row is used, since reading an empty optional is undefined. The question
  // mark lets a caller show something even for a value without words.
  if (!row) return {"?", ""};
  // A copy, not a reference: its hint may be replaced below, while the row itself is const and
  // ends with this function.
  CauseWords words = InLanguage(*row, language);
  if (origin == BuildOrigin::Package) {
    // Only the hint is taken over, so the short cause is the same for both origins. It is looked
    // up with the same language as before; otherwise the two texts could be in different
    // languages. The package row lives to the end of this statement, long enough for the
    // assignment.
    if (const std::optional<CauseRow> package = PackageHintsOf(cause)) words.Hint = InLanguage(*package, language).Hint;
  }
  return words;
}

// True exactly when WordsOf finds a row and does not fall back to the question mark. It asks RowOf
// alone, so it says nothing about whether a package hint exists. Each call builds the whole row
// and drops it, which matters little for a check but makes it no cheaper than fetching the words.
bool HasWords(FailureCause cause) { return RowOf(cause).has_value(); }

}  // namespace marletcal
