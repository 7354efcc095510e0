#include "screens/terminal/screen_spelling.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cp437/code_page_437.h"

namespace marletcal {
namespace {

// A terminal of the C locale: plain ASCII only.
ShowableGlyphs AsciiOnly() {
  ShowableGlyphs showable{};
  for (int c = 0x20; c < 0x7F; ++c) showable[static_cast<std::size_t>(c)] = true;
  return showable;
}

std::string Cp437(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code = lead;
    std::size_t length = 1;
    if (lead >= 0xE0) {
      code = lead & 0x0Fu;
      length = 3;
    } else if (lead >= 0xC0) {
      code = lead & 0x1Fu;
      length = 2;
    }
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    bytes += static_cast<char>(UnicodeToCp437(code).value_or('?'));
    i += length;
  }
  return bytes;
}

// The row's cells before `to`, blanks at the end dropped.
std::string RowText(const CellBuffer& screen, int row, int to = ScreenColumns) {
  std::string text;
  for (int c = 0; c < to; ++c) text += static_cast<char>(screen.At(c, row).Char);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Catalogue texts as a screen line holds them: the text at column 2, then
// its blanks up to `stop` where a frame cell follows (none: to the row's end).
TEST(ScreenSpelling, CatalogueTextsKeepTheirWordsInPlainLetters) {
  struct Case {
    bool German;
    std::string_view Text;
    int Stop;
    std::string_view Shown;
  };
  const Case cases[] = {
      // German: two letters where the blanks after the text allow all of them ...
      {true, "Mode) optimale Druckergebnisse erzielen. Wählen Sie", 0,
       "Mode) optimale Druckergebnisse erzielen. Waehlen Sie"},
      {true, "weniger als fünf Minuten. Wählen Sie die geeignete Option", 63,
       "weniger als fuenf Minuten. Waehlen Sie die geeignete Option"},
      {true, "Bestätigung der Justierung - ", 0, "Bestaetigung der Justierung -"},
      {true, "Überprüfen Sie, ob der Drucker ordnungsgemäß an Ihren", 62,
       "Ueberpruefen Sie, ob der Drucker ordnungsgemaess an Ihren"},
      // ... else the bare letters, and the frame stays where it was.
      {true, "Überprüfen Sie, ob der Drucker ordnungsgemäß an Ihren", 58,
       "Uberprufen Sie, ob der Drucker ordnungsgemas an Ihren"},
      {true, "eingeben sollen, drücken Sie 'Zurück' und drucken Sie", 57,
       "eingeben sollen, drucken Sie 'Zuruck' und drucken Sie"},
      // French and Spanish: the bare letter, which keeps the word.
      {false, "Sélectionnez votre modèle d'imprimante.", 0, "Selectionnez votre modele d'imprimante."},
      {false, "Choisissez l'option désirée et cliquez sur `Réglage'.", 0,
       "Choisissez l'option desiree et cliquez sur `Reglage'."},
      {false, "La impresora imprimirá ahora el patrón de alineación.", 0,
       "La impresora imprimira ahora el patron de alineacion."},
      {false, "la fila  en la que las líneas verticales están más", 60,
       "la fila  en la que las lineas verticales estan mas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + (c.German ? " (German)" : ""));
    CellBuffer screen;
    screen.Fill(0, 0, ScreenColumns, ScreenRows, ' ', MakeAttr(0, 7));
    screen.PutText(2, 5, Cp437(c.Text), MakeAttr(0, 7));
    if (c.Stop > 0) screen.Put(c.Stop, 5, 0xB3, MakeAttr(0, 7));
    const CellBuffer shown = SpellForTerminal(screen, AsciiOnly(), c.German);
    EXPECT_EQ(RowText(shown, 5, c.Stop > 0 ? c.Stop : ScreenColumns), "  " + std::string(c.Shown));
    if (c.Stop > 0) {
      EXPECT_EQ(shown.At(c.Stop, 5).Char, '|');
    }
  }
}

// A longer spelling stops at another colour (a control) with a blank to
// spare; the control's own text moves nowhere.
TEST(ScreenSpelling, TheNextControlAndTheOtherRowsStayWhereTheyWere) {
  CellBuffer screen;
  screen.Fill(0, 0, ScreenColumns, ScreenRows, ' ', MakeAttr(0, 7));
  screen.PutText(0, 3, Cp437("Größe"), MakeAttr(0, 7));
  screen.PutText(7, 3, Cp437("[ä]"), MakeAttr(15, 1));
  screen.PutText(0, 4, Cp437("Größe"), MakeAttr(0, 7));
  screen.PutText(9, 4, Cp437("[ä]"), MakeAttr(15, 1));
  screen.Put(0, 0, 0xC9, MakeAttr(15, 1));
  screen.Put(1, 0, 0xCD, MakeAttr(15, 1));
  screen.Put(2, 0, 0xBA, MakeAttr(15, 1));
  screen.Put(3, 0, 0xC4, MakeAttr(15, 1));
  screen.Put(4, 0, 0xB3, MakeAttr(15, 1));
  const CellBuffer shown = SpellForTerminal(screen, AsciiOnly(), true);
  EXPECT_EQ(RowText(shown, 3), "Grose  [a]");     // needs 2 more cells, has 1 to spare
  EXPECT_EQ(RowText(shown, 4), "Groesse  [a]");   // 3 to spare
  EXPECT_EQ(shown.At(9, 4).Attr, MakeAttr(15, 1));
  EXPECT_EQ(RowText(shown, 0), "+=|-|");  // double lines stay apart from single ones
  for (int row : {1, 2, 5, 24}) EXPECT_EQ(RowText(shown, row), "") << "row " << row;
}

TEST(ScreenSpelling, WhatTheTerminalShowsStaysAsItIs) {
  CellBuffer screen;
  screen.PutText(0, 1, Cp437("Wählen ╔═╗"), MakeAttr(0, 7));
  ShowableGlyphs all{};
  all.fill(true);
  EXPECT_EQ(SpellForTerminal(screen, all, true), screen);
  ShowableGlyphs latin1 = AsciiOnly();  // letters, but no line drawing
  latin1[0x84] = true;
  EXPECT_EQ(RowText(SpellForTerminal(screen, latin1, true), 1), Cp437("Wählen +=+"));
}

}  // namespace
}  // namespace marletcal
