/*
 * Supplies the program's French wording: a message identifier goes in and a fixed French text
 * comes out, through one switch with no state or side effects. The texts are string literals, so
 * the returned views stay valid for the whole run and nobody has to free them. Many hold numbered
 * gaps such as {1}, which are returned as they stand, so the caller has to put the values in
 * afterwards. The identifiers run in groups: printer causes with their hints, the scan reader's
 * lines, system errors, terminal start-up errors, then the help and usage errors of the two
 * command-line programs.
 */
#include "catalogue/messages/language_tables.h"

namespace marletcal {

// Every message has its French text: a message without one stops every build,
// warnings as errors or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string_view FrenchText(Message message) {
  // There is no default label on purpose: with one, -Wswitch would count every enumerator as
  // handled and the build would no longer stop at a forgotten text. A new message therefore needs
  // its own case here, never a catch-all.
  switch (message) {
    // The printer's causes and their hints.
    case Message::MissingWords: return "introuvable";
    case Message::MissingHint: return "si CUPS gère cette imprimante, compilez avec PRINTER_DEVICE=cups:FILE";
    case Message::NoReaderWords: return "personne ne la lit";
    case Message::NoReaderHint: return "lancez d'abord le programme qui la lit";
    case Message::PermissionDeniedWords: return "accès refusé";
    case Message::PermissionDeniedHint:
      return "ajoutez-vous au groupe lp et reconnectez-vous, ou compilez avec PRINTER_DEVICE=cups:FILE";
    case Message::BusyWords: return "occupé";
    case Message::BusyHint:
      return "un autre programme, souvent CUPS, occupe l'imprimante ; compilez avec PRINTER_DEVICE=cups:FILE";
    case Message::OutOfPaperWords: return "plus de papier";
    case Message::OutOfPaperHint: return "";
    case Message::OffLineWords: return "hors ligne";
    case Message::OffLineHint: return "mettez l'imprimante en ligne";
    case Message::PrinterErrorWords: return "erreur d'imprimante";
    case Message::PrinterErrorHint: return "vérifiez les voyants et le câble de l'imprimante";
    // The gap takes a number and the unit is already in the text, so 30 gives "aucun progrès en 30
    // s". A value that brings its own unit would show it twice.
    case Message::NoProgressWords: return "aucun progrès en {1} s";
    case Message::NoProgressHint: return "l'imprimante n'a rien pris : papier, câble, courant ?";
    case Message::WriteErrorWords: return "erreur d'écriture";
    case Message::WriteErrorHint: return "";
    case Message::HostNotFoundWords: return "hôte introuvable";
    case Message::HostNotFoundHint: return "vérifiez le nom, ou utilisez son adresse IP";
    case Message::ConnectionRefusedWords: return "connexion refusée";
    case Message::ConnectionRefusedHint:
      // The two literals are joined by the compiler with nothing between them, so the space before
      // the closing quote is what separates "souvent" from "9100". The same holds for each text
      // split over two lines below.
      return "le serveur d'impression répond, mais aucun service n'accepte de tâches brutes sur ce port (souvent "
             "9100)";
    case Message::NoConnectionWords: return "pas de connexion en {1} s";
    case Message::NoConnectionHint: return "le serveur d'impression est-il allumé et sur ce réseau ?";
    case Message::ConnectionResetWords: return "connexion coupée";
    case Message::ConnectionResetHint: return "le serveur d'impression a abandonné la tâche ; a-t-il été éteint ?";
    case Message::ConnectionClosedWords: return "fermée avant la fin";
    case Message::ConnectionClosedHint:
      return "le serveur d'impression a terminé la tâche trop tôt ; était-il éteint ou occupé ?";
    case Message::SchedulerNotRunningWords: return "CUPS n'est pas lancé";
    case Message::SchedulerNotRunningHint: return "démarrez CUPS, p. ex. sudo systemctl start cups";
    case Message::NoDefaultQueueWords: return "pas de file par défaut";
    case Message::NoDefaultQueueHint:
      return "définissez-en une avec lpoptions -d FILE, ou compilez avec PRINTER_DEVICE=cups:FILE";
    case Message::QueueMissingWords: return "file inexistante";
    case Message::QueueMissingHint: return "lpstat -v liste les files";
    case Message::QueueStoppedWords: return "file arrêtée";
    case Message::QueueStoppedHint: return "activez-la avec cupsenable FILE";
    case Message::QueueNotAcceptingWords: return "n'accepte pas de tâches";
    case Message::QueueNotAcceptingHint: return "rouvrez-la avec cupsaccept FILE";
    case Message::JobStoppedWords: return "tâche arrêtée";
    // The lpstat, cupsenable, cupsaccept and lp command lines in these hints are meant to be typed
    // as shown, apart from the words in capitals, so their options have to stay exactly as CUPS
    // knows them.
    case Message::JobStoppedHint: return "lpstat -l -p FILE dit pourquoi";
    case Message::JobAbortedWords: return "tâche interrompue";
    case Message::JobAbortedHint:
      // This promises what OK does in this state: it sends the whole job again, not just the rest,
      // so lines already on paper may be printed a second time. The cancelled and vanished jobs
      // give the same warning. If OK changes its behaviour in one of these states, its hint must
      // change too.
      return "lpstat -l -p FILE dit pourquoi ; OK renvoie toute la tâche : l'imprimante peut en imprimer une "
             "partie deux fois";
    case Message::JobCancelledWords: return "tâche annulée";
    case Message::JobCancelledHint:
      return "OK renvoie toute la tâche : l'imprimante peut en imprimer une partie deux fois";
    case Message::JobNotCompletedWords: return "pas imprimé après {1} s";
    case Message::JobNotCompletedHint: return "l'imprimante est-elle allumée ? lpstat -l -p FILE";
    case Message::SchedulerErrorWords: return "erreur de CUPS";
    case Message::SchedulerErrorHint: return "";
    case Message::JobHeldWords: return "tâche retenue";
    case Message::JobHeldHint: return "libérez-la avec lp -i TACHE -H resume (lpstat -o liste les tâches)";
    case Message::PrinterReportsProblemWords: return "problème d'imprimante";
    case Message::PrinterReportsProblemHint: return "lpstat -l -p FILE en dit plus";
    case Message::SchedulerNotAnsweringWords: return "CUPS ne répond pas";
    case Message::SchedulerNotAnsweringHint:
      return "aucune réponse en {1} s ; CUPS est-il arrêté ou surchargé ? sudo systemctl restart cups";
    case Message::SchedulerConnectionLostWords: return "contact perdu avec CUPS";
    // Here OK only asks again and does not resend, so there is no warning about printing twice.
    // The hints for a lost, silent or busy printer use the same wording; keep the two kinds of OK
    // apart when editing.
    case Message::SchedulerConnectionLostHint: return "CUPS a-t-il redémarré ? OK l'interroge à nouveau";
    case Message::NoRawJobsWords: return "refuse les tâches brutes";
    case Message::NoRawJobsHint:
      // The two MIME types are the names under which a queue or printer accepts raw data, and they
      // are compared as written, so they stay untranslated. The hint then offers two ways round a
      // printer that takes neither.
      return "elle ne prend ni application/vnd.cups-raw ni application/octet-stream ; imprimez par une file CUPS "
             "ou socket://HOTE";
    // Three messages share these words because the symptom is the same, a default queue that does
    // not exist. Only the hints differ, by where the bad name was set: lpoptions here, then the
    // PRINTER and LPDEST environment variables. Change the words in all three together.
    case Message::DefaultQueueUnknownWords: return "file par défaut absente";
    case Message::DefaultQueueUnknownHint:
      return "lpstat -v liste les files ; lpoptions -d FILE en choisit une autre";
    case Message::DefaultQueueUnknownFromPrinterWords: return "file par défaut absente";
    case Message::DefaultQueueUnknownFromPrinterHint:
      return "retirez PRINTER ou donnez-lui une file que lpstat -v liste";
    case Message::DefaultQueueUnknownFromLpdestWords: return "file par défaut absente";
    case Message::DefaultQueueUnknownFromLpdestHint:
      return "retirez LPDEST ou donnez-lui une file que lpstat -v liste";
    case Message::JobGoneWords: return "tâche disparue de CUPS";
    case Message::JobGoneHint:
      return "OK renvoie toute la tâche : l'imprimante peut en imprimer une partie deux fois";
    case Message::NothingAtResourceWords: return "rien à cette adresse";
    case Message::NothingAtResourceHint:
      // The path tells the two cases apart: a printer itself usually answers at /ipp/print, while
      // a CUPS server has one path under /printers/ for each queue. A job sent to the wrong one
      // reaches the host but finds nothing there.
      return "les imprimantes prennent les tâches à ipp://HOTE/ipp/print, les serveurs à ipp://HOTE/printers/FILE";
    case Message::PrinterConnectionLostWords: return "imprimante déconnectée";
    case Message::PrinterConnectionLostHint:
      return "l'imprimante a-t-elle été éteinte ou redémarrée, ou n'est-elle pas IPP ? OK la réinterroge";
    case Message::PrinterNotAnsweringWords: return "imprimante sans réponse";
    case Message::PrinterNotAnsweringHint:
      return "aucune réponse en {1} s ; est-elle allumée et sortie de veille ? OK la réinterroge";
    case Message::PrinterUnreachableWords: return "imprimante injoignable";
    case Message::PrinterUnreachableHint:
      return "est-elle allumée et sur ce réseau, et le port est-il juste ? Les imprimantes prennent l'IPP sur le "
             "port 631";
    case Message::TlsFailedWords: return "échec de TLS";
    case Message::TlsFailedHint:
      return "pas une imprimante ipps, ou son certificat refusé : essayez ipp://, ou si son certificat a changé, "
             "retirez l'ancien de ~/.cups/ssl";
    case Message::PrinterStoppedWords: return "imprimante arrêtée";
    case Message::PrinterStoppedHint: return "son panneau ou sa page web dit pourquoi";
    case Message::PrinterNotAcceptingWords: return "refuse les tâches";
    case Message::PrinterNotAcceptingHint: return "son panneau ou sa page web dit pourquoi";
    case Message::PrinterRefusedJobWords: return "tâche refusée";
    case Message::PrinterRefusedJobHint: return "son panneau ou sa page web dit pourquoi";
    case Message::PrinterBusyWords: return "imprimante occupée";
    case Message::PrinterBusyHint: return "elle imprime une autre tâche ; OK la réinterroge";
    case Message::JobNotPrintedWords: return "tâche non imprimée";
    case Message::JobNotPrintedHint:
      // The hint serves both a printer reached directly, which has a panel, and a CUPS queue,
      // which lpstat can describe, so it names both places to look.
      return "l'imprimante l'a prise, puis terminée sans l'imprimer ; son panneau, ou lpstat -l -p FILE pour une "
             "file CUPS, dit pourquoi";
    // The hints of a packaged program.
    case Message::MissingPackageHint:
      // Four hints have a second form for packaged programs: exactly those above that say to
      // compile with PRINTER_DEVICE=, advice that is no use to someone who installed a package.
      // These name a package to install instead. The Words have no second form, as the cause is
      // the same. A new hint that mentions compiling needs a partner here.
      return "si CUPS gère cette imprimante, installez le paquet marletcal standard, qui imprime via CUPS";
    case Message::PermissionDeniedPackageHint:
      return "ajoutez-vous au groupe lp et reconnectez-vous, ou installez le paquet marletcal standard (CUPS)";
    case Message::BusyPackageHint:
      return "un autre programme, souvent CUPS, occupe l'imprimante ; installez le paquet marletcal standard (CUPS)";
    case Message::NoDefaultQueuePackageHint:
      return "définissez-en une avec lpoptions -d FILE, ou installez un paquet marletcal fait pour cups:FILE";
    // The reader's lines.
    case Message::CalibrationPatternName: return "Mire de Réglage";
    case Message::AlignmentPatternName: return "Mire d'Alignement Noir/Couleur";
    case Message::CalibrationConfirmationName: return "Confirmation du réglage bidirectionnel";
    case Message::AlignmentConfirmationName: return "Confirmation de l'alignement Noir/Couleur";
    // The first gap is what the value belongs to, the second the value to type, the third the
    // estimate, which may lie between two printed rows, and the fourth the quality of the fit. The
    // estimate is for information; only the second gap is to be typed.
    case Message::ValueToType: return "{1} : tapez {2} (estimation {3}, qualité {4}).";
    case Message::ValueAtLimit:
      // The best value lies outside the printed range, so the text can only offer the nearest end
      // of it as a step on the way. That is why it asks for another print and another reading
      // instead of calling the value right.
      return "{1} : la meilleure valeur se trouve au-delà des lignes imprimées. Tapez {2}, la valeur extrême la "
             "plus proche, puis imprimez la mire à nouveau et lisez-la encore une fois.";
    case Message::OffsetWithin:
      // This text and the next one divide the range at half a step, and the half itself belongs to
      // the next: 0.4 steps left means the value is right, 0.5 means print and read again. The
      // caller's comparison has to agree with "moins d'un demi-pas".
      return "{1} : il reste un décalage de {2} pas, moins d'un demi-pas : la valeur est juste.";
    case Message::OffsetBeyond:
      return "{1} : il reste un décalage de {2} pas, un demi-pas ou plus : imprimez la mire à nouveau et lisez-la.";
    // The reasons below are worded to complete this sentence: they start in lower case and bring
    // their own full stop, so none is added here. With the first one it reads "La feuille ne peut
    // pas être lue : aucune mire n'y a été trouvée." Their "y" and "la" refer to "la feuille" and
    // agree with it in gender.
    case Message::Refused: return "La feuille ne peut pas être lue : {1}";
    case Message::NoPatternReason: return "aucune mire n'y a été trouvée.";
    case Message::TooFewRowsReason: return "trop peu de lignes y ont été trouvées.";
    case Message::RowsNotPlacedReason:
      return "une ligne est coupée et les lignes ne peuvent pas être situées. Numérisez la mire entière.";
    case Message::PoorFitReason:
      return "les décalages des lignes ne suivent pas assez leurs valeurs. Numérisez-la à nouveau, bien à plat et "
             "droite.";
    case Message::InksNotToldReason:
      return "ses lignes noires et couleur se ressemblent en noir et blanc. Numérisez-la en gris ou en couleur.";
    // The virtual printer's system errors.
    case Message::CannotRead: return "impossible de lire {1} : {2}";
    case Message::CannotLookAt: return "impossible d'examiner {1} : {2}";
    case Message::CannotMakeFifo: return "impossible de créer la FIFO {1} : {2}";
    case Message::NotAFifo: return "{1} existe et n'est pas une FIFO ; il est laissé tel quel";
    case Message::CannotOpenForReading: return "impossible d'ouvrir {1} en lecture : {2}";
    case Message::FifoBecameLink:
      // The text tells the user that the link is not followed, and the next one that the replacing
      // file is not read. Both describe how the server behaves, so they must stay true if the
      // handling of a replaced FIFO changes.
      return "{1} n'est plus la FIFO servie : un lien symbolique a pris sa place, et il n'est pas suivi";
    case Message::FifoReplaced:
      return "{1} n'est plus la FIFO servie : un autre fichier a pris sa place, et il n'est pas lu";
    case Message::CannotWaitOn: return "impossible d'attendre sur {1} : {2}";
    // The gap is {2} although there is no {1}: a signal has no path to name, and the cause keeps
    // the number it has in the neighbouring errors. Renumbering it to {1} would show the wrong
    // argument.
    case Message::CannotWatchSignals: return "impossible de guetter les signaux : {2}";
    case Message::CannotListen: return "impossible d'écouter sur {1} : {2}";
    case Message::NoListenAddress: return "impossible d'écouter sur {1} : aucune adresse";
    case Message::CannotTakeConnection: return "impossible d'accepter une connexion sur {1} : {2}";
    case Message::CannotWaitOnConnection: return "impossible d'attendre sur une connexion à {1} : {2}";
    case Message::CannotMakeFolder: return "impossible de créer le dossier {1} : {2}";
    case Message::CannotOpenFolder: return "impossible d'ouvrir le dossier {1} : {2}";
    case Message::CannotReadFolder: return "impossible de lire le dossier {1} : {2}";
    case Message::FolderHoldsSheet:
      // Here {2} is the sheet already present, not a cause. This refuses a whole folder, while the
      // next message refuses a single picture that already exists.
      return "{1} contient déjà {2} et est laissé tel quel : donnez à --out un dossier vide ou nouveau";
    case Message::PictureAlreadyThere: return "{1} existe déjà et est laissé tel quel (prenez un dossier vide)";
    case Message::CannotCreate: return "impossible de créer {1} : {2}";
    case Message::CannotWrite: return "impossible d'écrire {1} : {2}";
    case Message::NoMemoryForPicture: return "mémoire épuisée en dessinant {1}";
    case Message::FontLibraryFailed: return "FreeType n'a pas pu démarrer";
    case Message::CannotLoadFont: return "impossible de charger la police {1}";
    case Message::FontHasNoSize: return "la police {1} n'a pas la taille {2}";
    // The terminal's start-up errors and notice.
    case Message::NotATerminal:
      return "l'entrée et la sortie standard doivent être un terminal (ce programme occupe tout l'écran)";
    case Message::SettingsUnreadable: return "impossible de lire les réglages du terminal";
    case Message::TypeNotSet: return "le type de terminal n'est pas défini (TERM est vide)";
    // The quotation marks round the type are part of the message and need backslashes in an
    // ordinary literal. French « » marks, used in other texts, need none.
    case Message::TypeUnknown: return "le type de terminal \"{1}\" (TERM) est inconnu ou inutilisable";
    case Message::TypeCannotPlaceCursor:
      return "le type de terminal \"{1}\" (TERM) ne sait pas placer le curseur, ce qu'exige un programme plein écran";
    case Message::NotADestination: return "pas une destination d'imprimante : {1}";
    case Message::CatalogueUnreadable: return "erreur interne dans le catalogue des textes : {1}";
    case Message::TooSmall:
      // The gaps follow the order of "80 x 25", columns first and then rows, so a terminal of 72
      // by 20 must be passed as 72 and 20.
      return "Ce programme demande un terminal d'au moins 80 x 25 caractères. Agrandissez-le, s'il vous plaît "
             "(actuellement {1} x {2}).";
    // The virtual printer's words on its command line.
    case Message::VprinterHelp:
      // In a raw string each space and line break is printed as written, so the text starts right
      // after the opening bracket and its lines cannot be indented to match the code. A closing
      // bracket followed directly by a double quote would end it early. The only gap is {1}, the
      // default paper. For the two errors, what shows is the error less the offset: with E at 6
      // and an offset of 4, right-to-left lines fall 2 steps off.
      return R"(Usage : marletcal-vprinter [OPTIONS] FICHIER
        marletcal-vprinter [OPTIONS] --serve FIFO
        marletcal-vprinter [OPTIONS] --listen [HOTE:]PORT

Une imprimante virtuelle pour marletcal : lit le flux d'octets de
l'imprimante, vérifie chaque commande, liste les tâches, commandes de
passage et décalages reçus, et dessine chaque feuille en image PNG.
« - » comme FICHIER lit l'entrée standard.

  --serve FIFO        crée la FIFO et la sert, une connexion par écrivain,
                      jusqu'à SIGINT ou SIGTERM ; la FIFO est ôtée à la fin
  --mode MODE         droits de la FIFO, en octal (par défaut 0660)
  --listen [HOTE:]PORT  sert un port TCP d'imprimante brut (HOTE par défaut
                      127.0.0.1), une connexion après l'autre, jusqu'à
                      SIGINT ou SIGTERM
  --idle-timeout S    ferme une connexion --listen qui apporte moins de 1 Kio
                      en S secondes (par défaut 60), comme un problème, et
                      prend la suivante
  --out DOSSIER       dossier des images sheet-001.png ... (par défaut .) ;
                      un dossier qui contient déjà une feuille est refusé
  --paper PAPIER      a4 ou letter : la longueur d'une feuille (par défaut :
                      {1})
  --no-render         vérifie et liste seulement ; n'écrit aucune image
  --columns N         largeur du chariot, 80 ou 136 (par défaut : d'après la
                      ligne la plus large)
  --bidi-error E      erreur bidirectionnelle en pas (par défaut 6) : les
                      lignes imprimées de droite à gauche tombent E - décalage
                      pas à côté
  --colour-error C    erreur noir/couleur en pas (par défaut -2) : les lignes
                      en couleur tombent C - décalage pas à côté des noires
  --font FICHIER      police à chasse fixe (par défaut
                      /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
  --help, --version

La valeur d'une option la suit comme mot suivant ou après « = »
(--listen=9100) ; « -- » termine les options, pour qu'un FICHIER puisse
commencer par « - ».

Code de sortie : 0 chaque octet compris, 1 quelque chose ne l'a pas été (les
1000 premiers problèmes sont listés avec leur position et les octets autour,
les autres comptés par sorte), 2 erreur d'usage ou du système, manque de
mémoire compris.
)";
    case Message::VprinterTryHelp: return "Essayez « marletcal-vprinter --help ».";
    case Message::UnknownOption: return "option inconnue {1}";
    case Message::VprinterTakesNoValue: return "{1} ne prend pas de valeur";
    case Message::OptionNeedsValue: return "{1} demande une valeur";
    case Message::VprinterBadMode: return "--mode veut des droits en octal comme 0660, pas « {1} »";
    case Message::VprinterBadColumns: return "--columns vaut 80 ou 136, pas « {1} »";
    case Message::VprinterBadListen: return "--listen veut [HOTE:]PORT comme 127.0.0.1:9100, pas « {1} »";
    // The gaps are out of order because the numbers belong to the arguments, not to their place in
    // the sentence: {1} is what the user typed, as in the neighbouring errors, and {2} the largest
    // value allowed.
    case Message::VprinterBadIdleTimeout: return "--idle-timeout veut des secondes entières de 1 à {2}, pas « {1} »";
    case Message::VprinterBadPaper: return "--paper vaut a4 ou letter, pas « {1} »";
    // The option is a gap here because two options, --bidi-error and --colour-error, take a count
    // of steps. The value typed therefore moves to {2}.
    case Message::VprinterBadSteps: return "{1} veut un nombre entier de pas, pas « {2} »";
    case Message::VprinterOneInputFile: return "un seul fichier d'entrée";
    case Message::VprinterOneSource:
      return "donnez soit un FICHIER à lire, soit --serve FIFO, soit --listen [HOTE:]PORT";
    case Message::VprinterModeWithoutServe: return "--mode va avec --serve";
    case Message::VprinterIdleTimeoutWithoutListen: return "--idle-timeout va avec --listen";
    case Message::OutOfMemory: return "mémoire épuisée";
    // The reader's help and usage errors.
    case Message::ReadHelp:
      // Another raw string, printed exactly as laid out and ending with its own line break, unlike
      // the one-line messages. It has no gaps. The exit codes and their reasons are described here
      // for scripts, so a change in what the reader returns must be made in this text as well.
      return R"(Usage : marletcal-read [--json] [--annotate SORTIE.png] FICHIER

Lit un scan ou une photo d'une mire de réglage ou d'alignement noir/couleur
imprimée, ou de l'une de leurs confirmations, et nomme la valeur qui aligne
les lignes : la valeur à taper, l'estimation entre les lignes et la qualité
de l'ajustement ; pour une confirmation, le décalage qui reste. FICHIER est
une image PNG, JPEG, TIFF ou PNM, en gris ou en couleur, de 150 à 1200 ppp ;
« - » lit l'entrée standard, par exemple
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                la lecture en une ligne de JSON, pour les scripts
  --annotate SORTIE.png écrit aussi la feuille avec les lignes trouvées, le
                        décalage de chacune et la valeur à taper marqués
  --help, --version

Code de sortie : 0 la feuille a été lue, 1 elle n'a pas pu l'être (la raison
est donnée : aucune mire trouvée, trop peu de lignes, une ligne coupée, un
ajustement trop peu fiable, ou pas une image), 2 erreur d'usage ou du
système.
)";
    // This wraps a usage error: with "un seul scan à la fois" in the gap it reads "un seul scan à
    // la fois (voir marletcal-read --help)". The errors meant for it have neither capital nor full
    // stop for that reason. The virtual printer's pointer to its help is a separate sentence
    // instead.
    case Message::ReadSeeHelp: return "{1} (voir marletcal-read --help)";
    case Message::ReadNoScan:
      return "donnez le scan à lire : un fichier PNG, JPEG, TIFF ou PNM, ou - pour l'entrée standard";
    case Message::ReadOneScan: return "un seul scan à la fois";
    case Message::ReadAnnotateNeedsName: return "--annotate demande un nom de fichier";
    case Message::ReadAnnotateIsScan:
      // Writing the marked picture under the scan's own name would overwrite the user's input, so
      // the text asks for another name.
      return "--annotate {1} est le scan lui-même ; nommez un autre fichier pour l'image";
    // The analysis's and the decoders' words.
    case Message::ReadImageEmpty: return "l'image est vide";
    case Message::ReadNoRowsOfBars: return "aucune ligne de barres trouvée";
    case Message::ReadTooFewRowsToFit: return "{1} lignes de barres trouvées, trop peu pour l'ajustement";
    case Message::ReadPatternRowsMissing:
      // A row's value follows from its place in the pattern. With 10 of 11 rows found, the missing
      // one could be the first or the last, and each value would shift by one depending on which,
      // so a new scan is asked for instead of a guess.
      return "{1} des {2} lignes de la mire trouvées, leurs valeurs ne sont donc pas connues : numérisez la mire "
             "entière";
    case Message::ReadMoreRowsThanPattern: return "{1} lignes trouvées, plus que les {2} de la mire";
    // Three different failures of the fit follow one another: no straight line at all, a line that
    // does not rise by one pattern step from row to row, and a line of the right kind with the
    // rows too scattered around it. Keep the wordings distinct, as they are what tells the user
    // which one occurred.
    case Message::ReadOffsetsFollowNoLine: return "les décalages des lignes ne suivent aucune droite";
    case Message::ReadOffsetsNotByStep:
      return "les décalages des lignes ne croissent pas d'un pas de mire d'une ligne à l'autre";
    case Message::ReadOffsetsNotCloseEnough: return "les décalages des lignes ne suivent pas assez leurs valeurs";
    case Message::ReadRowBetweenMissing:
      return "une ligne entre d'autres n'a pas été trouvée : numérisez la mire entière, à plat";
    case Message::ReadTooFewConfirmationLines: return "trop peu des lignes de la confirmation ont pu être mesurées";
    case Message::ReadConfirmationLinesDisagree:
      return "les lignes de la confirmation ne s'accordent pas sur leur décalage";
    case Message::ReadConfirmationInBlackAndWhite:
      return "une confirmation en noir et blanc, dont les encres ne se distinguent pas";
    case Message::ReadCannotMakeTemporaryCopy: return "impossible de faire une copie temporaire : {1}";
    case Message::ReadCannotWriteTemporaryCopy: return "impossible d'écrire une copie temporaire : {1}";
    case Message::ReadCannotOpen: return "impossible d'ouvrir {1} : {2}";
    // The second gap follows "l'image" directly, so it has to read as a kind, as in "l'image PNG",
    // and the third is the detail in brackets.
    case Message::ReadImageCorrupt: return "{1} : l'image {2} est tronquée ou corrompue ({3})";
    case Message::ReadTiffKindNotRead: return "{1} : une image TIFF d'un type qui n'est pas lu ici ({2})";
    case Message::ReadImageTooLarge:
      return "{1} : une image de {2} x {3} pixels est plus grande que toute feuille numérisée";
    case Message::ReadOutOfMemoryFor: return "{1} : mémoire insuffisante";
    case Message::ReadFileEmpty: return "{1} est vide";
    case Message::ReadNotAnImage: return "{1} n'est pas une image PNG, JPEG, TIFF ou PNM";
    // A bare noun without article or capital, so that it can stand where a file name would, as in
    // "entrée standard est vide".
    case Message::ReadStandardInput: return "entrée standard";
    // This and the next few texts are short clauses with no gaps, capital or full stop, so they
    // can be set inside a longer error, such as the brackets that end ReadImageCorrupt.
    case Message::ReadFileEndsEarly: return "le fichier se termine trop tôt";
    case Message::ReadHeaderIncomplete: return "son en-tête est incomplet";
    case Message::ReadSampleMissing: return "un échantillon manque ou dépasse le maximum";
    case Message::ReadPixelMissing: return "un pixel manque ou n'est ni 0 ni 1";
    case Message::ReadBandOfRowsMissing: return "une bande de lignes manque";
    case Message::ReadTwoDarknesses: return "chaque ligne de la confirmation porte des barres de deux intensités";
    case Message::ReadCannotWriteResult: return "impossible d'écrire le résultat sur la sortie standard";
  }
  // Reached only by a value that matches no enumerator, for instance a number cast to Message,
  // since each case above returns. It also keeps control from running off the end of a function
  // that must return something, which would be undefined behaviour.
  return "?";
}
#pragma GCC diagnostic pop

}  // namespace marletcal
