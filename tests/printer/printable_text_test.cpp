// Text from a scheduler or printer as it may reach a terminal.
#include <gtest/gtest.h>

#include <string>

#include "printer/transport/printable_text.h"

namespace marletcal::test {
namespace {

TEST(PrintableText, ControlsAndBrokenUtf8AreEscapedTheRestKept) {
  struct Case {
    std::string In;
    std::string Out;
  };
  const Case cases[] = {
      {"Ready to print.", "Ready to print."},
      {"\x1b]0;title\x07\x1b[2J", "\\x1b]0;title\\x07\\x1b[2J"},  // title, clear screen
      {"line\r\nnext\ttab\x7f", "line\\x0d\\x0anext\\x09tab\\x7f"},
      {"Papier f\xc3\xbcr \xe2\x82\xac", "Papier f\xc3\xbcr \xe2\x82\xac"},  // UTF-8 kept
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},                                  // a C1 control: CSI
      {"\xff\xc3", "\\xff\\xc3"},                                         // not UTF-8, cut sequence
      {"\xe0\x80\x80", "\\xe0\\x80\\x80"},                                // overlong
      {std::string("a\0b", 3), "a\\x00b"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.In), c.Out) << c.In;
}

TEST(PrintableText, LongTextIsCutByCharacters) {
  EXPECT_EQ(PrintableText(std::string(300, 'x')), std::string(PrintableTextLimit, 'x') + "...");
  EXPECT_EQ(PrintableText(std::string(PrintableTextLimit, 'x')), std::string(PrintableTextLimit, 'x'));
  // An escaped byte counts as one character; a multi-byte one is never split.
  EXPECT_EQ(PrintableText("\x1b\xc3\xbc\x1b", 2), "\\x1b\xc3\xbc...");
}

}  // namespace
}  // namespace marletcal::test
