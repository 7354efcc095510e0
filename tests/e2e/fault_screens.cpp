/*
 * Recognises the program's German screens in one capture by fixed texts at fixed places. The
 * predicates keep no state, so a wait can call them on capture after capture. The two functions at
 * the end combine them into conditions about a screen and the dialogs over it.
 */
#include "fault_screens.h"

#include <string>

#include "printed_run.h"

namespace marletcal::e2e {

// The title alone could match a half-drawn screen, so both button captions must be there too.
bool ShowsIntroduction(const PaneScreen& s) {
  return ShowsAt(s, 18, 0, "Willkommen im ORVEL Marlet Justage-Programm") && RowHolds(s, 4, 61, 77, "Justieren") &&
         RowHolds(s, 8, 61, 77, "Beenden");
}

bool ShowsDirectEntry(const PaneScreen& s) { return ShowsAt(s, 29, 0, "Offset-Wert eingeben"); }

bool ShowsPatternScreen(const PaneScreen& s) {
  return ShowsAt(s, 4, 0, "Muster der Justierung im bidirektionalen Druck drucken - Marlet TINTA");
}

bool ShowsConfirmationScreen(const PaneScreen& s) {
  return ShowsAt(s, 6, 0, "Bestätigung der Justierung im bidirektionalen Druck - Marlet TINTA");
}

bool ShowsAlignmentScreen(const PaneScreen& s) {
  return ShowsAt(s, 8, 0, "Muster zur Ausrichtung von Schwarz/Farbe drucken - Marlet TINTA");
}

bool ShowsAlignmentConfirmation(const PaneScreen& s) {
  return ShowsAt(s, 3, 0, "Bestätigung des Musters zur Ausrichtung von Schwarz/Farbe - Marlet TINTA");
}

bool ShowsNotice(const PaneScreen& s) { return RowHolds(s, 6, 15, 65, "Hinweis an die Benutzer des Farbdruckers"); }

bool ShowsAbortWarning(const PaneScreen& s) { return RowHolds(s, 4, 17, 63, "WARNUNG!"); }

bool ShowsRangeDialog(const PaneScreen& s) { return RowHolds(s, 6, 0, 80, "Fehler! - Wert nicht im gültigen Bereich"); }

bool ShowsNotResponding(const PaneScreen& s) {
  return RowHolds(s, 5, 17, 63, "Fehler! - Drucker reagiert nicht") &&
         ShowsAt(s, 21, 8, "Ihr Drucker ist entweder nicht");
}

// Without relies on this list: a dialog left out of it would count as no dialog, because the title
// beneath stays visible.
bool ShowsAnyDialog(const PaneScreen& s) {
  return ShowsNotice(s) || ShowsAbortWarning(s) || ShowsRangeDialog(s) || ShowsNotResponding(s);
}

// The glyph is compared as a string because this character takes several bytes in UTF-8.
bool ShowsDesktopAt00(const PaneScreen& s) { return s.At(0, 0).Glyph == "░"; }

bool ShowsTooSmall(const PaneScreen& s) {
  // The notice's words, wrapped to the terminal's width.
  std::string words;
  for (int row = 0; row < s.Rows(); ++row) {
    for (const char c : s.Text(row)) {
      // Drops leading spaces and shrinks each run to one, so the notice's indentation does not
      // matter.
      if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    }
    // Keeps the last word of a row apart from the first of the next: "mindestens 80 x" and "25
    // Zeichen." join as "mindestens 80 x 25 Zeichen. ", which the search below finds.
    if (!words.empty() && words.back() != ' ') words += ' ';
  }
  return words.find("mindestens 80 x 25 Zeichen.") != std::string::npos;  // in the build's language
}

std::function<bool(const PaneScreen&)> NotRespondingOver(bool (*screen)(const PaneScreen&)) {
  // Drawn down to its buttons, so its cause row above them is there too: a
  // capture can come while the program is still drawing.
  return [screen](const PaneScreen& s) { return ShowsNotResponding(s) && RowHolds(s, 17, 42, 54, "OK") && screen(s); };
}

std::function<bool(const PaneScreen&)> Without(bool (*screen)(const PaneScreen&)) {
  // The title alone proves too little, as it also shows while a dialog is open.
  return [screen](const PaneScreen& s) { return !ShowsAnyDialog(s) && screen(s); };
}

}  // namespace marletcal::e2e
