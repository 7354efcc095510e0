/*
 * Holds the wording of the command line in five languages and turns it into finished text in two
 * steps. One function picks a table by the language's name; the other takes a text, such as a
 * field of that table, and puts values where it has names in braces. The tables are compile-time
 * constants, so nothing here changes at run time and a table stays valid for as long as the
 * program runs. All five fill the same fields with the same marks, which lets one set of values
 * serve whichever table was picked.
 */
#include "vprinter/vprinter_messages.h"

namespace marletcal {
namespace {

// This is also the table for a language name that is not recognised. The initialisers must keep
// the order in which the struct declares its fields, or C++ rejects them, while a field left out
// is not an error by itself. The help is a raw string, so its line breaks and indents are printed
// as they stand; it begins right after the opening bracket to avoid an empty first line. It ends
// with a line break, which the other fields do not have. A closing bracket directly followed by a
// straight double quote would end it early.
constexpr VprinterMessages English{
    .Help = R"(Usage: marletcal-vprinter [OPTIONS] FILE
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
  --paper PAPER       a4 or letter: the length of a sheet (default: {PAPER})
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
)",
    .TryHelp = "Try 'marletcal-vprinter --help'.",
    .UnknownOption = "unknown option {OPTION}",
    .TakesNoValue = "{OPTION} takes no value",
    .NeedsValue = "{OPTION} needs a value",
    .BadMode = "--mode wants octal permissions such as 0660, not '{VALUE}'",
    .BadColumns = "--columns is 80 or 136, not '{VALUE}'",
    .BadListen = "--listen wants [HOST:]PORT such as 127.0.0.1:9100, not '{VALUE}'",
    .BadIdleTimeout = "--idle-timeout wants whole seconds from 1 to {MAX}, not '{VALUE}'",
    .BadPaper = "--paper is a4 or letter, not '{VALUE}'",
    .BadSteps = "{OPTION} wants a whole number of steps, not '{VALUE}'",
    .OneInputFile = "only one input file",
    .OneSource = "give one of a FILE to read, --serve FIFO or --listen [HOST:]PORT",
    .ModeWithoutServe = "--mode belongs to --serve",
    .IdleTimeoutWithoutListen = "--idle-timeout belongs to --listen",
    .OutOfMemory = "out of memory",
};

// The words in braces stay as in English, since they are looked up letter by letter: translating
// {VALUE} would leave the mark standing in the message. Words such as FICHIER or [HOTE:]PORT are
// plain prose that nothing replaces, so they can be translated freely. The accents and angle
// quotes take more than one byte each in UTF-8, so the columns of the help are aligned by
// characters and not by bytes.
constexpr VprinterMessages French{
    .Help = R"(Usage : marletcal-vprinter [OPTIONS] FICHIER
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
                      {PAPER})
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
)",
    .TryHelp = "Essayez « marletcal-vprinter --help ».",
    .UnknownOption = "option inconnue {OPTION}",
    .TakesNoValue = "{OPTION} ne prend pas de valeur",
    .NeedsValue = "{OPTION} demande une valeur",
    .BadMode = "--mode veut des droits en octal comme 0660, pas « {VALUE} »",
    .BadColumns = "--columns vaut 80 ou 136, pas « {VALUE} »",
    .BadListen = "--listen veut [HOTE:]PORT comme 127.0.0.1:9100, pas « {VALUE} »",
    .BadIdleTimeout = "--idle-timeout veut des secondes entières de 1 à {MAX}, pas « {VALUE} »",
    .BadPaper = "--paper vaut a4 ou letter, pas « {VALUE} »",
    .BadSteps = "{OPTION} veut un nombre entier de pas, pas « {VALUE} »",
    .OneInputFile = "un seul fichier d'entrée",
    .OneSource = "donnez soit un FICHIER à lire, soit --serve FIFO, soit --listen [HOTE:]PORT",
    .ModeWithoutServe = "--mode va avec --serve",
    .IdleTimeoutWithoutListen = "--idle-timeout va avec --listen",
    .OutOfMemory = "mémoire épuisée",
};

// The low and high quotation marks are characters of their own, not the straight double quote, so
// they need no backslash even in the short ordinary strings. The paper mark stands at the end of a
// full line of the help: it is seven characters long, and the two names the option takes, a4 and
// letter, have two and six, so filling in either one makes the line shorter and never breaks the
// layout.
constexpr VprinterMessages German{
    .Help = R"(Aufruf: marletcal-vprinter [OPTIONEN] DATEI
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
  --paper PAPIER      a4 oder letter: die Länge eines Blatts (Vorgabe: {PAPER})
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
)",
    .TryHelp = "Mehr mit „marletcal-vprinter --help“.",
    .UnknownOption = "unbekannte Option {OPTION}",
    .TakesNoValue = "{OPTION} nimmt keinen Wert",
    .NeedsValue = "{OPTION} braucht einen Wert",
    .BadMode = "--mode will oktale Rechte wie 0660, nicht „{VALUE}“",
    .BadColumns = "--columns ist 80 oder 136, nicht „{VALUE}“",
    .BadListen = "--listen will [HOST:]PORT wie 127.0.0.1:9100, nicht „{VALUE}“",
    .BadIdleTimeout = "--idle-timeout will ganze Sekunden von 1 bis {MAX}, nicht „{VALUE}“",
    .BadPaper = "--paper ist a4 oder letter, nicht „{VALUE}“",
    .BadSteps = "{OPTION} will eine ganze Zahl von Schritten, nicht „{VALUE}“",
    .OneInputFile = "nur eine Eingabedatei",
    .OneSource = "geben Sie eine DATEI zum Lesen, --serve FIFO oder --listen [HOST:]PORT an",
    .ModeWithoutServe = "--mode gehört zu --serve",
    .IdleTimeoutWithoutListen = "--idle-timeout gehört zu --listen",
    .OutOfMemory = "zu wenig Speicher",
};

constexpr VprinterMessages Italian{
    .Help = R"(Uso: marletcal-vprinter [OPZIONI] FILE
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
                      {PAPER})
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
)",
    .TryHelp = "Provare 'marletcal-vprinter --help'.",
    .UnknownOption = "opzione sconosciuta {OPTION}",
    .TakesNoValue = "{OPTION} non prende valori",
    .NeedsValue = "{OPTION} vuole un valore",
    .BadMode = "--mode vuole permessi in ottale come 0660, non '{VALUE}'",
    .BadColumns = "--columns è 80 o 136, non '{VALUE}'",
    .BadListen = "--listen vuole [HOST:]PORTA come 127.0.0.1:9100, non '{VALUE}'",
    .BadIdleTimeout = "--idle-timeout vuole secondi interi da 1 a {MAX}, non '{VALUE}'",
    .BadPaper = "--paper è a4 o letter, non '{VALUE}'",
    .BadSteps = "{OPTION} vuole un numero intero di passi, non '{VALUE}'",
    .OneInputFile = "un solo file di input",
    .OneSource = "indicare un FILE da leggere, --serve FIFO o --listen [HOST:]PORTA",
    .ModeWithoutServe = "--mode va con --serve",
    .IdleTimeoutWithoutListen = "--idle-timeout va con --listen",
    .OutOfMemory = "memoria esaurita",
};

// Apart from the paper and the longest idle time, which come in through marks, the numbers are
// written out in the text and follow no constant. The carriage widths 80 and 136 repeat
// NarrowCarriageColumns and WideCarriageColumns, and the 1000 listed problems repeat ListedLimit.
// A change to one of those, or to a default such as 0660 or 60 seconds, has to be made by hand in
// all five help texts, and for the widths in each BadColumns too.
constexpr VprinterMessages Spanish{
    .Help = R"(Uso: marletcal-vprinter [OPCIONES] FICHERO
     marletcal-vprinter [OPCIONES] --serve FIFO
     marletcal-vprinter [OPCIONES] --listen [HOST:]PUERTO

Una impresora virtual para marletcal: lee el flujo de bytes de la impresora,
comprueba cada orden, lista los trabajos, órdenes de pasada y desfases
recibidos, y dibuja cada hoja como imagen PNG. "-" como FICHERO lee la
entrada estándar.

  --serve FIFO        crea la FIFO y la sirve, una conexión por escritor,
                      hasta SIGINT o SIGTERM; al final se quita la FIFO
  --mode MODO         permisos de la FIFO, en octal (por defecto 0660)
  --listen [HOST:]PUERTO  sirve un puerto TCP de impresora en bruto (HOST por
                      defecto 127.0.0.1), una conexión tras otra, hasta
                      SIGINT o SIGTERM
  --idle-timeout S    cierra una conexión --listen que trae menos de 1 KiB en
                      S segundos (por defecto 60), como un problema, y toma
                      la siguiente
  --out CARPETA       carpeta de las imágenes sheet-001.png ... (por defecto
                      .); una que ya tiene una hoja se rechaza
  --paper PAPEL       a4 o letter: el largo de una hoja (por defecto: {PAPER})
  --no-render         solo comprobar y listar; no escribe imágenes
  --columns N         ancho del carro, 80 o 136 (por defecto: según la línea
                      más ancha)
  --bidi-error E      error bidireccional en pasos (por defecto 6): las líneas
                      impresas de derecha a izquierda caen E - desfase pasos
                      más allá
  --colour-error C    error negro/color en pasos (por defecto -2): las líneas
                      de color caen C - desfase pasos junto a las negras
  --font FICHERO      fuente de ancho fijo (por defecto
                      /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
  --help, --version

El valor de una opción la sigue como palabra siguiente o tras '='
(--listen=9100); "--" termina las opciones, para que un FICHERO pueda
empezar por '-'.

Estado de salida: 0 cada byte entendido, 1 algo no (los primeros 1000
problemas se listan con su posición y los bytes de alrededor, el resto se
cuenta por tipo), 2 error de uso o del sistema, falta de memoria incluida.
)",
    .TryHelp = "Pruebe 'marletcal-vprinter --help'.",
    .UnknownOption = "opción desconocida {OPTION}",
    .TakesNoValue = "{OPTION} no lleva valor",
    .NeedsValue = "{OPTION} necesita un valor",
    .BadMode = "--mode quiere permisos en octal como 0660, no '{VALUE}'",
    .BadColumns = "--columns es 80 o 136, no '{VALUE}'",
    .BadListen = "--listen quiere [HOST:]PUERTO como 127.0.0.1:9100, no '{VALUE}'",
    .BadIdleTimeout = "--idle-timeout quiere segundos enteros de 1 a {MAX}, no '{VALUE}'",
    .BadPaper = "--paper es a4 o letter, no '{VALUE}'",
    .BadSteps = "{OPTION} quiere un número entero de pasos, no '{VALUE}'",
    .OneInputFile = "un solo fichero de entrada",
    .OneSource = "indique un FICHERO que leer, --serve FIFO o --listen [HOST:]PUERTO",
    .ModeWithoutServe = "--mode va con --serve",
    .IdleTimeoutWithoutListen = "--idle-timeout va con --listen",
    .OutOfMemory = "memoria agotada",
};

}  // namespace

// Returns a reference to one of the constant tables, so nothing is copied and the caller has
// nothing to release. There is no failure to report, because every name leads to some table. A new
// language needs both a table above and a test here; with the table alone its name would still
// give English.
const VprinterMessages& VprinterMessagesIn(std::string_view language) {
  // The comparison is exact, capitals included: "French" finds its table, while "french" or "fr"
  // falls through all four tests.
  if (language == "French") return French;
  if (language == "German") return German;
  if (language == "Italian") return Italian;
  if (language == "Spanish") return Spanish;
  // English has no test of its own. It is reached by its own name in the same way as by an empty
  // or unknown one.
  return English;
}

// Replaces each {NAME} in the text by the value paired with that name, wherever it occurs. The
// names are given without braces. A name the text does not contain changes nothing, and a mark for
// which no value is given stays visible as it is. With VALUE as a5, the English BadPaper becomes
// "--paper is a4 or letter, not 'a5'". The views need to live only until the call returns, since
// the result owns its characters.
std::string FilledIn(std::string_view text,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  // The work is done on a copy, because the text may be one of the constant tables.
  std::string filled(text);
  // The pairs are applied one after another over the whole text, in the order given. A later pair
  // therefore also sees what an earlier one put in, so the order matters when a value itself
  // contains the mark of another name.
  for (const auto& [name, value] : values) {
    // The braces are part of what is searched for, so the same word in the running text, without
    // them, is left alone.
    const std::string mark = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value, not at its start. A value that contains its
    // own mark is thus not replaced again, which would otherwise never end. In the English
    // BadColumns the mark begins at position 29; with the value 100, seven characters give way to
    // three and the next search starts at 32. An empty value removes the mark and the search goes
    // on at the same position, which still ends because the text gets shorter each time.
    for (std::size_t at = filled.find(mark); at != std::string::npos; at = filled.find(mark, at + value.size()))
      filled.replace(at, mark.size(), value);
  }
  return filled;
}

}  // namespace marletcal
