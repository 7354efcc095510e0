// The virtual printer's command line: the usual conventions of option
// parsing (a value after '=' or as the next word, "--" ending the options,
// options and the file in any order) and the checks of each value.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "vprinter/command_line.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

// The options that differ from a plain run's, "name=value" each, in one line.
std::string Differences(const VprinterOptions& o) {
  const VprinterOptions plain;
  std::string out;
  const auto add = [&out](const std::string& name, const std::string& value) {
    // The space goes in only once something is there, so a plain run gives an empty string and the
    // first entry has no space before it.
    out += (out.empty() ? "" : " ") + name + "=" + value;
  };
  if (!o.InputFile.empty()) add("file", o.InputFile);
  if (!o.ServeFifo.empty()) add("serve", o.ServeFifo);
  // Host and port are joined without brackets, so "[::1]:9100" comes out as "::1:9100"; a bare
  // "9100" shows the host the parser filled in, 127.0.0.1.
  if (o.Listen) add("listen", o.Listen->Host + ":" + o.Listen->Port);
  if (o.IdleTimeout != plain.IdleTimeout) add("idle", std::to_string(o.IdleTimeout.count()));
  // The mode is typed in octal but printed in decimal: 0600 is 6 * 64, so the table expects 384.
  if (o.FifoMode != plain.FifoMode) add("mode", std::to_string(o.FifoMode));
  if (o.OutputFolder != plain.OutputFolder) add("out", o.OutputFolder);
  if (o.Render != plain.Render) add("render", "no");
  // This one is optional, so it prints whenever it was given, with no default to compare against.
  if (o.Columns) add("columns", std::to_string(*o.Columns));
  if (o.Faults.BidiError != plain.Faults.BidiError) add("bidi", std::to_string(o.Faults.BidiError));
  if (o.Faults.ColourError != plain.Faults.ColourError) add("colour", std::to_string(o.Faults.ColourError));
  // Compared with A4 rather than with the plain set, because Outcome hands the parser A4 as the
  // default paper; the two must change together.
  if (o.Sheets != Paper::A4) add("paper", "letter");
  if (o.FontPath != plain.FontPath) add("font", o.FontPath);
  return out;
}

struct CommandLineCase {
  // The views point into string literals, which outlive the table; text built at run time would
  // need an owner that lives as long.
  std::vector<std::string_view> Arguments;
  // The options that differ from a plain run's, "help", or the error.
  std::string Expected;
};

// Folds the parser's result into one string, so that one comparison covers success, help, version
// and failure. Help is asked first, which is why "--help --frobnicate" expects "help", and Run is
// dereferenced only after the test that it is set.
std::string Outcome(const std::vector<std::string_view>& arguments) {
  // The language is left to its default argument; the error texts in the table are English and
  // depend on that.
  const ParsedCommandLine parsed = ParseCommandLine(arguments, Paper::A4);
  if (parsed.Help) return "help";
  if (parsed.Version) return "version";
  if (!parsed.Run) return "error: " + parsed.Error;
  return Differences(*parsed.Run);
}

TEST(VprinterCommandLine, TakesValuesAfterAnEqualsSignOrAsTheNextWordAndEndsOptionsAtDashDash) {
  const CommandLineCase cases[] = {
      {{"--listen=9100"}, "listen=127.0.0.1:9100"},
      {{"--listen", "9100"}, "listen=127.0.0.1:9100"},
      {{"--listen=[::1]:9100", "--idle-timeout=5"}, "listen=::1:9100 idle=5"},
      {{"--idle-timeout", "86400", "--listen", "0"}, "listen=127.0.0.1:0 idle=86400"},
      {{"--serve=/tmp/p", "--mode=0600"}, "serve=/tmp/p mode=384"},
      {{"--out=a=b", "--paper=letter", "--columns=136", "--bidi-error=-3", "--colour-error", "4", "--font=f.ttf",
        "in.bin"},
       "file=in.bin out=a=b columns=136 bidi=-3 colour=4 paper=letter font=f.ttf"},
      {{"in.bin", "--no-render"}, "file=in.bin render=no"},
      {{"-"}, "file=-"},
      {{"--no-render", "--", "-weird.bin"}, "file=-weird.bin render=no"},
      {{"--", "--help"}, "file=--help"},
      {{"--help", "--frobnicate"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      // Each value is checked however it is given.
      {{"--listen="}, "error: --listen wants [HOST:]PORT such as 127.0.0.1:9100, not ''"},
      {{"--listen=host:65536"}, "error: --listen wants [HOST:]PORT such as 127.0.0.1:9100, not 'host:65536'"},
      {{"--listen"}, "error: --listen needs a value"},
      {{"a", "--out"}, "error: --out needs a value"},
      {{"--mode=0660", "a"}, "error: --mode belongs to --serve"},
      {{"--mode=999", "--serve=f"}, "error: --mode wants octal permissions such as 0660, not '999'"},
      {{"--columns=100", "a"}, "error: --columns is 80 or 136, not '100'"},
      {{"--paper=a5", "a"}, "error: --paper is a4 or letter, not 'a5'"},
      {{"--bidi-error=101", "a"}, "error: --bidi-error wants a whole number of steps, not '101'"},
      {{"--colour-error=x", "a"}, "error: --colour-error wants a whole number of steps, not 'x'"},
      {{"--idle-timeout=0", "--listen=9100"}, "error: --idle-timeout wants whole seconds from 1 to 86400, not '0'"},
      {{"--idle-timeout=1.5", "--listen=9100"}, "error: --idle-timeout wants whole seconds from 1 to 86400, not '1.5'"},
      {{"--idle-timeout=5", "a"}, "error: --idle-timeout belongs to --listen"},
      {{"--no-render=yes", "a"}, "error: --no-render takes no value"},
      {{"--frobnicate=1", "a"}, "error: unknown option --frobnicate"},
      {{"-x", "a"}, "error: unknown option -x"},
      {{"a", "--", "b"}, "error: only one input file"},
      {{"a", "--listen=9100"}, "error: give one of a FILE to read, --serve FIFO or --listen [HOST:]PORT"},
      {{}, "error: give one of a FILE to read, --serve FIFO or --listen [HOST:]PORT"},
  };
  for (const CommandLineCase& c : cases) {
    std::string line;
    // The command line is put together again for the failure message alone; each word brings its
    // own leading space, which also parts the first from the program's name.
    for (std::string_view a : c.Arguments) line += " " + std::string(a);
    EXPECT_EQ(Outcome(c.Arguments), c.Expected) << "marletcal-vprinter" << line;
  }
}

// Each language has its own help and errors, every blank filled; the options
// and their values stay as they are typed.
TEST(VprinterCommandLine, HelpAndErrorsInEachLanguage) {
  const std::string englishHelp = HelpText("letter", Language::English);
  for (const Language language : {Language::French, Language::German, Language::Italian, Language::Spanish}) {
    // Adds the language to failures inside this pass of the loop, printed through the stream
    // operator of language_printing.h.
    SCOPED_TRACE(language);
    const std::string help = HelpText("a4", language);
    EXPECT_NE(help, englishHelp);
    // A brace left in the text would be a blank that was not filled in.
    EXPECT_EQ(help.find('{'), std::string::npos);
    for (const char* option : {"--serve FIFO", "--listen", "--idle-timeout", "--paper", "--no-render", "--font"})
      EXPECT_NE(help.find(option), std::string::npos) << option;
    // The space and closing bracket pin the match to the place where the default is told, since a
    // bare "a4" could also match a list of the accepted papers.
    EXPECT_NE(help.find(" a4)"), std::string::npos) << "the default paper";
    struct ErrorCase {
      std::vector<std::string_view> Arguments;
      // Not always a word that was typed: for "--idle-timeout=0" it is the upper limit, 86400, and
      // for an empty command line it is "--serve FIFO".
      std::string_view Kept;  // what the message repeats of the command line
    };
    const ErrorCase cases[] = {
        {{"--paper=a5", "x"}, "a5"},          {{"--frobnicate", "x"}, "--frobnicate"},
        {{"--no-render=yes", "x"}, "--no-render"}, {{"--listen"}, "--listen"},
        {{"--idle-timeout=0", "--listen=1"}, "86400"}, {{"--colour-error=q", "x"}, "--colour-error"},
        {{}, "--serve FIFO"},
    };
    for (const ErrorCase& c : cases) {
      // The same arguments are parsed in both languages, so a difference between the two messages
      // comes from the language alone.
      const ParsedCommandLine english = ParseCommandLine(c.Arguments, Paper::A4, Language::English);
      const ParsedCommandLine parsed = ParseCommandLine(c.Arguments, Paper::A4, language);
      // An unexpected success ends the whole test here, leaving out the remaining cases and
      // languages, while the checks after it report and go on.
      ASSERT_FALSE(parsed.Run.has_value());
      EXPECT_NE(parsed.Error, english.Error);
      EXPECT_NE(parsed.Error.find(c.Kept), std::string::npos) << parsed.Error;
      EXPECT_EQ(parsed.Error.find('{'), std::string::npos) << parsed.Error;
    }
  }
}

}  // namespace
}  // namespace marletcal::test
