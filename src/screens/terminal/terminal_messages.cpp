/*
 * Holds the terminal layer's texts in five languages and fills in their placeholders. MessagesIn
 * picks a table by language name, Filled replaces one named placeholder throughout a message, and
 * TooSmallText chains two such calls for the size notice. The {TYPE} placeholder is left for the
 * caller to fill.
 */
#include "screens/terminal/terminal_messages.h"

namespace marletcal {
namespace {

// The fields are set by position, in the order TerminalMessages declares them. They all have the
// same type, so two swapped lines would still compile and show the wrong message. Placeholder
// names must be spelt alike in every table, since Filled leaves a name it does not find as it
// stands.
constexpr TerminalMessages English{
    "standard input and output must be a terminal (this is a full-screen program)",
    "cannot read the terminal's settings",
    "the terminal type is not set (TERM is empty)",
    "the terminal type \"{TYPE}\" (TERM) is unknown or unusable",
    "the terminal type \"{TYPE}\" (TERM) cannot place the cursor, which a full-screen program needs",
    "This program needs a terminal of at least 80 x 25 characters. Please enlarge it (now {COLUMNS} x {ROWS}).",
};

// The last two literals have no comma between them and form one message; the space that ends the
// first keeps the words apart.
constexpr TerminalMessages French{
    "l'entrée et la sortie standard doivent être un terminal (ce programme occupe tout l'écran)",
    "impossible de lire les réglages du terminal",
    "le type de terminal n'est pas défini (TERM est vide)",
    "le type de terminal \"{TYPE}\" (TERM) est inconnu ou inutilisable",
    "le type de terminal \"{TYPE}\" (TERM) ne sait pas placer le curseur, ce qu'exige un programme plein écran",
    "Ce programme demande un terminal d'au moins 80 x 25 caractères. Agrandissez-le, s'il vous plaît "
    "(actuellement {COLUMNS} x {ROWS}).",
};

constexpr TerminalMessages German{
    "Standardeingabe und Standardausgabe müssen ein Terminal sein (dies ist ein Vollbildprogramm)",
    "die Einstellungen des Terminals lassen sich nicht lesen",
    "der Terminaltyp ist nicht gesetzt (TERM ist leer)",
    "der Terminaltyp \"{TYPE}\" (TERM) ist unbekannt oder nicht verwendbar",
    "der Terminaltyp \"{TYPE}\" (TERM) kann den Cursor nicht setzen, was ein Vollbildprogramm braucht",
    "Dieses Programm braucht ein Terminal mit mindestens 80 x 25 Zeichen. Bitte vergrößern Sie es "
    "(jetzt {COLUMNS} x {ROWS}).",
};

// Two messages are split here, so eight literals fill the six fields. A comma added inside a split
// message would make one initializer too many.
constexpr TerminalMessages Italian{
    "l'input e l'output standard devono essere un terminale (questo programma usa tutto lo schermo)",
    "impossibile leggere le impostazioni del terminale",
    "il tipo di terminale non è impostato (TERM è vuoto)",
    "il tipo di terminale \"{TYPE}\" (TERM) è sconosciuto o inutilizzabile",
    "il tipo di terminale \"{TYPE}\" (TERM) non sa posizionare il cursore, che serve a un programma a "
    "schermo intero",
    "Questo programma richiede un terminale di almeno 80 x 25 caratteri. Si prega di ingrandirlo "
    "(ora {COLUMNS} x {ROWS}).",
};

constexpr TerminalMessages Spanish{
    "la entrada y la salida estándar deben ser un terminal (este programa ocupa toda la pantalla)",
    "no se pueden leer los ajustes del terminal",
    "el tipo de terminal no está definido (TERM está vacío)",
    "el tipo de terminal \"{TYPE}\" (TERM) es desconocido o no se puede usar",
    "el tipo de terminal \"{TYPE}\" (TERM) no puede situar el cursor, que un programa de pantalla completa "
    "necesita",
    "Este programa necesita un terminal de al menos 80 x 25 caracteres. Por favor, amplíelo "
    "(ahora {COLUMNS} x {ROWS}).",
};

}  // namespace

// The name must match exactly, including case: "german" gives English. The tables are constants
// with static lifetime, so the returned reference stays valid.
const TerminalMessages& MessagesIn(std::string_view language) {
  if (language == "French") return French;
  if (language == "German") return German;
  if (language == "Italian") return Italian;
  if (language == "Spanish") return Spanish;
  return English;
}

std::string Filled(std::string_view message, std::string_view name, std::string_view value) {
  const std::string placeholder = std::string("{").append(name).append("}");
  std::string filled(message);
  // The search goes on after the inserted value, so a value that itself contains the placeholder
  // is not filled again and the loop ends.
  for (std::size_t at = filled.find(placeholder); at != std::string::npos;
       at = filled.find(placeholder, at + value.size()))
    filled.replace(at, placeholder.size(), value);
  return filled;
}

std::string TooSmallText(const TerminalMessages& messages, int columns, int rows) {
  // The inner call fills the columns and the outer one the rows; digits cannot form a placeholder,
  // so the order does not matter. For 60 x 20 the English notice ends in "(now 60 x 20).".
  return Filled(Filled(messages.TooSmall, "COLUMNS", std::to_string(columns)), "ROWS", std::to_string(rows));
}

}  // namespace marletcal
