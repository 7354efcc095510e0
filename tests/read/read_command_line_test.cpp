/*
 * Feeds argument lists to the parser of the reader's command line and checks which outcome comes
 * back: the options to run with, help, version or an error. Parse builds from strings the argc and
 * argv that main would get, and the tests walk tables of such lists through it. English errors are
 * compared word for word; in the other languages an error must differ from the English one and
 * keep a given word.
 */
#include "read/program/read_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/language_printing.h"

namespace marletcal {
namespace {

ParsedReadCommandLine Parse(std::vector<std::string> arguments, Language language = Language::English) {
  // The program's name goes first, as in main, and before any pointer is taken, since inserting
  // moves the strings.
  arguments.insert(arguments.begin(), "marletcal-read");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  // The closing null is not counted in arguments.size(), just as main's argv ends one past argc.
  argv.push_back(nullptr);
  return ParseReadCommandLine(static_cast<int>(arguments.size()), argv.data(), language);
}

TEST(ReadCommandLine, OptionsAndTheFile) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Input, Annotate;  // expected
    bool Json;
  };
  const Case cases[] = {
      {{"sheet.png"}, "sheet.png", "", false},
      {{"-"}, "-", "", false},
      {{"--json", "scan.tif"}, "scan.tif", "", true},
      {{"--annotate", "out.png", "scan.jpg", "--json"}, "scan.jpg", "out.png", true},  // options after the file too
      {{"--annotate=out.png", "scan.jpg"}, "scan.jpg", "out.png", false},
      {{"--ann=out.png", "scan.jpg"}, "scan.jpg", "out.png", false},  // a long option shortened
      {{"--json", "--", "-scan.png"}, "-scan.png", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const ParsedReadCommandLine parsed = Parse(c.Arguments);
    ASSERT_TRUE(parsed.Run) << parsed.Error;
    EXPECT_EQ(parsed.Run->Input, c.Input);
    EXPECT_EQ(parsed.Run->AnnotatePath, c.Annotate);
    EXPECT_EQ(parsed.Run->Json, c.Json);
  }
}

TEST(ReadCommandLine, UsageErrorsSayWhat) {
  // Errors are compared whole: --json=yes is named without its value, and a lone - is refused as
  // the picture's name though it stands for standard input as the scan.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "give the scan to read: a PNG, JPEG, TIFF or PNM file, or - for standard input"},
      {{"a.png", "b.png"}, "only one scan at a time"},
      {{"--colour", "a.png"}, "unknown option --colour"},
      {{"-x", "a.png"}, "unknown option -x"},
      {{"--json=yes", "a.png"}, "unknown option --json"},
      {{"a.png", "--annotate"}, "--annotate needs a value"},
      {{"--annotate=", "a.png"}, "--annotate needs a file name"},
      {{"--annotate", "-", "a.png"}, "--annotate needs a file name"},
  };
  for (const auto& [arguments, error] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ParsedReadCommandLine parsed = Parse(arguments);
    EXPECT_FALSE(parsed.Run);
    EXPECT_EQ(parsed.Error, error);
  }
  // Help is set even though an unknown option follows it.
  EXPECT_TRUE(Parse({"--help", "--bogus"}).Help);
  EXPECT_TRUE(Parse({"--version"}).Version);
}

// Each language has its own help and errors, every blank filled; the options
// and file names stay as they are typed.
TEST(ReadCommandLine, HelpAndErrorsInEachLanguage) {
  for (const Language language : {Language::French, Language::German, Language::Italian, Language::Spanish}) {
    SCOPED_TRACE(language);
    const std::string_view help = ReadHelpText(language);
    EXPECT_NE(help, ReadHelpText(Language::English));
    for (const char* option : {"marletcal-read [--json]", "--annotate", "--help, --version", "1200"})
      EXPECT_NE(help.find(option), std::string_view::npos) << option;
    // The second of each pair is a piece of the error that translation must leave as it is.
    const std::pair<std::vector<std::string>, std::string_view> cases[] = {
        {{}, "PNG"},
        {{"-x", "a.png"}, "-x"},
        {{"--colour", "a.png"}, "--colour"},
        {{"a.png", "--annotate"}, "--annotate"},
        {{"--annotate=", "a.png"}, "--annotate"},
    };
    for (const auto& [arguments, kept] : cases) {
      SCOPED_TRACE(testing::PrintToString(arguments));
      const ParsedReadCommandLine parsed = Parse(arguments, language);
      ASSERT_FALSE(parsed.Run);
      EXPECT_NE(parsed.Error, Parse(arguments).Error);
      EXPECT_NE(parsed.Error.find(kept), std::string::npos) << parsed.Error;
      // No argument here holds a brace, so one in the error would be a placeholder left unfilled.
      EXPECT_EQ(parsed.Error.find('{'), std::string::npos) << parsed.Error;
    }
  }
}

}  // namespace
}  // namespace marletcal
