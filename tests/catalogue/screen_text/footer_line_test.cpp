/*
 * Checks that the footer line joins hint and version text, filling up with blanks to 77 characters
 * when there is room.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalogue/screen_text/footer_line.h"

namespace marletcal {
namespace {

TEST(FooterLine, PadsTheHintSoThatTheVersionEndsTheLine) {
  EXPECT_EQ(ComposeVersionText("Versione ", "1.02", "I"), "Versione 1.02I");
  // 6 for the hint + 58 blanks + 13 for the version = 77.
  EXPECT_EQ(ComposeFooterLine("[hint]", "Version 1.02E"), "[hint]" + std::string(58, ' ') + "Version 1.02E");
}

TEST(FooterLine, AHintWithNoRoomLeftKeepsEveryCharacter) {
  // 70 + 13 = 83: the line grows past 77 and nothing is cut.
  const std::string hint(70, 'h');
  EXPECT_EQ(ComposeFooterLine(hint, "Version 1.02G"), hint + "Version 1.02G");
  const std::string exact(64, 'h');  // 64 + 13 = 77: no blank
  EXPECT_EQ(ComposeFooterLine(exact, "Version 1.02G"), exact + "Version 1.02G");
}

}  // namespace
}  // namespace marletcal
