/*
 * Holds the Spanish wording of the program's messages in one stateless switch from Message to
 * string literal. Text in messages.cpp calls it when the language is Spanish, and Filled then puts
 * the values into the placeholders, which leave here untouched. The numbers in braces are
 * therefore a contract with the callers: a sentence may use them in another order, but not
 * renumber them. The returned views point at literals, so they stay valid for the whole run and
 * nobody has to free them.
 */
#include "catalogue/messages/language_tables.h"

namespace marletcal {

// Every message has its Spanish text: a message without one stops every build,
// warnings as errors or not.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
std::string_view SpanishText(Message message) {
  switch (message) {
    // The printer's causes and their hints.
    case Message::MissingWords: return "no existe";
    // COLA has no braces, so Filled leaves it for the user to replace. PRINTER_DEVICE=cups: is
    // typed exactly as shown and must not be translated.
    case Message::MissingHint: return "si CUPS gestiona esta impresora, compile con PRINTER_DEVICE=cups:COLA";
    case Message::NoReaderWords: return "nadie la lee";
    case Message::NoReaderHint: return "inicie antes el programa que la lee";
    case Message::PermissionDeniedWords: return "acceso denegado";
    case Message::PermissionDeniedHint:
      // A session gets its groups at login, so joining lp changes nothing until the user logs in
      // again; the hint needs both steps.
      return "añádase al grupo lp y vuelva a iniciar sesión, o compile con PRINTER_DEVICE=cups:COLA";
    case Message::BusyWords: return "ocupado";
    case Message::BusyHint:
      return "otro programa, a menudo CUPS, ocupa la impresora; compile con PRINTER_DEVICE=cups:COLA";
    case Message::OutOfPaperWords: return "sin papel";
    case Message::OutOfPaperHint: return "";
    case Message::OffLineWords: return "fuera de línea";
    case Message::OffLineHint: return "ponga la impresora en línea";
    case Message::PrinterErrorWords: return "error de impresora";
    case Message::PrinterErrorHint: return "revise los indicadores y el cable de la impresora";
    // The causes in this table have at most 24 characters before filling, as "la cola rechaza
    // trabajos" has. Filled with "30", this one becomes "sin avance en 30 s", 18 characters. Count
    // characters, not bytes, when rewording: an accented letter takes two bytes in UTF-8.
    case Message::NoProgressWords: return "sin avance en {1} s";
    case Message::NoProgressHint: return "la impresora no aceptó nada: ¿papel, cable, corriente?";
    case Message::WriteErrorWords: return "error de escritura";
    case Message::WriteErrorHint: return "";
    case Message::HostNotFoundWords: return "host no encontrado";
    case Message::HostNotFoundHint: return "revise el nombre, o use su dirección IP";
    case Message::ConnectionRefusedWords: return "conexión rechazada";
    case Message::ConnectionRefusedHint:
      // The compiler joins adjacent literals with nothing between them, so the space that ends the
      // first piece is part of the message. Without it the text would read "puerto(normalmente
      // 9100)". The other texts split over two lines rely on the same trailing space.
      return "el servidor de impresión está encendido, pero nada acepta trabajos en bruto en ese puerto "
             "(normalmente 9100)";
    case Message::NoConnectionWords: return "sin conexión en {1} s";
    case Message::NoConnectionHint: return "¿está el servidor de impresión encendido y en esta red?";
    case Message::ConnectionResetWords: return "conexión interrumpida";
    case Message::ConnectionResetHint: return "el servidor de impresión abandonó el trabajo; ¿se apagó?";
    case Message::ConnectionClosedWords: return "cerrada antes del final";
    case Message::ConnectionClosedHint:
      return "el servidor de impresión terminó el trabajo antes de tiempo; ¿estaba apagado u ocupado?";
    case Message::SchedulerNotRunningWords: return "CUPS no está en marcha";
    case Message::SchedulerNotRunningHint: return "inicie CUPS, p. ej. sudo systemctl start cups";
    case Message::NoDefaultQueueWords: return "sin cola predeterminada";
    case Message::NoDefaultQueueHint:
      return "defina una con lpoptions -d COLA, o compile con PRINTER_DEVICE=cups:COLA";
    case Message::QueueMissingWords: return "la cola no existe";
    case Message::QueueMissingHint: return "lpstat -v lista las colas";
    case Message::QueueStoppedWords: return "cola detenida";
    // CUPS keeps two separate states for a queue: cupsenable lets it print, while cupsaccept, in
    // the hint for a queue that rejects jobs, lets it take new ones. Swapping the commands would
    // leave the queue's trouble as it was.
    case Message::QueueStoppedHint: return "actívela con cupsenable COLA";
    case Message::QueueNotAcceptingWords: return "la cola rechaza trabajos";
    case Message::QueueNotAcceptingHint: return "haga que acepte trabajos con cupsaccept COLA";
    case Message::JobStoppedWords: return "trabajo detenido";
    case Message::JobStoppedHint: return "lpstat -l -p COLA indica el motivo";
    case Message::JobAbortedWords: return "trabajo interrumpido";
    case Message::JobAbortedHint:
      // "OK envía de nuevo" means the whole job is sent again, so the warning about parts printed
      // twice goes with it, here and in the hints for a cancelled and a lost job. Other hints say
      // "OK vuelve a preguntar", which only asks again and needs no such warning.
      return "lpstat -l -p COLA indica el motivo; OK envía de nuevo todo el trabajo: la impresora puede imprimir "
             "parte dos veces";
    case Message::JobCancelledWords: return "trabajo cancelado";
    case Message::JobCancelledHint:
      return "OK envía de nuevo todo el trabajo: la impresora puede imprimir parte dos veces";
    case Message::JobNotCompletedWords: return "no impreso tras {1} s";
    case Message::JobNotCompletedHint: return "¿está encendida la impresora? lpstat -l -p COLA";
    case Message::SchedulerErrorWords: return "error de CUPS";
    case Message::SchedulerErrorHint: return "";
    case Message::JobHeldWords: return "trabajo retenido";
    // TRABAJO stands for the job's id, which lpstat -o shows. The word resume is an argument of lp
    // and stays in English.
    case Message::JobHeldHint: return "libérelo con lp -i TRABAJO -H resume (lpstat -o lista los trabajos)";
    case Message::PrinterReportsProblemWords: return "problema de impresora";
    case Message::PrinterReportsProblemHint: return "lpstat -l -p COLA da más detalles";
    case Message::SchedulerNotAnsweringWords: return "CUPS no responde";
    case Message::SchedulerNotAnsweringHint:
      // Here {1} is in the hint and the cause has none, the reverse of NoProgressWords and its
      // hint. The seconds must therefore be filled into the hint as well, or the user sees a bare
      // {1}; PrinterNotAnsweringHint is built the same way.
      return "sin respuesta en {1} s; ¿está CUPS detenido o sobrecargado? sudo systemctl restart cups";
    case Message::SchedulerConnectionLostWords: return "sin contacto con CUPS";
    case Message::SchedulerConnectionLostHint: return "¿se reinició CUPS? OK vuelve a preguntar";
    case Message::NoRawJobsWords: return "no admite datos en bruto";
    case Message::NoRawJobsHint:
      // The two MIME types are the names a printer uses in IPP to list the formats it takes, so
      // they stay letter for letter. HOST is for the user to replace.
      return "no admite ni application/vnd.cups-raw ni application/octet-stream; imprima mediante una cola CUPS o "
             "socket://HOST";
    case Message::DefaultQueueUnknownWords: return "cola por defecto ausente";
    // Three causes share the same words and differ only in the hint, by where the default queue's
    // name came from. This one is for a default that lpoptions can change.
    case Message::DefaultQueueUnknownHint: return "lpstat -v lista las colas; lpoptions -d COLA fija otra";
    case Message::DefaultQueueUnknownFromPrinterWords: return "cola por defecto ausente";
    // The PRINTER and LPDEST variables take precedence over the default set with lpoptions, so
    // advising lpoptions -d here would not help: the variable itself has to be removed or changed.
    case Message::DefaultQueueUnknownFromPrinterHint: return "quite PRINTER o asígnele una cola que liste lpstat -v";
    case Message::DefaultQueueUnknownFromLpdestWords: return "cola por defecto ausente";
    case Message::DefaultQueueUnknownFromLpdestHint: return "quite LPDEST o asígnele una cola que liste lpstat -v";
    case Message::JobGoneWords: return "trabajo perdido en CUPS";
    case Message::JobGoneHint:
      return "OK envía de nuevo todo el trabajo: la impresora puede imprimir parte dos veces";
    case Message::NothingAtResourceWords: return "nada en esa dirección";
    case Message::NothingAtResourceHint:
      // The path depends on what answers at the address: a printer itself commonly uses
      // /ipp/print, while a CUPS server has one path for each queue under /printers/.
      return "las impresoras reciben en ipp://HOST/ipp/print, los servidores en ipp://HOST/printers/COLA";
    case Message::PrinterConnectionLostWords: return "impresora desconectada";
    case Message::PrinterConnectionLostHint:
      return "¿se apagó o reinició la impresora, o no es IPP? OK vuelve a preguntar";
    case Message::PrinterNotAnsweringWords: return "la impresora no responde";
    case Message::PrinterNotAnsweringHint:
      return "sin respuesta en {1} s; ¿está encendida y activa? OK vuelve a preguntar";
    case Message::PrinterUnreachableWords: return "impresora inalcanzable";
    case Message::PrinterUnreachableHint:
      // 631 is the registered port of IPP. It is not the 9100 of ConnectionRefusedHint, which is
      // for raw jobs, so the two numbers must not be made alike.
      return "¿está encendida y en esta red, y es correcto el puerto? Las impresoras reciben IPP en el puerto 631";
    case Message::TlsFailedWords: return "fallo de TLS";
    case Message::TlsFailedHint:
      // CUPS keeps the certificates it has met in ~/.cups/ssl and compares later ones with them. A
      // printer with a new certificate can thus be refused until the old file is removed.
      return "no es una impresora ipps, o su certificado fue rechazado: pruebe ipp://, o si su certificado cambió, "
             "quite el antiguo de ~/.cups/ssl";
    case Message::PrinterStoppedWords: return "impresora detenida";
    // This hint and the next two send the user to the device's own panel or web page, where the
    // similar queue causes above name CUPS commands. "rechaza trabajos" and "la cola rechaza
    // trabajos" are therefore separate messages with separate remedies.
    case Message::PrinterStoppedHint: return "su panel o su página web indica el motivo";
    case Message::PrinterNotAcceptingWords: return "rechaza trabajos";
    case Message::PrinterNotAcceptingHint: return "su panel o su página web indica el motivo";
    case Message::PrinterRefusedJobWords: return "trabajo rechazado";
    case Message::PrinterRefusedJobHint: return "su panel o su página web indica el motivo";
    case Message::PrinterBusyWords: return "impresora ocupada";
    case Message::PrinterBusyHint: return "está imprimiendo otro trabajo; OK vuelve a preguntar";
    case Message::JobNotPrintedWords: return "trabajo no impreso";
    case Message::JobNotPrintedHint:
      return "la impresora lo tomó y lo terminó sin imprimirlo; su panel, o lpstat -l -p COLA para una cola CUPS, "
             "indica el motivo";
    // The hints of a packaged program.
    case Message::MissingPackageHint:
      // The opening clause is the same as in MissingHint and only the remedy changes, from
      // compiling to installing. The three package hints below repeat their source-build hints in
      // the same way, so a change to a shared clause belongs in both.
      return "si CUPS gestiona esta impresora, instale el paquete marletcal estándar, que imprime mediante CUPS";
    case Message::PermissionDeniedPackageHint:
      return "añádase al grupo lp y vuelva a iniciar sesión, o instale el paquete marletcal estándar (CUPS)";
    case Message::BusyPackageHint:
      return "otro programa, a menudo CUPS, ocupa la impresora; instale el paquete marletcal estándar (CUPS)";
    case Message::NoDefaultQueuePackageHint:
      return "defina una con lpoptions -d COLA, o instale un paquete marletcal hecho para cups:COLA";
    // The reader's lines.
    case Message::CalibrationPatternName: return "Patrón de Calibración";
    // Capitals differ between these names ("alineación" here, "Alineación" in the confirmation).
    // Keep them as they are, since the user compares the name with the title on the sheet.
    case Message::AlignmentPatternName: return "Patrón de alineación BlancoNegro/Color";
    case Message::CalibrationConfirmationName: return "Confirmación Calibración";
    case Message::AlignmentConfirmationName: return "Confirmación Alineación BlancoNegro/Color";
    // The values arrive as finished strings, so a fraction must already have the Spanish comma
    // from DecimalSeparator. With "4" and "3,8" as second and third values the line says "escriba
    // 4 (estimación 3,8, ...".
    case Message::ValueToType: return "{1}: escriba {2} (estimación {3}, calidad {4}).";
    case Message::ValueAtLimit:
      // When the best value lies outside the printed rows, the sheet can only show in which
      // direction it is. The end value is a starting point for another print, not the answer, so
      // the text must keep asking for a second reading.
      return "{1}: el mejor valor está más allá de las filas impresas. Escriba {2}, el extremo más cercano, y "
             "luego imprima de nuevo el patrón y vuelva a leerlo.";
    case Message::OffsetWithin:
      // This text and the next state the limit between them: a remaining offset of 0,4 steps
      // belongs here, while 0,5 already belongs to OffsetBeyond. The choice is the caller's, so a
      // change of limit there needs new words in both.
      return "{1}: queda un desfase de {2} pasos, menos de medio paso: el valor es correcto.";
    case Message::OffsetBeyond:
      return "{1}: queda un desfase de {2} pasos, medio paso o más: imprima de nuevo el patrón y léalo.";
    // {1} is itself one of the reasons below. They start in lower case and bring their own full
    // stop, which is why this text has none: "No se puede leer la hoja: no se ha encontrado ningún
    // patrón en ella."
    case Message::Refused: return "No se puede leer la hoja: {1}";
    case Message::NoPatternReason: return "no se ha encontrado ningún patrón en ella.";
    case Message::TooFewRowsReason: return "se han encontrado muy pocas filas en ella.";
    case Message::RowsNotPlacedReason:
      return "una fila está cortada y no se pueden situar las filas. Escanee el patrón completo.";
    case Message::PoorFitReason:
      return "los desfases de las filas no siguen sus valores con suficiente precisión. Escanee la hoja de nuevo, "
             "plana y recta.";
    case Message::InksNotToldReason:
      // Black and coloured lines are told apart by shade or colour, which a scan in pure black and
      // white drops; hence the advice to scan in grey or colour.
      return "sus líneas negras y de color se parecen en blanco y negro. Escanéela en gris o en color.";
    // The virtual printer's system errors.
    case Message::CannotRead: return "no se puede leer {1}: {2}";
    case Message::CannotLookAt: return "no se puede examinar {1}: {2}";
    case Message::CannotMakeFifo: return "no se puede crear la FIFO {1}: {2}";
    // The text promises that the file was left alone, so it fits only where nothing has been
    // changed yet. FolderHoldsSheet and PictureAlreadyThere make the same promise.
    case Message::NotAFifo: return "{1} existe y no es una FIFO; se deja como está";
    case Message::CannotOpenForReading: return "no se puede abrir {1} para leer: {2}";
    case Message::FifoBecameLink:
      return "{1} ya no es la FIFO servida: en su lugar hay un enlace simbólico, y no se sigue";
    case Message::FifoReplaced: return "{1} ya no es la FIFO servida: en su lugar hay otro fichero, y no se lee";
    case Message::CannotWaitOn: return "no se puede esperar en {1}: {2}";
    // Only {2} is used, so the caller must still pass a first value. Given the reason alone,
    // Filled finds one value, index 1 fails its size test and the user sees "{2}".
    case Message::CannotWatchSignals: return "no se pueden vigilar las señales: {2}";
    case Message::CannotListen: return "no se puede escuchar en {1}: {2}";
    case Message::NoListenAddress: return "no se puede escuchar en {1}: ninguna dirección";
    case Message::CannotTakeConnection: return "no se puede aceptar una conexión en {1}: {2}";
    case Message::CannotWaitOnConnection: return "no se puede esperar en una conexión a {1}: {2}";
    case Message::CannotMakeFolder: return "no se puede crear la carpeta {1}: {2}";
    case Message::CannotOpenFolder: return "no se puede abrir la carpeta {1}: {2}";
    case Message::CannotReadFolder: return "no se puede leer la carpeta {1}: {2}";
    case Message::FolderHoldsSheet: return "{1} ya tiene {2} y se deja como está: dé a --out una carpeta vacía o nueva";
    case Message::PictureAlreadyThere: return "{1} ya existe y se deja como está (use una carpeta vacía)";
    case Message::CannotCreate: return "no se puede crear {1}: {2}";
    case Message::CannotWrite: return "no se puede escribir {1}: {2}";
    case Message::NoMemoryForPicture: return "memoria agotada al dibujar {1}";
    case Message::FontLibraryFailed: return "no se pudo iniciar FreeType";
    case Message::CannotLoadFont: return "no se puede cargar la fuente {1}";
    case Message::FontHasNoSize: return "la fuente {1} no tiene el tamaño {2}";
    // The terminal's start-up errors and notice.
    case Message::NotATerminal:
      return "la entrada y la salida estándar deben ser un terminal (este programa ocupa toda la pantalla)";
    case Message::SettingsUnreadable: return "no se pueden leer los ajustes del terminal";
    case Message::TypeNotSet: return "el tipo de terminal no está definido (TERM está vacío)";
    // The quotes around {1} show where the terminal type begins and ends within the sentence.
    case Message::TypeUnknown: return "el tipo de terminal \"{1}\" (TERM) es desconocido o no se puede usar";
    case Message::TypeCannotPlaceCursor:
      return "el tipo de terminal \"{1}\" (TERM) no puede situar el cursor, que un programa de pantalla completa "
             "necesita";
    case Message::NotADestination: return "no es un destino de impresora: {1}";
    case Message::CatalogueUnreadable: return "error interno en el catálogo de textos: {1}";
    case Message::TooSmall:
      // The minimum of 80 x 25 is written into the text and only the present size is filled in, as
      // in "(ahora 60 x 20)". A new minimum has to be changed here too.
      return "Este programa necesita un terminal de al menos 80 x 25 caracteres. Por favor, amplíelo (ahora {1} x "
             "{2}).";
    // The virtual printer's words on its command line.
    case Message::VprinterHelp:
      // The raw string is printed as laid out, so its lines start at the left margin in the source
      // and it ends with a newline. Only the default paper is filled in; the other defaults are
      // fixed text and must follow the program's. The offset formulas work like this: with an E of
      // 6 and a received offset of 4, right-to-left lines fall 2 steps further on, and with an
      // offset of 6 they fall in place. Option names stay in English, while the words for their
      // values are translated.
      return R"(Uso: marletcal-vprinter [OPCIONES] FICHERO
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
  --paper PAPEL       a4 o letter: el largo de una hoja (por defecto: {1})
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
)";
    case Message::VprinterTryHelp: return "Pruebe 'marletcal-vprinter --help'.";
    // The scan reader uses this message, OptionNeedsValue and OutOfMemory as well, so none of them
    // may name the virtual printer.
    case Message::UnknownOption: return "opción desconocida {1}";
    case Message::VprinterTakesNoValue: return "{1} no lleva valor";
    case Message::OptionNeedsValue: return "{1} necesita un valor";
    case Message::VprinterBadMode: return "--mode quiere permisos en octal como 0660, no '{1}'";
    case Message::VprinterBadColumns: return "--columns es 80 o 136, no '{1}'";
    case Message::VprinterBadListen: return "--listen quiere [HOST:]PUERTO como 127.0.0.1:9100, no '{1}'";
    // Placeholders go by number, not position: {1} is the refused value although {2} comes first.
    // Values "0" and "900" give "de 1 a 900, no '0'".
    case Message::VprinterBadIdleTimeout: return "--idle-timeout quiere segundos enteros de 1 a {2}, no '{1}'";
    case Message::VprinterBadPaper: return "--paper es a4 o letter, no '{1}'";
    // Unlike in the messages above, {1} is the option and {2} the refused value, because both
    // --bidi-error and --colour-error need this sentence.
    case Message::VprinterBadSteps: return "{1} quiere un número entero de pasos, no '{2}'";
    case Message::VprinterOneInputFile: return "un solo fichero de entrada";
    case Message::VprinterOneSource: return "indique un FICHERO que leer, --serve FIFO o --listen [HOST:]PUERTO";
    case Message::VprinterModeWithoutServe: return "--mode va con --serve";
    case Message::VprinterIdleTimeoutWithoutListen: return "--idle-timeout va con --listen";
    // A literal without placeholders can be shown as it is. Running it through Filled would build
    // a string, which may need the very memory that has run out.
    case Message::OutOfMemory: return "memoria agotada";
    // The reader's help and usage errors.
    case Message::ReadHelp:
      // There is nothing in braces here, so the text needs no values. As in the other help, line
      // breaks and column alignment are part of the output, and the exit codes 0, 1 and 2 are what
      // scripts go by.
      return R"(Uso: marletcal-read [--json] [--annotate SALIDA.png] FICHERO

Lee un escaneo o una foto de un patrón de calibración o de alineación
negro/color impreso, o de una de sus confirmaciones, y nombra el valor que
alinea las filas: el valor que escribir, la estimación entre las filas y la
calidad del ajuste; para una confirmación, el desfase que queda. FICHERO es
una imagen PNG, JPEG, TIFF o PNM, en gris o en color, de 150 a 1200 ppp;
"-" lee la entrada estándar, por ejemplo
  scanimage --resolution 600 --mode Gray --format=png | marletcal-read -

  --json                la lectura en una línea de JSON, para scripts
  --annotate SALIDA.png escribe también la hoja con las filas encontradas, el
                        desfase de cada fila y el valor que escribir marcados
  --help, --version

Estado de salida: 0 la hoja se ha leído, 1 no se ha podido (se da el motivo:
ningún patrón encontrado, muy pocas filas, una fila cortada, un ajuste poco
fiable, o no es una imagen), 2 error de uso o del sistema.
)";
    // {1} is a whole usage error, such as the ones below, giving "un solo escaneo cada vez (véase
    // marletcal-read --help)". Those errors have no full stop, which would otherwise land before
    // the parenthesis.
    case Message::ReadSeeHelp: return "{1} (véase marletcal-read --help)";
    case Message::ReadNoScan:
      return "indique el escaneo que leer: un fichero PNG, JPEG, TIFF o PNM, o - para la entrada estándar";
    case Message::ReadOneScan: return "un solo escaneo cada vez";
    case Message::ReadAnnotateNeedsName: return "--annotate necesita un nombre de fichero";
    case Message::ReadAnnotateIsScan: return "--annotate {1} es el propio escaneo; indique otro fichero para la imagen";
    // The analysis's and the decoders' words.
    case Message::ReadImageEmpty: return "la imagen está vacía";
    // The reader recognises these messages by their English text, so the Spanish can be reworded
    // freely as long as the placeholder numbers stay.
    case Message::ReadNoRowsOfBars: return "no se han encontrado filas de barras";
    case Message::ReadTooFewRowsToFit: return "{1} filas de barras encontradas, muy pocas para ajustar";
    case Message::ReadPatternRowsMissing:
      // With "9" and "11" this reads "9 de las 11 filas". A row's value follows from its place in
      // the pattern, so with rows missing the places of the others are uncertain too.
      return "{1} de las {2} filas del patrón encontradas, así que sus valores no se conocen: escanee el patrón "
             "completo";
    case Message::ReadMoreRowsThanPattern: return "{1} filas encontradas, más que las {2} del patrón";
    case Message::ReadOffsetsFollowNoLine: return "los desfases de las filas no siguen ninguna recta";
    case Message::ReadOffsetsNotByStep:
      return "los desfases de las filas no crecen un paso del patrón de una fila a otra";
    case Message::ReadOffsetsNotCloseEnough:
      // Nearly the same words as PoorFitReason, but a bare clause without full stop or advice. The
      // two are separate messages, so rewording one does not change the other.
      return "los desfases de las filas no siguen sus valores con suficiente precisión";
    case Message::ReadRowBetweenMissing:
      return "no se ha encontrado una fila entre otras: escanee el patrón completo, plano";
    case Message::ReadTooFewConfirmationLines: return "se han podido medir muy pocas líneas de la confirmación";
    case Message::ReadConfirmationLinesDisagree: return "las líneas de la confirmación no coinciden en su desfase";
    case Message::ReadConfirmationInBlackAndWhite:
      return "una confirmación en blanco y negro, cuyas tintas no se distinguen";
    case Message::ReadCannotMakeTemporaryCopy: return "no se puede hacer una copia temporal: {1}";
    case Message::ReadCannotWriteTemporaryCopy: return "no se puede escribir una copia temporal: {1}";
    case Message::ReadCannotOpen: return "no se puede abrir {1}: {2}";
    // {2} is the format's name and {3} the decoder's own words, so {3} may come in another
    // language; the parentheses keep it apart from the Spanish sentence.
    case Message::ReadImageCorrupt: return "{1}: la imagen {2} está cortada o dañada ({3})";
    case Message::ReadTiffKindNotRead: return "{1}: una imagen TIFF de un tipo que no se lee aquí ({2})";
    case Message::ReadImageTooLarge:
      return "{1}: una imagen de {2} x {3} píxeles es mayor que cualquier hoja escaneada";
    case Message::ReadOutOfMemoryFor: return "{1}: memoria insuficiente";
    case Message::ReadFileEmpty: return "{1} está vacío";
    case Message::ReadNotAnImage: return "{1} no es una imagen PNG, JPEG, TIFF o PNM";
    case Message::ReadStandardInput: return "entrada estándar";
    case Message::ReadFileEndsEarly: return "el archivo termina antes de tiempo";
    case Message::ReadHeaderIncomplete: return "su cabecera está incompleta";
    case Message::ReadSampleMissing: return "falta una muestra o supera el máximo";
    // In PNM files a bitmap's pixels are 0 or 1, while grey and colour samples run up to a maximum
    // given in the header. That is why this case and ReadSampleMissing have different wording.
    case Message::ReadPixelMissing: return "falta un píxel o no es 0 ni 1";
    case Message::ReadBandOfRowsMissing: return "falta una franja de filas";
    case Message::ReadTwoDarknesses: return "cada línea de la confirmación lleva barras de dos intensidades";
    case Message::ReadCannotWriteResult: return "no se puede escribir el resultado en la salida estándar";
  }
  // Every enumerator returns inside the switch, so only a number cast to Message gets here, for
  // example one past LastMessage. Without this line such a value would run off the end of the
  // function, which is undefined behaviour.
  return "?";
}
#pragma GCC diagnostic pop

}  // namespace marletcal
