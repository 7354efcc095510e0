/*
 * Checks how ReadRecordItem takes one item from a record line, starting at a given offset. It
 * yields the text without its marks, or a bare number without its blanks, together with the offset
 * from which the next item can be read. Passing that offset back in walks along the line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "catalogue/catalogue_reader.h"
#include "catalogue/record_item.h"

namespace marletcal {
namespace {

struct ItemCase {
  std::string_view Line;
  std::size_t Offset;
  std::string_view Text;
  // Stands right after the comma, with blanks not yet skipped: in the "Version " line the comma is
  // at 11, so this is 12. Empty after the last item.
  std::optional<std::size_t> NextItem;
};

TEST(RecordItem, ReadsItemsByTheirRules) {
  const ItemCase cases[] = {
      {R"( "abc")", 0, "abc", std::nullopt},
      {R"( "  inner blanks ")", 0, "  inner blanks ", std::nullopt},
      {R"( "")", 0, "", std::nullopt},
      {R"( "no closing mark)", 0, "no closing mark", std::nullopt},
      {R"( "no closing, mark")", 0, "no closing, mark", std::nullopt},  // a comma inside a text
      {R"( "abc"   )", 0, "abc", std::nullopt},                         // blanks after the mark
      {" \"abc\"\t\n", 0, "abc", std::nullopt},
      {R"( "Version ", "E")", 0, "Version ", 12},
      {R"( "Version ", "E")", 12, "E", std::nullopt},
      {R"( "a" , "b")", 0, "a", 6},
      {R"( 4)", 0, "4", std::nullopt},
      {" \t12  \t", 0, "12", std::nullopt},
      {R"( 3 , 5)", 0, "3", 4},
      {R"( 3 , 5)", 4, "5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line [" << c.Line << "] offset " << c.Offset);
    const RecordItem item = ReadRecordItem(c.Line, c.Offset);
    EXPECT_EQ(item.Text, c.Text);
    EXPECT_EQ(item.NextItem, c.NextItem);
  }
}

// A text that lacks its closing mark is accepted above; once the mark is there, only blanks or a
// comma may follow.
TEST(RecordItem, AnythingButACommaAfterAClosingMarkIsAnError) {
  for (std::string_view line : {R"( "abc"x)", R"( "abc" "d")", R"( "abc" 4)", R"( "a";"b")"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(ReadRecordItem(line, 0), CatalogueError);
  }
}

}  // namespace
}  // namespace marletcal
