/*
 * Checks the catalogue's characters at byte level. A sample record for each character beyond ASCII
 * is read through CatalogueReader and compared with the expected bytes, then each raw record line
 * is scanned for bytes outside the permitted set. The expected bytes are written as escapes, so
 * the comparison does not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_reader.h"

namespace marletcal {
namespace {

// Some literals are split after an escape because a hex escape takes in all hex digits that
// follow: \x82 directly before "calage" would swallow the c and a.
struct Cp437Case {
  std::uint16_t Record;
  std::string_view Text;  // as code page 437 bytes
};

// One record for each character beyond printable ASCII.
const Cp437Case Cp437Cases[] = {
    {108, "&R\x82" "glage"},                                              // é
    {904, "correttamente oppure \x8A spenta!"},                           // è
    {304, "&Arr\x88ter"},                                                 // ê
    {827, "in questa modalit\x85."},                                      // à
    {198, "est\xA0 activa."},                                             // á
    {353, "la fila  en la que las l\xA1neas verticales est\xA0n m\xA0s"},  // í
    {211, "Versi\xA2n "},                                                 // ó
    {825, "velocit\x85 in questo momento pu\x95"},                        // ò
    {167, "Scegliete l'opzione pi\x97 adatta e premete `Taratura'."},     // ù
    {687, "Si vous n'\x88tes pas s\x96r de la valeur de d\x82" "calage,"},  // û
    {781, "&S\x8D"},                                                      // ì
    {616, "Best\x84tigung der Justierung - "},                            // ä
    {770, "M\x94" "chten Sie sie nun ausrichten?"},                       // ö
    {712, "&Zur\x81" "ck"},                                               // ü
    {125, "\x9A" "berpr\x81" "fen Sie, ob der Drucker ordnungsgem\x84\xE1 an Ihren"},  // Ü, ß
    {886, "vergewissern Sie sich, da\xE1 er"},                            // ß
    {275, "          \xB3                      \xB3"},                    // │
};

// ReadText returns the text without the record's leading blank and quote, but keeps blanks inside
// the quotes, as record 275 shows.
TEST(CatalogueBytes, AccentsAndBarsAreCodePage437) {
  for (const auto& c : Cp437Cases) {
    SCOPED_TRACE(c.Record);
    CatalogueReader reader;
    reader.Seek(c.Record);
    EXPECT_EQ(reader.ReadText(), c.Text);
  }
}

TEST(CatalogueBytes, EveryRecordIsOneBlankThenPrintableOrCatalogueCharacters) {
  // Each of these bytes has a sample in Cp437Cases; a new character belongs in both places.
  const std::string_view allowed = "\x82\x8A\x88\x85\xA0\xA1\xA2\x95\x97\x96\x8D\x84\x94\x81\x9A\xE1\xB3";
  for (std::size_t i = 0; i < RecordCount; ++i) {
    const std::string_view line = RecordLine(i);
    SCOPED_TRACE(testing::Message() << "record " << FirstRecord + i << ": " << line);
    // Stops the whole test at a record too short for the two index checks below.
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line[0], ' ');
    EXPECT_NE(line[1], ' ');
    for (char ch : line) {
      // Where char is signed, bytes from 0x80 up would be negative; the cast makes the range check
      // work and prints 0x82 as 130.
      const auto b = static_cast<unsigned char>(ch);
      EXPECT_TRUE((b >= 0x20 && b <= 0x7E) || allowed.find(ch) != std::string_view::npos) << int{b};
    }
  }
}

}  // namespace
}  // namespace marletcal
