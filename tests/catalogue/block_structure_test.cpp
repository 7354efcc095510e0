/*
 * Holds the real catalogue records against the structure that BlockLayouts describes. The
 * parameterised suite seeks a block in one language, reads it with ReadByLayout and compares the
 * record where the reader stops, the counts and the raw form of the records with the layout.
 * NextBlockStart supplies the stopping point, so a wrong entry list or count shows up as a reader
 * that ends too early or too late. A separate test follows the introduction to its version record,
 * which yields two texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "catalogue/blocks.h"
#include "catalogue/catalogue_data.h"
#include "catalogue/catalogue_reader.h"
#include "block_layouts.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// The record after the block that starts at start: the next block's start, or
// one past the last record.
std::uint16_t NextBlockStart(std::uint16_t start) {
  // Stands when no block starts later: the Spanish RangeColour block at 934 takes records 934 to
  // 938. The search has to cover all layouts, since the record after the block at 841 belongs to
  // another kind, at 850.
  std::uint16_t next = 939;
  for (const auto& layout : BlockLayouts())
    for (std::uint16_t s : layout.Starts)
      if (s > start) next = std::min(next, s);
  return next;
}

// Turns a record number into the index that RecordLine takes, which is 0 for FirstRecord.
std::string_view RawLine(std::uint16_t record) { return RecordLine(record - FirstRecord); }

// The parameter is a pair of indexes, first into BlockLayouts, then into Languages. Starts and
// Counts are indexed by the same language number.
class EveryBlock : public testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {
 protected:
  const BlockLayout& Layout() const { return BlockLayouts()[std::get<0>(GetParam())]; }
  std::size_t LanguageIndex() const { return std::get<1>(GetParam()); }
  Language TheLanguage() const { return Languages[LanguageIndex()]; }
  std::uint16_t Start() const { return Layout().Starts[LanguageIndex()]; }
};

TEST_P(EveryBlock, IsSelectedAtItsStartRecord) {
  EXPECT_EQ(SelectBlock(TheLanguage(), Layout().Kind), Start());
}

TEST_P(EveryBlock, ReadByItsStructureEndsOnTheRecordBeforeTheNextBlock) {
  CatalogueReader reader;
  reader.Seek(1);  // somewhere else, so that SeekBlock has to move it
  SeekBlock(reader, TheLanguage(), Layout().Kind);
  ASSERT_EQ(reader.CurrentRecord(), Start());

  const BlockContents block = ReadByLayout(reader, Layout().Entries);

  const std::uint16_t next = NextBlockStart(Start());
  EXPECT_EQ(reader.CurrentRecord(), next);
  // If a block ended in a count of zero, its count record would be the last one read, hence the
  // larger of the two.
  const std::uint16_t last = std::max(block.TextRecords.back(),
                                      block.CountRecords.empty() ? std::uint16_t{0} : block.CountRecords.back());
  EXPECT_EQ(last, next - 1);
  EXPECT_EQ(block.Counts, Layout().Counts[LanguageIndex()]);

  // The structure lines up with the records: texts were read from quoted
  // records and counts from bare numbers.
  for (std::uint16_t r : block.TextRecords) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(RawLine(r).starts_with(" \"")) << RawLine(r);
  }
  for (std::uint16_t r : block.CountRecords) {
    SCOPED_TRACE(r);
    const std::string_view line = RawLine(r);
    ASSERT_GE(line.size(), 2u);
    EXPECT_TRUE(line[0] == ' ' && line[1] >= '0' && line[1] <= '9') << line;
  }
  for (const std::string& head : block.Heads) EXPECT_TRUE(head.ends_with(" - ")) << head;
}

std::string BlockName(const testing::TestParamInfo<EveryBlock::ParamType>& info) {
  return std::string(BlockLayouts()[std::get<0>(info.param)].Name) + "_" +
         std::string(LanguageName(Languages[std::get<1>(info.param)]));
}

// The ranges exclude their end, so 12 layouts in 5 languages give 60 tests. The 12 has to grow
// with BlockLayouts for a new layout to be tested.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryBlock,
                         testing::Combine(testing::Range<std::size_t>(0, 12), testing::Range<std::size_t>(0, 5)),
                         BlockName);

TEST(CatalogueBlocks, VersionRecordHoldsBothItemsOfOneRecord) {
  const std::array<std::pair<std::string_view, std::string_view>, 5> expected{{
      {"Version ", "E"}, {"Version ", "F"}, {"Version ", "G"}, {"Versione ", "I"}, {"Versi\xA2n ", "S"},
  }};
  const auto& intro = BlockLayouts().front();
  for (std::size_t lang = 0; lang < Languages.size(); ++lang) {
    SCOPED_TRACE(Languages[lang]);
    CatalogueReader reader;
    SeekBlock(reader, Languages[lang], BlockKind::Introduction);
    const BlockContents block = ReadByLayout(reader, intro.Entries);
    // Title, A lines, printer label, B, P and D lines, keyboard hint: then the version record.
    const auto& c = block.Counts;
    // For English 1 + (4 + 1 + 8 + 3 + 2 + 1) = 20: title at 0, A lines from 1, label at 5, B from
    // 6, P from 14, D from 17, hint at 19.
    const std::size_t version = 1 + static_cast<std::size_t>(c[0] + 1 + c[1] + c[2] + c[3] + 1);
    ASSERT_LT(version + 1, block.Texts.size());
    EXPECT_EQ(block.Texts[version], expected[lang].first);
    EXPECT_EQ(block.Texts[version + 1], expected[lang].second);
    EXPECT_EQ(block.TextRecords[version], block.TextRecords[version + 1]);
  }
}

}  // namespace
}  // namespace marletcal::test
