#pragma once

// The catalogue's blocks as the tests expect them: where each starts, the
// entries it is made of and the values of its count records, per language.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/blocks.h"
#include "catalogue/catalogue_reader.h"
#include "support/language_printing.h"

namespace marletcal::test {

enum class Entry {
  Text,     // one text record
  Head,     // one text record ending in " - ", the model name goes after it
  Count,    // a count record and that many text records
  Version,  // the version record: version word, language letter
};

struct BlockLayout {
  BlockKind Kind;
  std::string_view Name;
  std::array<std::uint16_t, 5> Starts;  // per language, in the order of Languages
  std::vector<Entry> Entries;
  // The count records' values in the order they occur, per language.
  std::array<std::vector<std::int16_t>, 5> Counts;
};

inline const std::vector<BlockLayout>& BlockLayouts() {
  using enum Entry;
  static const std::vector<BlockLayout> layouts{
      {BlockKind::Introduction, "Introduction", {48, 82, 117, 152, 187},
       {Text, Count, Text, Count, Count, Count, Text, Version, Text, Text, Count},
       {{{4, 8, 3, 2, 6}, {4, 8, 3, 3, 6}, {4, 9, 3, 2, 6}, {5, 8, 3, 2, 6}, {4, 8, 3, 2, 6}}}},
      {BlockKind::ModelTable, "ModelTable", {221, 230, 239, 248, 257},
       {Text, Text, Text, Text, Text, Text, Text, Text, Text},
       {{{}, {}, {}, {}, {}}}},
      {BlockKind::CalibrationPattern, "CalibrationPattern", {266, 286, 306, 327, 347},
       {Head, Count, Text, Text, Text, Head},
       {{{14}, {14}, {15}, {14}, {13}}}},
      {BlockKind::ColourPattern, "ColourPattern", {366, 386, 406, 427, 446},
       {Head, Count, Text, Text, Text, Head},
       {{{14}, {14}, {15}, {13}, {13}}}},
      {BlockKind::ColourConfirmation, "ColourConfirmation", {465, 481, 498, 515, 532},
       {Head, Count, Text, Text, Text, Text, Head},
       {{{9}, {10}, {10}, {10}, {10}}}},
      {BlockKind::CalibrationConfirmation, "CalibrationConfirmation", {549, 572, 593, 617, 639},
       {Head, Count, Text, Text, Head},
       {{{18}, {16}, {19}, {17}, {19}}}},
      {BlockKind::DirectEntry, "DirectEntry", {663, 679, 697, 714, 730},
       {Text, Count, Text, Text, Text, Text},
       {{{10}, {12}, {11}, {10}, {10}}}},
      {BlockKind::ColourNotice, "ColourNotice", {746, 755, 764, 773, 782},
       {Text, Count, Text, Text},
       {{{5}, {5}, {5}, {5}, {5}}}},
      {BlockKind::AbortWarning, "AbortWarning", {791, 800, 812, 822, 832},
       {Text, Count, Text, Text},
       {{{5}, {8}, {6}, {6}, {5}}}},
      {BlockKind::PrinterNotResponding, "PrinterNotResponding", {841, 860, 879, 901, 920},
       {Text, Count, Text, Text},
       {{{5}, {5}, {7}, {5}, {5}}}},
      {BlockKind::RangeCalibration, "RangeCalibration", {850, 869, 890, 910, 929},
       {Text, Count, Text},
       {{{2}, {2}, {3}, {2}, {2}}}},
      {BlockKind::RangeColour, "RangeColour", {855, 874, 896, 915, 934},
       {Text, Count, Text},
       {{{2}, {2}, {2}, {2}, {2}}}},
  };
  return layouts;
}

// What reading one block by its layout gave.
struct BlockContents {
  std::vector<std::int16_t> Counts;
  std::vector<std::uint16_t> CountRecords;  // the record each count was read from
  std::vector<std::string> Texts;           // every text item in order, both version items included
  std::vector<std::uint16_t> TextRecords;   // the record each text was read from
  std::vector<std::string> Heads;           // the texts of the Head entries
};

// Reads the block at the reader's position entry by entry, as a screen would.
inline BlockContents ReadByLayout(CatalogueReader& reader, const std::vector<Entry>& entries) {
  BlockContents out;
  auto text = [&] {
    out.TextRecords.push_back(reader.CurrentRecord());
    out.Texts.push_back(reader.ReadText());
  };
  for (Entry e : entries) {
    switch (e) {
      case Entry::Text:
        text();
        break;
      case Entry::Head:
        text();
        out.Heads.push_back(out.Texts.back());
        break;
      case Entry::Version:
        text();
        text();
        break;
      case Entry::Count: {
        out.CountRecords.push_back(reader.CurrentRecord());
        const std::int16_t n = reader.ReadNumber();
        out.Counts.push_back(n);
        for (std::int16_t i = 0; i < n; ++i) text();
        break;
      }
    }
  }
  return out;
}

}  // namespace marletcal::test
