/*
 * Words readings, refusals and usage errors in one of five languages. A caller picks a table with
 * ReadingTextsIn and hands it to a Describe function, which chooses a template and lets Filled put
 * the values in. Messages that arrive as finished English text take another path: InLanguage
 * recognises them by matching against the English phrases, recovers the parts filled in, and
 * rebuilds them from the phrase at the same index of the chosen table. An English phrase therefore
 * has to equal the message as it is produced, to the letter; otherwise the message comes out in
 * English.
 */
#include "read/reading_messages.h"

#include "read/decimal_text.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace marletcal {
namespace {

// Each language names the patterns as its printed titles do.
constexpr ReadingTexts English{
    .PatternNames = {"Calibration Pattern", "Black/Color Alignment Pattern", "Calibration Confirmation",
                     "Black/Color Alignment Confirmation"},
    .ValueToType = "{1}: type {2} (estimate {3}, quality {4}).",
    .ValueAtLimit = "{1}: the best value lies beyond the printed rows. Type {2}, the nearest end, then print the "
                    "pattern again and read it once more.",
    .OffsetWithin = "{1}: an offset of {2} steps remains, less than half a step: the value is right.",
    .OffsetBeyond = "{1}: an offset of {2} steps remains, half a step or more: print the pattern again and read "
                    "it.",
    .Refused = "The sheet cannot be read: {1}",
    .Reasons = {"no pattern was found on it.", "too few rows were found on it.",
                "a row is cut off and the rows cannot be placed. Scan the whole pattern.",
                "the rows' offsets do not follow their values closely enough. Scan it again, lying flat and "
                "straight.",
                "its black and colour lines look alike in black and white. Scan it in grey or colour."},
    .DecimalSeparator = '.',
    .UsageErrors = {"give the scan to read: a PNG, JPEG, TIFF or PNM file, or - for standard input",
                    "only one scan at a time",
                    "unknown option {1}",
                    "{1} needs a value",
                    "{1} needs a file name",
                    "--annotate {1} is the scan itself; name another file for the picture"},
    .SeeHelp = "{1} (see marletcal-read --help)",
    .Help = R"(Usage: marletcal-read [--json] [--annotate OUT.png] FILE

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
)",
    .Phrases = {"the image is empty",
                "no rows of bars found",
                "{1} rows of bars found, too few to fit",
                "{1} of the pattern's {2} rows found, so their values are not known: scan the whole pattern",
                "{1} rows found, more than the pattern's {2}",
                "the rows' offsets follow no line",
                "the rows' offsets do not grow by a pattern's step from row to row",
                "the rows' offsets do not follow their values closely enough",
                "a row between others was not found: scan the whole pattern flat",
                "too few of the confirmation's lines could be measured",
                "the confirmation's lines do not agree on their offset",
                "a confirmation in black and white, whose inks cannot be told",
                "cannot make a temporary copy: {1}",
                "cannot write a temporary copy: {1}",
                "cannot open {1}: {2}",
                "cannot read {1}: {2}",
                "cannot write {1}: {2}",
                "{1}: the {2} image is cut off or corrupt ({3})",
                "{1}: a TIFF image of a kind not read here ({2})",
                "{1}: an image of {2} x {3} pixels is larger than any scanned sheet",
                "{1}: out of memory",
                "{1} is empty",
                "{1} is not a PNG, JPEG, TIFF or PNM image",
                "out of memory",
                "standard input",
                "the file ends early",
                "its header is incomplete",
                "a sample is missing or above the maximum",
                "a pixel is missing or not 0 or 1",
                "a band of rows is missing",
                "cannot write the result to standard output",
                "the confirmation's lines each hold bars of two darknesses"},
};

// The arrays are read by index alone. PatternNames, Reasons and UsageErrors follow the order of
// their enumerations, and Phrases follows the English table entry by entry, because Translated
// finds the index in English and reads this table at it. An entry inserted or moved in one
// language only would give wrong sentences without any error. The space before a colon belongs to
// the French templates, so code that fills them adds no punctuation of its own.
constexpr ReadingTexts French{
    .PatternNames = {"Mire de Réglage", "Mire d'Alignement Noir/Couleur", "Confirmation du réglage bidirectionnel",
                     "Confirmation de l'alignement Noir/Couleur"},
    .ValueToType = "{1} : tapez {2} (estimation {3}, qualité {4}).",
    .ValueAtLimit = "{1} : la meilleure valeur se trouve au-delà des lignes imprimées. Tapez {2}, la valeur "
                    "extrême la plus proche, puis imprimez la mire à nouveau et lisez-la encore une fois.",
    .OffsetWithin = "{1} : il reste un décalage de {2} pas, moins d'un demi-pas : la valeur est juste.",
    .OffsetBeyond = "{1} : il reste un décalage de {2} pas, un demi-pas ou plus : imprimez la mire à nouveau et "
                    "lisez-la.",
    .Refused = "La feuille ne peut pas être lue : {1}",
    .Reasons = {"aucune mire n'y a été trouvée.", "trop peu de lignes y ont été trouvées.",
                "une ligne est coupée et les lignes ne peuvent pas être situées. Numérisez la mire entière.",
                "les décalages des lignes ne suivent pas assez leurs valeurs. Numérisez-la à nouveau, bien à plat "
                "et droite.",
                "ses lignes noires et couleur se ressemblent en noir et blanc. Numérisez-la en gris ou en couleur."},
    .DecimalSeparator = ',',
    .UsageErrors = {"indiquez la numérisation à lire : un fichier PNG, JPEG, TIFF ou PNM, ou - pour l'entrée standard",
                    "une seule numérisation à la fois",
                    "option inconnue {1}",
                    "{1} demande une valeur",
                    "{1} demande un nom de fichier",
                    "--annotate {1} est la numérisation elle-même ; nommez un autre fichier pour l'image"},
    .SeeHelp = "{1} (voir marletcal-read --help)",
    .Help = R"(Usage : marletcal-read [--json] [--annotate SORTIE.png] FICHIER

Lit une numérisation ou une photo d'une mire de réglage ou d'alignement
noir/couleur imprimée, ou de l'une des confirmations, et donne la valeur qui
aligne les lignes : la valeur à taper, l'estimation entre les lignes et la
qualité de l'ajustement ; pour une confirmation, le décalage qui reste.
FICHIER est une image PNG, JPEG, TIFF ou PNM, en gris ou en couleur, de 150 à
1200 dpi ; « - » lit l'entrée standard, par exemple
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                la lecture en une ligne de JSON, pour les scripts
  --annotate SORTIE.png écrit aussi la feuille, les lignes trouvées, le
                        décalage de chaque ligne et la valeur à taper marqués
  --help, --version

Code de sortie : 0 la feuille a été lue, 1 elle n'a pas pu l'être (la raison
est donnée : aucune mire trouvée, trop peu de lignes, une ligne coupée, un
ajustement trop faible pour s'y fier, ou pas une image), 2 erreur d'usage ou
du système.
)",
    .Phrases = {"l'image est vide",
                "aucune ligne de barres trouvée",
                "{1} lignes de barres trouvées, trop peu pour l'ajustement",
                "{1} des {2} lignes de la mire trouvées, leurs valeurs ne sont donc pas connues : numérisez la "
                "mire entière",
                "{1} lignes trouvées, plus que les {2} de la mire",
                "les décalages des lignes ne suivent aucune droite",
                "les décalages des lignes ne croissent pas d'un pas de mire d'une ligne à l'autre",
                "les décalages des lignes ne suivent pas assez leurs valeurs",
                "une ligne entre d'autres n'a pas été trouvée : numérisez la mire entière, à plat",
                "trop peu des lignes de la confirmation ont pu être mesurées",
                "les lignes de la confirmation ne s'accordent pas sur leur décalage",
                "une confirmation en noir et blanc, dont les encres ne se distinguent pas",
                "impossible de faire une copie temporaire : {1}",
                "impossible d'écrire une copie temporaire : {1}",
                "impossible d'ouvrir {1} : {2}",
                "impossible de lire {1} : {2}",
                "impossible d'écrire {1} : {2}",
                "{1} : l'image {2} est tronquée ou corrompue ({3})",
                "{1} : une image TIFF d'un type qui n'est pas lu ici ({2})",
                "{1} : une image de {2} x {3} pixels est plus grande que toute feuille numérisée",
                "{1} : mémoire insuffisante",
                "{1} est vide",
                "{1} n'est pas une image PNG, JPEG, TIFF ou PNM",
                "mémoire insuffisante",
                "entrée standard",
                "le fichier se termine trop tôt",
                "son en-tête est incomplet",
                "un échantillon manque ou dépasse le maximum",
                "un pixel manque ou n'est ni 0 ni 1",
                "une bande de lignes manque",
                "impossible d'écrire le résultat sur la sortie standard",
                "chaque ligne de la confirmation porte des barres de deux intensités"},
};

// The Reasons begin with a capital here because they follow the colon of Refused as whole
// sentences, while most Phrases stay in lower case, since they end up in parentheses or inside
// another message. In "kann {1} nicht öffnen: {2}" the words stand on both sides of the hole,
// which is why messages are rebuilt from a whole phrase and not pieced together from translated
// fragments.
constexpr ReadingTexts German{
    .PatternNames = {"Justierungsmuster", "Schwarz/Farbe-Ausrichtungsmuster", "Bestätigung der Justierung",
                     "Bestätigung der Ausrichtung von Schwarz/Farbe"},
    .ValueToType = "{1}: Geben Sie {2} ein (Schätzung {3}, Güte {4}).",
    .ValueAtLimit = "{1}: Der beste Wert liegt jenseits der gedruckten Zeilen. Geben Sie {2} ein, den nächsten "
                    "Endwert, drucken Sie das Muster dann erneut und lesen Sie es noch einmal ein.",
    .OffsetWithin = "{1}: Es bleibt ein Versatz von {2} Schritten, weniger als ein halber Schritt: Der Wert "
                    "stimmt.",
    .OffsetBeyond = "{1}: Es bleibt ein Versatz von {2} Schritten, ein halber Schritt oder mehr: Drucken Sie das "
                    "Muster erneut und lesen Sie es ein.",
    .Refused = "Das Blatt kann nicht gelesen werden: {1}",
    .Reasons = {"Darauf wurde kein Muster gefunden.", "Darauf wurden zu wenige Zeilen gefunden.",
                "Eine Zeile ist abgeschnitten, und die Zeilen lassen sich nicht zuordnen. Scannen Sie das ganze "
                "Muster.",
                "Die Versätze der Zeilen folgen ihren Werten nicht genau genug. Scannen Sie das Blatt erneut, "
                "flach und gerade aufgelegt.",
                "Seine schwarzen und farbigen Zeilen sehen in Schwarzweiß gleich aus. Scannen Sie es in Graustufen "
                "oder Farbe."},
    .DecimalSeparator = ',',
    .UsageErrors = {"Geben Sie den zu lesenden Scan an: eine PNG-, JPEG-, TIFF- oder PNM-Datei oder - für die "
                    "Standardeingabe",
                    "nur ein Scan auf einmal",
                    "unbekannte Option {1}",
                    "{1} braucht einen Wert",
                    "{1} braucht einen Dateinamen",
                    "--annotate {1} ist der Scan selbst; nennen Sie eine andere Datei für das Bild"},
    .SeeHelp = "{1} (siehe marletcal-read --help)",
    .Help = R"(Aufruf: marletcal-read [--json] [--annotate AUS.png] DATEI

Liest einen Scan oder ein Foto eines gedruckten Justierungsmusters oder
Schwarz/Farbe-Ausrichtungsmusters oder einer der beiden Bestätigungen und
nennt den Wert, der die Zeilen ausrichtet: den einzugebenden Wert, die
Schätzung zwischen den Zeilen und die Güte der Anpassung; für eine Bestätigung
den verbleibenden Versatz. DATEI ist ein PNG-, JPEG-, TIFF- oder PNM-Bild, grau
oder farbig, mit 150 bis 1200 dpi; "-" liest die Standardeingabe, z. B.
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json              das Ergebnis als eine Zeile JSON, für Skripte
  --annotate AUS.png  schreibt auch das Blatt mit den gefundenen Zeilen, dem
                      Versatz jeder Zeile und dem einzugebenden Wert markiert
  --help, --version

Rückgabewert: 0 das Blatt wurde gelesen, 1 es konnte nicht gelesen werden
(der Grund wird genannt: kein Muster gefunden, zu wenige Zeilen, eine Zeile
abgeschnitten, eine zu schlechte Anpassung oder kein Bild), 2 Aufruf- oder
Systemfehler.
)",
    .Phrases = {"das Bild ist leer",
                "keine Zeilen mit Balken gefunden",
                "{1} Zeilen mit Balken gefunden, zu wenige für die Anpassung",
                "{1} der {2} Zeilen des Musters gefunden, daher sind ihre Werte nicht bekannt: Scannen Sie das "
                "ganze Muster",
                "{1} Zeilen gefunden, mehr als die {2} des Musters",
                "die Versätze der Zeilen folgen keiner Geraden",
                "die Versätze der Zeilen wachsen nicht um einen Schritt des Musters von Zeile zu Zeile",
                "die Versätze der Zeilen folgen ihren Werten nicht genau genug",
                "eine Zeile zwischen anderen wurde nicht gefunden: Scannen Sie das ganze Muster flach aufgelegt",
                "zu wenige Zeilen der Bestätigung ließen sich messen",
                "die Zeilen der Bestätigung stimmen in ihrem Versatz nicht überein",
                "eine Bestätigung in Schwarzweiß, deren Tinten sich nicht unterscheiden lassen",
                "kann keine temporäre Kopie anlegen: {1}",
                "kann keine temporäre Kopie schreiben: {1}",
                "kann {1} nicht öffnen: {2}",
                "kann {1} nicht lesen: {2}",
                "kann {1} nicht schreiben: {2}",
                "{1}: das {2}-Bild ist abgeschnitten oder beschädigt ({3})",
                "{1}: ein TIFF-Bild einer Art, die hier nicht gelesen wird ({2})",
                "{1}: ein Bild von {2} x {3} Pixeln ist größer als jedes gescannte Blatt",
                "{1}: nicht genug Speicher",
                "{1} ist leer",
                "{1} ist kein PNG-, JPEG-, TIFF- oder PNM-Bild",
                "nicht genug Speicher",
                "Standardeingabe",
                "die Datei endet zu früh",
                "ihr Kopf ist unvollständig",
                "ein Wert fehlt oder liegt über dem Höchstwert",
                "ein Pixel fehlt oder ist weder 0 noch 1",
                "ein Streifen von Zeilen fehlt",
                "kann das Ergebnis nicht auf die Standardausgabe schreiben",
                "jede Zeile der Bestätigung trägt Balken zweier Helligkeiten"},
};

// The option names and the exit statuses in Help are the program's own and stay the same in every
// language; only the placeholder for the output file is translated. The number of a hole says
// which value goes there, so {1} and {2} must keep their meaning from the English entry even where
// the sentence is built differently.
constexpr ReadingTexts Italian{
    .PatternNames = {"Pattern di taratura", "Pattern di allineamento Nero/Colore", "Conferma taratura",
                     "Conferma allineamento Nero/Colore"},
    .ValueToType = "{1}: digitare {2} (stima {3}, qualità {4}).",
    .ValueAtLimit = "{1}: il valore migliore si trova oltre le righe stampate. Digitare {2}, il valore estremo "
                    "più vicino, poi stampare di nuovo il pattern e rileggerlo.",
    .OffsetWithin = "{1}: resta uno scarto di {2} passi, meno di mezzo passo: il valore è giusto.",
    .OffsetBeyond = "{1}: resta uno scarto di {2} passi, mezzo passo o più: stampare di nuovo il pattern e "
                    "rileggerlo.",
    .Refused = "Il foglio non può essere letto: {1}",
    .Reasons = {"non vi è stato trovato alcun pattern.", "vi sono state trovate troppo poche righe.",
                "una riga è tagliata e le righe non possono essere collocate. Acquisire il pattern intero.",
                "gli scarti delle righe non seguono abbastanza i loro valori. Acquisire di nuovo il foglio, ben "
                "piatto e diritto.",
                "le sue righe nere e a colori si somigliano in bianco e nero. Acquisirlo in grigio o a colori."},
    .DecimalSeparator = ',',
    .UsageErrors = {"indicare la scansione da leggere: un file PNG, JPEG, TIFF o PNM, oppure - per lo standard input",
                    "una sola scansione alla volta",
                    "opzione sconosciuta {1}",
                    "{1} richiede un valore",
                    "{1} richiede un nome di file",
                    "--annotate {1} è la scansione stessa; indicare un altro file per l'immagine"},
    .SeeHelp = "{1} (vedere marletcal-read --help)",
    .Help = R"(Uso: marletcal-read [--json] [--annotate USCITA.png] FILE

Legge una scansione o una foto di un pattern di taratura o di allineamento
Nero/Colore stampato, o di una delle conferme, e indica il valore che allinea
le righe: il valore da digitare, la stima tra le righe e la qualità
dell'adattamento; per una conferma lo scarto che resta. FILE è un'immagine
PNG, JPEG, TIFF o PNM, in grigio o a colori, da 150 a 1200 dpi; "-" legge lo
standard input, ad esempio
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                la lettura come una riga di JSON, per gli script
  --annotate USCITA.png scrive anche il foglio con le righe trovate, lo
                        scarto di ogni riga e il valore da digitare segnati
  --help, --version

Stato di uscita: 0 il foglio è stato letto, 1 non è stato possibile (il
motivo viene indicato: nessun pattern trovato, troppo poche righe, una riga
tagliata, un adattamento troppo scarso per fidarsene, o non un'immagine),
2 errore d'uso o di sistema.
)",
    .Phrases = {"l'immagine è vuota",
                "nessuna riga di barre trovata",
                "{1} righe di barre trovate, troppo poche per l'adattamento",
                "{1} delle {2} righe del pattern trovate, quindi i loro valori non sono noti: acquisire il "
                "pattern intero",
                "{1} righe trovate, più delle {2} del pattern",
                "gli scarti delle righe non seguono alcuna retta",
                "gli scarti delle righe non crescono di un passo del pattern da una riga all'altra",
                "gli scarti delle righe non seguono abbastanza i loro valori",
                "una riga tra le altre non è stata trovata: acquisire il pattern intero, ben piatto",
                "troppo poche righe della conferma hanno potuto essere misurate",
                "le righe della conferma non concordano sul loro scarto",
                "una conferma in bianco e nero, i cui inchiostri non si distinguono",
                "impossibile creare una copia temporanea: {1}",
                "impossibile scrivere una copia temporanea: {1}",
                "impossibile aprire {1}: {2}",
                "impossibile leggere {1}: {2}",
                "impossibile scrivere {1}: {2}",
                "{1}: l'immagine {2} è troncata o danneggiata ({3})",
                "{1}: un'immagine TIFF di un tipo non letto qui ({2})",
                "{1}: un'immagine di {2} x {3} pixel è più grande di qualsiasi foglio acquisito",
                "{1}: memoria insufficiente",
                "{1} è vuoto",
                "{1} non è un'immagine PNG, JPEG, TIFF o PNM",
                "memoria insufficiente",
                "standard input",
                "il file finisce troppo presto",
                "la sua intestazione è incompleta",
                "un campione manca o supera il massimo",
                "un pixel manca o non è né 0 né 1",
                "manca una fascia di righe",
                "impossibile scrivere il risultato sullo standard output",
                "ogni riga della conferma porta barre di due intensità"},
};

// Help is a raw string: its line breaks and quotes are printed as they stand, and a closing
// parenthesis directly followed by a double quote would end it early. The comma in
// DecimalSeparator reaches only the numbers that DescribeReading formats; numbers already inside
// an English message are carried over as text.
constexpr ReadingTexts Spanish{
    .PatternNames = {"Patrón de Calibración", "Patrón de alineación BlancoNegro/Color", "Confirmación Calibración",
                     "Confirmación Alineación BlancoNegro/Color"},
    .ValueToType = "{1}: escriba {2} (estimación {3}, calidad {4}).",
    .ValueAtLimit = "{1}: el mejor valor está más allá de las filas impresas. Escriba {2}, el extremo más "
                    "cercano, y luego imprima de nuevo el patrón y vuelva a leerlo.",
    .OffsetWithin = "{1}: queda un desfase de {2} pasos, menos de medio paso: el valor es correcto.",
    .OffsetBeyond = "{1}: queda un desfase de {2} pasos, medio paso o más: imprima de nuevo el patrón y léalo.",
    .Refused = "No se puede leer la hoja: {1}",
    .Reasons = {"no se ha encontrado ningún patrón en ella.", "se han encontrado muy pocas filas en ella.",
                "una fila está cortada y no se pueden situar las filas. Escanee el patrón completo.",
                "los desfases de las filas no siguen sus valores con suficiente precisión. Escanee la hoja de "
                "nuevo, plana y recta.",
                "sus líneas negras y de color se parecen en blanco y negro. Escanéela en gris o en color."},
    .DecimalSeparator = ',',
    .UsageErrors = {"indique el escaneado que leer: un archivo PNG, JPEG, TIFF o PNM, o - para la entrada estándar",
                    "solo un escaneado cada vez",
                    "opción desconocida {1}",
                    "{1} necesita un valor",
                    "{1} necesita un nombre de archivo",
                    "--annotate {1} es el propio escaneado; indique otro archivo para la imagen"},
    .SeeHelp = "{1} (véase marletcal-read --help)",
    .Help = R"(Uso: marletcal-read [--json] [--annotate SALIDA.png] ARCHIVO

Lee un escaneado o una foto de un patrón de calibración o de alineación
BlancoNegro/Color impreso, o de una de las confirmaciones, y da el valor que
alinea las filas: el valor que escribir, la estimación entre las filas y la
calidad del ajuste; para una confirmación, el desfase que queda. ARCHIVO es
una imagen PNG, JPEG, TIFF o PNM, en gris o en color, de 150 a 1200 ppp; "-"
lee la entrada estándar, por ejemplo
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                 la lectura en una línea de JSON, para scripts
  --annotate SALIDA.png  escribe también la hoja con las filas encontradas,
                         el desfase de cada fila y el valor que escribir
                         marcados
  --help, --version

Estado de salida: 0 la hoja se ha leído, 1 no se ha podido leer (se indica el
motivo: ningún patrón encontrado, muy pocas filas, una fila cortada, un ajuste
demasiado pobre para fiarse, o no es una imagen), 2 error de uso o del
sistema.
)",
    .Phrases = {"la imagen está vacía",
                "no se han encontrado filas de barras",
                "{1} filas de barras encontradas, muy pocas para ajustar",
                "{1} de las {2} filas del patrón encontradas, así que sus valores no se conocen: escanee el "
                "patrón completo",
                "{1} filas encontradas, más que las {2} del patrón",
                "los desfases de las filas no siguen ninguna recta",
                "los desfases de las filas no crecen un paso del patrón de una fila a otra",
                "los desfases de las filas no siguen sus valores con suficiente precisión",
                "no se ha encontrado una fila entre otras: escanee el patrón completo, plano",
                "se han podido medir muy pocas líneas de la confirmación",
                "las líneas de la confirmación no coinciden en su desfase",
                "una confirmación en blanco y negro, cuyas tintas no se distinguen",
                "no se puede hacer una copia temporal: {1}",
                "no se puede escribir una copia temporal: {1}",
                "no se puede abrir {1}: {2}",
                "no se puede leer {1}: {2}",
                "no se puede escribir {1}: {2}",
                "{1}: la imagen {2} está cortada o dañada ({3})",
                "{1}: una imagen TIFF de un tipo que no se lee aquí ({2})",
                "{1}: una imagen de {2} x {3} píxeles es mayor que cualquier hoja escaneada",
                "{1}: memoria insuficiente",
                "{1} está vacío",
                "{1} no es una imagen PNG, JPEG, TIFF o PNM",
                "memoria insuficiente",
                "entrada estándar",
                "el archivo termina antes de tiempo",
                "su cabecera está incompleta",
                "falta una muestra o supera el máximo",
                "falta un píxel o no es 0 ni 1",
                "falta una franja de filas",
                "no se puede escribir el resultado en la salida estándar",
                "cada línea de la confirmación lleva barras de dos intensidades"},
};

// Puts the values into the holes {1} to {9} of a template, the first value into {1}. With "{1}:
// type {2}" and the values "A" and "7" the result is "A: type 7". A hole may appear twice or out
// of order, and a value without a hole is simply not used. Inserted text is not scanned again, so
// a file name that contains "{1}" comes through unchanged, which DescribeUsageError relies on when
// it fills one template with the result of another.
std::string Filled(std::string_view text, std::initializer_list<std::string> values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The length is tested before the two characters after the brace are read, so a brace near the
    // end of the text is plain text. A hole whose number exceeds the count of values also stays as
    // written: "{3}" with two values is printed as "{3}".
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
      out += values.begin()[text[i + 1] - '1'];
      // With the loop's own step this passes the three characters of the hole.
      i += 2;
    } else {
      // Copying byte by byte does not harm accented letters: in UTF-8 no byte of a longer
      // character equals a brace.
      out += text[i];
    }
  }
  return out;
}

// The parts of `text` that `phrase` fills in, if `text` is that phrase:
// its literal pieces in order, each {n} taking what lies between them.
std::optional<std::vector<std::string>> FilledParts(std::string_view phrase, std::string_view text) {
  // Parts are collected in the order of the holes, without a look at their digits. The English
  // phrases must therefore number their holes 1, 2, 3 from left to right, because Translated takes
  // the first part for {1}.
  std::vector<std::string> parts;
  // How much of the text has been matched. It never passes the text's end, so the substr calls
  // below cannot throw. With "cannot open {1}: {2}" and "cannot open scan.png: No such file" it
  // goes to 12 after the opening words, to 20 after the name, to 22 after the colon and space, and
  // to 34 at the end.
  std::size_t at = 0;
  std::size_t i = 0;
  while (i < phrase.size()) {
    const bool hole = phrase[i] == '{' && i + 2 < phrase.size() && phrase[i + 2] == '}';
    if (!hole) {
      // The search starts one past i, so a brace that opens no hole is taken into the literal
      // piece and the loop still moves forward.
      const std::size_t next = phrase.find('{', i + 1);
      const std::string_view literal = phrase.substr(i, next == std::string_view::npos ? next : next - i);
      // If less text is left than the piece is long, substr returns the shorter rest and the
      // comparison fails, so a text that breaks off early is no match.
      if (text.substr(at, literal.size()) != literal) return std::nullopt;
      at += literal.size();
      i += literal.size();
      continue;
    }
    i += 3;
    // What the hole takes ends where the next literal piece begins; the
    // last piece ends the text.
    const std::size_t next = phrase.find('{', i);
    // This piece is only looked at to find the hole's end; the next round of the loop matches it
    // and moves past it. It is empty when the hole closes the phrase, and the hole then takes the
    // rest of the text. Two holes side by side would also give an empty piece, and the first would
    // take everything, so phrases need some text between their holes.
    const std::string_view literal = phrase.substr(i, next == std::string_view::npos ? next : next - i);
    std::size_t end = text.size();
    if (!literal.empty()) {
      // A piece in the middle is looked for from the left, so its hole takes as little as
      // possible. The last piece is tied to the end of the text instead: with "{1} is empty" and
      // the text "x is empty is empty" the part is "x is empty", where a search from the left
      // would stop at "x" and then fail on the leftover text.
      end = next == std::string_view::npos ? (text.size() >= literal.size() && text.ends_with(literal)
                                                  ? text.size() - literal.size()
                                                  : std::string_view::npos)
                                           : text.find(literal, at);
      // The last piece can overlap text already matched. In "a: an image of 5 x pixels is larger
      // than any scanned sheet" the piece " x " is matched up to 19, while the closing piece
      // begins with the space at 18. Without this test end - at would wrap round to a huge length
      // and the part would swallow the closing words.
      if (end == std::string_view::npos || end < at) return std::nullopt;
    }
    parts.emplace_back(text.substr(at, end - at));
    at = end;
  }
  // Text left over means the message only begins like the phrase: "out of memory" does not match a
  // longer message that starts with those words.
  if (at != text.size()) return std::nullopt;
  return parts;
}

// Finds the English phrase a message was made from and says it again in the language of `texts`.
// For French, "scan.png: the PNG image is cut off or corrupt (the file ends early)" splits into
// "scan.png", "PNG" and "the file ends early". The first two match no phrase and stay, the third
// is a phrase itself, and the result is "scan.png : l'image PNG est tronquée ou corrompue (le
// fichier se termine trop tôt)". With the English table the message comes back as it was.
std::string Translated(std::string_view message, const ReadingTexts& texts, int depth) {
  // The first match wins, so the order of the phrases matters. "cannot write a temporary copy:
  // {1}" has to stand before "cannot write {1}: {2}", which would match the same message and take
  // "a temporary copy" for a file name. Likewise "cannot read x: out of memory" must meet "cannot
  // read {1}: {2}" before "{1}: out of memory", which would take "cannot read x" as its name.
  for (std::size_t p = 0; p < PhraseCount; ++p) {
    auto parts = FilledParts(English.Phrases[p], message);
    if (!parts) continue;
    // A filled-in part may be a phrase of its own: the decoder's reason
    // inside its failure, standard input as a file's name.
    if (depth < 2) {
      // The message is handled at depth 0, its parts at 1 and their parts at 2, where the nesting
      // stops. Parts that match no phrase, such as numbers and most file names, come back
      // unchanged.
      for (std::string& part : *parts) part = Translated(part, texts, depth + 1);
    }
    std::string out;
    // The same index as in the English table, which holds only as long as the tables list their
    // phrases in the same order.
    const std::string_view phrase = texts.Phrases[p];
    for (std::size_t i = 0; i < phrase.size(); ++i) {
      // The count of parts stands for "no hole here", as no valid index reaches it. A digit beyond
      // the parts also fails the test below and is copied as text. The number in the translated
      // phrase picks the part, so a language may place its holes in another order than English.
      // Filled cannot do this work, since it takes a list whose length is fixed where the call is
      // written.
      const std::size_t n = i + 2 < phrase.size() && phrase[i] == '{' && phrase[i + 2] == '}'
                                ? static_cast<std::size_t>(phrase[i + 1] - '1')
                                : parts->size();
      if (n < parts->size()) {
        out += (*parts)[n];
        i += 2;
      } else {
        out += phrase[i];
      }
    }
    return out;
  }
  // No phrase fits: the system's own error texts, for instance, are passed on as they came. This
  // is also where a message ends up when its wording and its English phrase have drifted apart.
  return std::string(message);
}

}  // namespace

// The names are compared exactly, capital included, so "french" or an unknown language gives the
// English texts and never an error. The tables last as long as the program, so the reference can
// be kept.
const ReadingTexts& ReadingTextsIn(std::string_view language) {
  if (language == "French") return French;
  if (language == "German") return German;
  if (language == "Italian") return Italian;
  if (language == "Spanish") return Spanish;
  return English;
}

// Chooses one of four templates by what the reading holds, testing the residual first, then the
// limit. The position of each value in the braces is the number of its hole, so a change here has
// to be made in the templates of all languages too.
std::string DescribeReading(const SheetReading& reading, const ReadingTexts& texts) {
  const std::string pattern(texts.PatternNames[static_cast<std::size_t>(reading.Pattern)]);
  const char separator = texts.DecimalSeparator;
  // A residual marks a confirmation, which has no value to type; what counts there is whether the
  // remaining offset is under half a step. This test comes first so that such a reading never gets
  // a sentence telling the user what to type.
  if (reading.Residual) {
    const std::string offset = DecimalText(*reading.Residual, 2, separator);
    return Filled(WithinHalfStep(reading) ? texts.OffsetWithin : texts.OffsetBeyond, {pattern, offset});
  }
  // Value is optional, and dereferencing it when empty would be undefined, so a question mark
  // takes its place in the sentence.
  const std::string value = reading.Value ? std::to_string(*reading.Value) : std::string("?");
  // At the limit the estimate and the quality are left out, and the user is sent to the nearest
  // end for another print. For the first pattern and the value 7 the English text begins
  // "Calibration Pattern: the best value lies beyond the printed rows. Type 7, the nearest end".
  if (reading.AtLimit) return Filled(texts.ValueAtLimit, {pattern, value});
  return Filled(texts.ValueToType, {pattern, value, DecimalText(reading.Estimate.value_or(0), 1, separator),
                                    DecimalText(reading.Quality, 2, separator)});
}

// Joins the reason, worded for the user, with the finer detail in parentheses. The reason is
// looked up by its number in the chosen table, while the detail arrives as an English sentence and
// has to go through InLanguage. ReadSheet refuses an empty image with NoPattern and "the image is
// empty", which in English gives "The sheet cannot be read: no pattern was found on it. (the image
// is empty)".
std::string DescribeRefusal(const SheetRefusal& refusal, const ReadingTexts& texts) {
  std::string text = Filled(texts.Refused, {std::string(texts.Reasons[static_cast<std::size_t>(refusal.Reason)])});
  // Without this test a refusal that carries no detail would end in a pair of empty parentheses.
  if (!refusal.Detail.empty()) text += " (" + InLanguage(refusal.Detail, texts) + ")";
  return text;
}

// Fills two templates, one inside the other: the subject goes into the sentence for the problem,
// and that sentence into the one that points to the help. An unknown option "--foo" becomes
// "unknown option --foo" and then "unknown option --foo (see marletcal-read --help)". For a
// missing scan the sentence has no hole, so the subject is ignored.
std::string DescribeUsageError(const UsageError& error, const ReadingTexts& texts) {
  return Filled(texts.SeeHelp,
                {Filled(texts.UsageErrors[static_cast<std::size_t>(error.Problem)], {error.Subject})});
}

// Starts at depth 0, which leaves room for two levels of phrases inside the message. The message
// must be the English one: text already translated would as a rule match no phrase and come back
// as it is.
std::string InLanguage(std::string_view message, const ReadingTexts& texts) { return Translated(message, texts, 0); }

}  // namespace marletcal
