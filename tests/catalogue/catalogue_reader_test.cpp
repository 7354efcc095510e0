/*
 * Pins down how CatalogueReader moves through the catalogue: where it starts, how Seek places it,
 * when a read goes on to the next record and which reads throw. The tests use real records, so a
 * change to the catalogue's texts or numbering changes the expected values too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/catalogue_reader.h"

namespace marletcal {
namespace {

TEST(CatalogueReader, StartsAtTheFirstRecord) {
  CatalogueReader reader;
  EXPECT_EQ(reader.ReadText(), "Welcome to the Orvel Marlet Calibration Utility");
}

TEST(CatalogueReader, ReadsTitleAndCountAtTheirRecords) {
  CatalogueReader reader;
  reader.Seek(48);
  EXPECT_EQ(reader.ReadText(), "Welcome to the Orvel Marlet Calibration Utility");
  reader.Seek(49);
  EXPECT_EQ(reader.ReadNumber(), 4);
}

TEST(CatalogueReader, SeekBelowTheFirstRecordStartsAtTheFirst) {
  for (const std::uint16_t n : std::array<std::uint16_t, 3>{0, 1, 47}) {
    CatalogueReader reader;
    // Moving away first shows that a low number really goes back to the first record; on a fresh
    // reader a Seek that did nothing would pass as well.
    reader.Seek(300);
    reader.Seek(n);
    EXPECT_EQ(reader.ReadText(), "Welcome to the Orvel Marlet Calibration Utility") << n;
  }
}

// An empty text takes up a record like any other: reading it moves from 50 to 51 instead of
// skipping ahead to the next visible text.
TEST(CatalogueReader, EmptyTextIsAnItemOfItsOwn) {
  CatalogueReader reader;
  reader.Seek(50);
  EXPECT_EQ(reader.ReadText(), "");
  EXPECT_EQ(reader.CurrentRecord(), 51);
  EXPECT_EQ(reader.ReadText(), "Use this program to calibrate your Marlet printer");
}

// Record 72 holds two items, so the reader stays on it after the first and reaches the caption in
// the next record only after the letter.
TEST(CatalogueReader, KeyboardHintWithoutClosingMarkThenVersionRecordThenCaption) {
  CatalogueReader reader;
  reader.Seek(71);
  EXPECT_EQ(reader.ReadText(), "[Use mouse or <Tab>, <Arrow>, and <Enter> keys]");
  EXPECT_EQ(reader.CurrentRecord(), 72);
  EXPECT_EQ(reader.ReadText(), "Version ");
  EXPECT_EQ(reader.CurrentRecord(), 72);  // the letter is in the same record
  EXPECT_EQ(reader.ReadText(), "E");
  EXPECT_EQ(reader.ReadText(), "&Calibrate");
}

TEST(CatalogueReader, SeekRestartsAtTheFirstItemOfTheRecord) {
  CatalogueReader reader;
  reader.Seek(72);
  EXPECT_EQ(reader.ReadText(), "Version ");
  // One item of the record is already read here; if Seek kept the place within the record, the
  // next read would give "E".
  reader.Seek(72);
  EXPECT_EQ(reader.ReadText(), "Version ");
  EXPECT_EQ(reader.ReadText(), "E");
}

// Covers the double blank inside a sentence and the blank at the end, which the model name relies
// on when it is appended to a head.
TEST(CatalogueReader, TextsKeepTheirBlanks) {
  CatalogueReader reader;
  reader.Seek(52);
  EXPECT_EQ(reader.ReadText(), "for printing in High Speed mode.  Select your");
  reader.Seek(616);
  EXPECT_EQ(reader.ReadText(), "Best\x84tigung der Justierung - ");
}

// The last record is 938. Seek accepts numbers beyond it and the error comes with the read; a
// failed read does not make the next one succeed. 65535 is the largest number the type can hold.
TEST(CatalogueReader, ReadingPastTheLastRecordIsAnError) {
  for (const std::uint16_t n : std::array<std::uint16_t, 3>{939, 940, 65535}) {
    SCOPED_TRACE(n);
    CatalogueReader reader;
    reader.Seek(n);
    EXPECT_THROW(reader.ReadText(), CatalogueError);
    EXPECT_THROW(reader.ReadNumber(), CatalogueError);
  }
}

// Reaches the end by reading on instead of by Seek: the last text is still delivered, and only the
// read after it throws.
TEST(CatalogueReader, ReadingOnFromTheLastRecordIsAnError) {
  CatalogueReader reader;
  reader.Seek(938);
  EXPECT_NO_THROW(reader.ReadText());
  EXPECT_THROW(reader.ReadText(), CatalogueError);
}

// Record 48 holds the title, so asking for a number there must throw and not yield some value.
TEST(CatalogueReader, CountWhereATextStandsIsAnError) {
  CatalogueReader reader;
  reader.Seek(48);
  EXPECT_THROW(reader.ReadNumber(), CatalogueError);
}

}  // namespace
}  // namespace marletcal
