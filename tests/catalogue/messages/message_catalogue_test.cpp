#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/messages/messages.h"
#include "support/language_printing.h"

namespace marletcal {
namespace {

std::vector<Message> EveryMessage() {
  std::vector<Message> all;
  for (int m = 0; m <= static_cast<int>(LastMessage); ++m) all.push_back(static_cast<Message>(m));
  return all;
}

// The placeholders of a text, and whatever else follows a brace.
std::multiset<std::string> Placeholders(std::string_view text) {
  std::multiset<std::string> found;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
    found.insert(std::string(text.substr(at, 3)));
  return found;
}

// Each language says every message in words of its own, with the same
// placeholders as the English one, all of the one kind; a message is empty
// (a cause without a hint) in every language or in none.
TEST(MessageCatalogue, EveryLanguageHasEveryMessageWithTheSamePlaceholders) {
  for (const Message message : EveryMessage()) {
    const std::string_view english = Text(message, Language::English);
    SCOPED_TRACE(english);
    for (const std::string& placeholder : Placeholders(english)) {
      ASSERT_EQ(placeholder.size(), 3u);
      EXPECT_TRUE(placeholder[1] >= '1' && placeholder[1] <= '9' && placeholder[2] == '}') << placeholder;
    }
    EXPECT_EQ(english.find('%'), std::string_view::npos);
    for (const Language language : Languages) {
      SCOPED_TRACE(language);
      const std::string_view text = Text(message, language);
      EXPECT_NE(text, "?");
      EXPECT_EQ(text.empty(), english.empty()) << text;
      EXPECT_EQ(Placeholders(text), Placeholders(english)) << text;
      if (language != Language::English && !text.empty()) {
        EXPECT_NE(text, english);
      }
    }
  }
}

TEST(MessageCatalogue, FilledReplacesEachPlaceholderByItsValue) {
  struct Case {
    std::string_view Text;
    std::vector<std::string_view> Values;
    std::string Filled;
  };
  const Case cases[] = {
      {"a {1} b {1}", {"x{1}"}, "a x{1} b x{1}"},  // every one, and a value is not filled again
      {"{2} before {1}", {"one", "two"}, "two before one"},
      {"{1} of {3}", {"x"}, "x of {3}"},  // no value: kept
      {"{0} {10} {", {"x"}, "{0} {10} {"},  // one digit from 1 to 9 between braces
      {"no placeholder", {"x"}, "no placeholder"},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    std::string filled;
    switch (c.Values.size()) {
      case 0: filled = Filled(c.Text, {}); break;
      case 1: filled = Filled(c.Text, {c.Values[0]}); break;
      default: filled = Filled(c.Text, {c.Values[0], c.Values[1]}); break;
    }
    EXPECT_EQ(filled, c.Filled);
  }
  EXPECT_EQ(Text(Message::TooSmall, Language::English, {"79", "20"}),
            "This program needs a terminal of at least 80 x 25 characters. Please enlarge it (now 79 x 20).");
}

TEST(MessageCatalogue, LanguagesHaveTheirBuildNamesAndDecimalMarks) {
  const std::pair<Language, std::string_view> names[] = {{Language::English, "English"},
                                                         {Language::French, "French"},
                                                         {Language::German, "German"},
                                                         {Language::Italian, "Italian"},
                                                         {Language::Spanish, "Spanish"}};
  for (const auto& [language, name] : names) {
    EXPECT_EQ(LanguageName(language), name);
    EXPECT_EQ(DecimalSeparator(language), language == Language::English ? '.' : ',') << name;
  }
}

}  // namespace
}  // namespace marletcal
