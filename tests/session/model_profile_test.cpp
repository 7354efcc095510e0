/*
 * Checks how PrepareSession turns a language and a model name into a session's model table, offset
 * label, end flag and printer commands. The expected values come from two tables, one per language
 * and one per model row, which the first test combines. Prepared starts from a new session, while
 * the switching tests call PrepareSession again on the same one, because what an earlier call left
 * there is part of the result. A name that is not in the table still gets the table read but
 * changes nothing else of the profile.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "hex.h"
#include "session/model_profile.h"
#include "session/session.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

struct LanguageModels {
  // The type is qualified because the member has the same name, and an unqualified use would
  // change its meaning within the struct.
  marletcal::Language Language;
  std::uint16_t ModelTableStart;
  std::string_view LabelWords;  // the label's words for "Offset Value", code page 437
  std::array<std::string_view, 7> Rows;
};

// The table starts lie 9 records apart. In the French label the literal is split after \x82, since
// the "ca" that follows would otherwise be read as more hex digits. Only the names in rows 5 and 6
// differ between languages.
const LanguageModels Languages[] = {
    {Language::English, 221, "Offset Value",
     {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col",
      "Marlet TINTA"}},
    {Language::French, 230, "Valeur de D\x82" "calage",
     {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200 /80col", "Marlet 2200 /136col",
      "Marlet TINTA"}},
    {Language::German, 239, "Offset-Wert",
     {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Breit", "Marlet TINTA"}},
    {Language::Italian, 248, "Valore di offset",
     {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /largo", "Marlet TINTA"}},
    {Language::Spanish, 257, "Valor Desplazamiento",
     {"Marlet 120", "Marlet 140", "Marlet 180", "Marlet 180+", "Marlet 2200", "Marlet 2200 /Ancho", "Marlet TINTA"}},
};

// What a row implies is the same in each language, so these values are indexed by row alone.
struct RowProfile {
  bool WideLabel;
  bool SkipSessionEnd;
  bool Colour;
};

// Rows 1 to 7.
constexpr RowProfile Profiles[] = {
    {false, true, false}, {false, true, false}, {false, true, false}, {false, false, false},
    {false, true, false}, {true, true, false},  {false, false, true},
};

// Start and end commands of a kind differ only in their last byte, so the tests compare whole
// strings to notice a swapped pair.
const Bytes MonoStart = Hex("1B 7C 00 05 00 02 FD 01 07 01");
const Bytes MonoEnd = Hex("1B 7C 00 05 00 02 FD 01 07 00");
const Bytes ColourStart = Hex("1B 7C 00 05 00 03 FC 81 13 00");
const Bytes ColourEnd = Hex("1B 7C 00 05 00 03 FC 81 13 02");
const Bytes BidiPrefix = Hex("1B 7C 00 06 00 00 FF 00 00");
const Bytes ColourPrefix = Hex("1B 7C 00 05 00 01 FE 80");

// The complete German labels pin down the padding and the column bars, which the row test does
// not: it checks only the length and the words.
const std::string GermanNarrowLabel =
    " \xB3       \xB3        \xB3        \xB3    Offset-Wert: ###   \xB3        \xB3        \xB3        \xB3 ";
const std::string GermanWideLabel =
    " \xB3       \xB3        \xB3        \xB3        \xB3        \xB3        \xB3     Offset-Wert: ###    "
    "\xB3        \xB3        \xB3        \xB3        \xB3        \xB3        \xB3 ";

// The session is new, so whatever is set in the result comes from this one call and not from an
// earlier model.
Session Prepared(Language language, std::string_view model) {
  Session s;
  s.Language = language;
  s.ModelName = std::string(model);
  PrepareSession(s);
  return s;
}

void ExpectModelTable(const Session& s, const LanguageModels& lang) {
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(s.ModelTable[i], lang.Rows[i]) << "row " << i + 1;
}

TEST(ModelProfile, EveryRowOfEveryLanguageGetsItsLabelFlagAndVariant) {
  for (const auto& lang : Languages) {
    for (std::size_t row = 0; row < 7; ++row) {
      SCOPED_TRACE(testing::Message() << lang.Language << " row " << row + 1 << " " << lang.Rows[row]);
      const RowProfile& expect = Profiles[row];
      const Session s = Prepared(lang.Language, lang.Rows[row]);

      ExpectModelTable(s, lang);
      // Reading the table leaves the reader 9 records past its start. For English that is 221 + 9
      // = 230, where the French table begins, so a table read from the wrong place shows up even
      // if its names are alike.
      EXPECT_EQ(s.Reader.CurrentRecord(), lang.ModelTableStart + 9) << "read the language's model table";
      EXPECT_EQ(s.OffsetLabel.size(), expect.WideLabel ? 136u : 80u);
      EXPECT_NE(s.OffsetLabel.find(std::string(lang.LabelWords) + ": ###"), std::string::npos) << s.OffsetLabel;
      EXPECT_EQ(s.SkipSessionEnd, expect.SkipSessionEnd);
      EXPECT_EQ(s.Cmd.InitPrinterCmd, Hex("1B 40")) << "the fixed set is built first";
      EXPECT_EQ(s.Cmd.BidiOffsetPrefix, BidiPrefix);
      EXPECT_EQ(s.Cmd.SessionStartCmd, expect.Colour ? ColourStart : MonoStart);
      EXPECT_EQ(s.Cmd.SessionEndCmd, expect.Colour ? ColourEnd : MonoEnd);
      // A mono row leaves this prefix as it was, and in a new session that means empty. After a
      // colour model it would still be filled.
      EXPECT_EQ(s.Cmd.ColourOffsetPrefix, expect.Colour ? ColourPrefix : Bytes{});
    }
  }
}

TEST(ModelProfile, GermanReadsItsOwnTableAndLabels) {
  const Session wide = Prepared(Language::German, "Marlet 2200 /Breit");
  // German writes the narrow variant without a suffix, so row 5 is the beginning of row 6. Asking
  // for the longer name must not stop at the shorter one.
  EXPECT_EQ(wide.ModelTable[4], "Marlet 2200");
  EXPECT_EQ(wide.ModelTable[5], "Marlet 2200 /Breit");
  EXPECT_EQ(wide.OffsetLabel, GermanWideLabel);
  EXPECT_EQ(Prepared(Language::German, "Marlet 2200").OffsetLabel, GermanNarrowLabel);
  EXPECT_EQ(Prepared(Language::German, "Marlet TINTA").OffsetLabel, GermanNarrowLabel);
}

// A name has to match in full: a trailing blank, another case, a missing or an added character
// each count as unknown. "Marlet 2200" is a real German row, yet unknown in English.
TEST(ModelProfile, NameNotInTableBeforeAnyLeavesTheProfileEmpty) {
  // Near misses of real rows, and names that only another language uses.
  const std::pair<Language, std::string_view> cases[] = {
      {Language::English, "Marlet 180 "},         {Language::English, "marlet 180"},
      {Language::English, "Marlet 18"},           {Language::English, "Marlet 180++"},
      {Language::English, ""},                    {Language::English, "Marlet 2200"},
      {Language::German, "Marlet 2200 /136col"},  {Language::German, "Marlet 2200 /80col"},
      {Language::Italian, "Marlet 2200 /Ancho"},  {Language::Spanish, "Marlet 2200 /largo"},
      {Language::French, "Marlet 2200 /Breit"},
  };
  for (const auto& [language, model] : cases) {
    SCOPED_TRACE(testing::Message() << language << " [" << model << "]");
    const Session s = Prepared(language, model);
    for (const auto& lang : Languages)
      if (lang.Language == language) ExpectModelTable(s, lang);  // read all the same
    // This command does not depend on the model, so it is set even though the profile fields below
    // stay empty.
    EXPECT_EQ(s.Cmd.InitPrinterCmd, Hex("1B 40"));
    EXPECT_EQ(s.OffsetLabel, "");
    EXPECT_FALSE(s.SkipSessionEnd);
    EXPECT_TRUE(s.Cmd.BidiOffsetPrefix.empty());
    EXPECT_TRUE(s.Cmd.ColourOffsetPrefix.empty());
    EXPECT_TRUE(s.Cmd.SessionStartCmd.empty());
    EXPECT_TRUE(s.Cmd.SessionEndCmd.empty());
  }
}

TEST(ModelProfile, NameNotInTableKeepsThePreviousProfile) {
  struct Case {
    marletcal::Language Language;
    std::string_view First;
    std::size_t LabelSize;
    bool SkipSessionEnd;
    // A reference is enough, because the constants it is bound to live as long as the program.
    const Bytes& SessionEnd;
  };
  // Between them the cases cover both label widths, both flag values and both end commands, so a
  // profile reset to fixed defaults could not pass all three.
  const Case cases[] = {
      {Language::English, "Marlet TINTA", 80, false, ColourEnd},
      {Language::German, "Marlet 2200 /Breit", 136, true, MonoEnd},
      {Language::Spanish, "Marlet 180+", 80, false, MonoEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Language << " " << c.First);
    Session s = Prepared(c.Language, c.First);
    // A copy, since the second PrepareSession works on the same session.
    const std::string label = s.OffsetLabel;
    s.ModelName = "Marlet 9000";
    // The table already holds the right names from the first call. Overwriting them proves that
    // the check below sees a new read.
    s.ModelTable.fill("stale");
    PrepareSession(s);
    EXPECT_EQ(s.ModelTable[0], "Marlet 120") << "the table is read even so";
    EXPECT_EQ(s.OffsetLabel, label);
    EXPECT_EQ(s.OffsetLabel.size(), c.LabelSize);
    EXPECT_EQ(s.SkipSessionEnd, c.SkipSessionEnd);
    EXPECT_EQ(s.Cmd.SessionEndCmd, c.SessionEnd);
  }
}

// Row 7 is prepared first, then row 6. The mono profile replaces the start and end commands, the
// flag and the label, but does not touch the colour prefix, so that one stays from the colour
// model.
TEST(ModelProfile, SwitchFromColourToMonoKeepsColourOffsetPrefix) {
  for (const auto& lang : Languages) {
    SCOPED_TRACE(lang.Language);
    Session s = Prepared(lang.Language, lang.Rows[6]);
    s.ModelName = std::string(lang.Rows[5]);
    PrepareSession(s);
    EXPECT_EQ(s.Cmd.ColourOffsetPrefix, ColourPrefix);
    EXPECT_EQ(s.Cmd.SessionStartCmd, MonoStart);
    EXPECT_EQ(s.Cmd.SessionEndCmd, MonoEnd);
    EXPECT_TRUE(s.SkipSessionEnd);
    EXPECT_EQ(s.OffsetLabel.size(), 136u);
  }
}

// In this direction nothing of the old profile remains in the fields checked: the label shrinks
// from 136 to 80 characters, the flag is cleared, and the colour prefix is filled in.
TEST(ModelProfile, SwitchFromMonoToColourTakesTheColourProfile) {
  Session s = Prepared(Language::German, "Marlet 2200 /Breit");
  s.ModelName = "Marlet TINTA";
  PrepareSession(s);
  EXPECT_EQ(s.OffsetLabel, GermanNarrowLabel);
  EXPECT_FALSE(s.SkipSessionEnd);
  EXPECT_EQ(s.Cmd.SessionEndCmd, ColourEnd);
  EXPECT_EQ(s.Cmd.ColourOffsetPrefix, ColourPrefix);
}

TEST(ModelProfile, ColourModelIsTheSeventhRow) {
  for (const auto& lang : Languages) {
    const Session s = Prepared(lang.Language, lang.Rows[0]);
    // ColourModelRow counts from 1 and the array from 0. The session was prepared for the first
    // row, so the check also shows that the table is filled to its end whichever model is chosen.
    EXPECT_EQ(s.ModelTable[ColourModelRow - 1], "Marlet TINTA") << lang.Language;
  }
}

}  // namespace
}  // namespace marletcal::test
