/*
 * Checks the texts of the ModelTable block: two ruled offset labels, one 80 and one 136 characters
 * wide, followed by seven model names. ExpectLabel cuts a label at its bars and compares the cell
 * widths and the one filled cell with the table for that language. The last test reads the names
 * and then the introduction through the same reader, and shows that the introduction's closing
 * list leaves out the second model. The labels have to be read before the names, because each
 * ReadText moves the reader on.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "block_layouts.h"
#include "catalogue/blocks.h"
#include "catalogue/catalogue_reader.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// The vertical line character of code page 437.
constexpr char Bar = '\xB3';

// The two labels of a language need not share a cell size: French has cells of 7 in the narrow one
// and of 8 in the wide one.
struct LabelExpectation {
  marletcal::Language Language;
  std::string_view Words;  // the words for "Offset Value", code page 437
  std::vector<std::size_t> NarrowCells;
  std::vector<std::size_t> WideCells;
};

// Cell widths between the bars. They add up with the bars and the two outer blanks: here 70 + 8 +
// 2 = 80, and for the wide labels 120 + 14 + 2 = 136. The first cell is one narrower than its
// neighbours, and the middle one takes up the rest.
const std::vector<std::size_t> Narrow8{7, 8, 8, 23, 8, 8, 8};
const std::vector<std::size_t> Narrow7{6, 7, 7, 29, 7, 7, 7};
const std::vector<std::size_t> Wide8{7, 8, 8, 8, 8, 8, 25, 8, 8, 8, 8, 8, 8};
const std::vector<std::size_t> Wide7{6, 7, 7, 7, 7, 7, 37, 7, 7, 7, 7, 7, 7};

// Copies the vectors above, so it has to stay below them: objects of one source file are
// initialised in the order they are defined.
const LabelExpectation Labels[] = {
    {Language::English, "Offset Value", Narrow8, Wide8},
    {Language::French, "Valeur de D\x82" "calage", Narrow7, Wide8},
    {Language::German, "Offset-Wert", Narrow8, Wide8},
    {Language::Italian, "Valore di offset", Narrow8, Wide8},
    {Language::Spanish, "Valor Desplazamiento", Narrow7, Wide7},
};

// Gives an empty view for a cell of nothing but blanks, which is how the empty cells are
// recognised.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A failed ASSERT leaves only this function, so the caller still goes on to its next label.
void ExpectLabel(std::string_view label, std::size_t width, const std::vector<std::size_t>& cells,
                 std::string_view words) {
  ASSERT_EQ(label.size(), width) << label;
  EXPECT_EQ(label.front(), ' ');
  EXPECT_EQ(label.back(), ' ');
  const std::size_t field = label.find("###");
  ASSERT_NE(field, std::string_view::npos);
  EXPECT_EQ(label.find("###", field + 1), std::string_view::npos) << "a second ###";

  // Inside the blanks: bar, cell, bar, ..., cell, bar.
  std::string_view inner = label.substr(1, label.size() - 2);
  ASSERT_FALSE(inner.empty());
  ASSERT_EQ(inner.front(), Bar);
  inner.remove_prefix(1);
  std::vector<std::string_view> found;
  // The leading bar is gone, so every cell ends at the next bar. After the last one nothing may
  // remain, or text stands behind the closing bar.
  for (std::size_t bar; (bar = inner.find(Bar)) != std::string_view::npos; inner.remove_prefix(bar + 1))
    found.push_back(inner.substr(0, bar));
  EXPECT_TRUE(inner.empty()) << "text after the last bar";

  std::vector<std::size_t> widths;
  for (std::string_view cell : found) widths.push_back(cell.size());
  // Has to stop on a difference, because the loop below trusts found and cells to be equally long.
  ASSERT_EQ(widths, cells);
  // Both cell counts are odd, so this is the true centre: 3 of 7 or 6 of 13.
  const std::size_t middle = cells.size() / 2;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i == middle)
      EXPECT_EQ(Trim(found[i]), std::string(words) + ": ###");
    else
      EXPECT_EQ(Trim(found[i]), "") << "cell " << i;
  }
}

TEST(OffsetLabels, BothLabelsOfEveryLanguageHaveTheirWidthFieldAndCells) {
  for (const auto& expect : Labels) {
    SCOPED_TRACE(expect.Language);
    CatalogueReader reader;
    SeekBlock(reader, expect.Language, BlockKind::ModelTable);
    const std::string narrow = reader.ReadText();
    const std::string wide = reader.ReadText();
    {
      SCOPED_TRACE("narrow");
      ExpectLabel(narrow, 80, expect.NarrowCells, expect.Words);
    }
    {
      SCOPED_TRACE("wide");
      ExpectLabel(wide, 136, expect.WideCells, expect.Words);
    }
  }
}

// The model table, rows 1 to 7, per language.
const std::array<std::array<std::string_view, 7>, 5> ModelTables{{
    {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col",
     "Marlet TINTA"},
    {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col",
     "Marlet TINTA"},
    {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Breit", "Marlet TINTA"},
    {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /largo", "Marlet TINTA"},
    {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Ancho", "Marlet TINTA"},
}};

TEST(ModelNames, IntroductionListIsModelTableRowsOneAndThreeToSeven) {
  const BlockLayout& intro = BlockLayouts().front();
  ASSERT_EQ(intro.Kind, BlockKind::Introduction);
  for (std::size_t lang = 0; lang < Languages.size(); ++lang) {
    SCOPED_TRACE(Languages[lang]);
    CatalogueReader reader;
    SeekBlock(reader, Languages[lang], BlockKind::ModelTable);
    reader.ReadText();  // the two labels
    reader.ReadText();
    std::vector<std::string> table;
    for (int row = 0; row < 7; ++row) table.push_back(reader.ReadText());
    const auto& expected = ModelTables[lang];
    EXPECT_EQ(table, std::vector<std::string>(expected.begin(), expected.end()));

    SeekBlock(reader, Languages[lang], BlockKind::Introduction);
    const BlockContents block = ReadByLayout(reader, intro.Entries);
    // The list is the introduction's last entry, so with a count of 6 it is exactly the last six
    // texts. The check also keeps the iterator arithmetic below within the vector.
    ASSERT_EQ(block.Counts.back(), 6);
    const std::vector<std::string> list(block.Texts.end() - 6, block.Texts.end());
    // Index 1, the "Marlet 140", is the one left out.
    EXPECT_EQ(list, (std::vector<std::string>{table[0], table[2], table[3], table[4], table[5], table[6]}));
  }
}

}  // namespace
}  // namespace marletcal::test
