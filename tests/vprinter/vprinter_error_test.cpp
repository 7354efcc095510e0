// The virtual printer's system errors, worded at the program's edge in each
// language from what the lower layers report.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/messages/messages.h"
#include "support/language_printing.h"
#include "vprinter/vprinter_error.h"

namespace marletcal::test {
namespace {

// Each error with what it names: {1} what it is about, {2} the system's
// reason (or the sheet, the size).
struct ErrorCase {
  Message What;
  bool NamesSubject;
  bool NamesReason;
};

constexpr ErrorCase Errors[] = {
    {Message::CannotRead, true, true},           {Message::CannotLookAt, true, true},
    {Message::CannotMakeFifo, true, true},       {Message::NotAFifo, true, false},
    {Message::CannotOpenForReading, true, true}, {Message::FifoBecameLink, true, false},
    {Message::FifoReplaced, true, false},        {Message::CannotWaitOn, true, true},
    {Message::CannotWatchSignals, false, true},  {Message::CannotListen, true, true},
    {Message::NoListenAddress, true, false},     {Message::CannotTakeConnection, true, true},
    {Message::CannotWaitOnConnection, true, true}, {Message::CannotMakeFolder, true, true},
    {Message::CannotOpenFolder, true, true},     {Message::CannotReadFolder, true, true},
    {Message::FolderHoldsSheet, true, true},     {Message::PictureAlreadyThere, true, false},
    {Message::CannotCreate, true, true},         {Message::CannotWrite, true, true},
    {Message::NoMemoryForPicture, true, false},  {Message::FontLibraryFailed, false, false},
    {Message::CannotLoadFont, true, false},      {Message::FontHasNoSize, true, true},
};

// In every language each error has words of its own that name what it is
// about and keep the system's reason, each once; none is another's words.
TEST(VprinterError, EveryErrorNamesItsSubjectAndReasonInEachLanguage) {
  for (const Language language : Languages) {
    SCOPED_TRACE(language);
    std::set<std::string> seen;
    for (const ErrorCase& c : Errors) {
      const std::string_view text = Text(c.What, language);
      SCOPED_TRACE(text);
      const auto count = [&](std::string_view mark) {
        std::size_t n = 0;
        for (std::size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) ++n;
        return n;
      };
      EXPECT_EQ(count("{1}"), c.NamesSubject ? 1u : 0u);
      EXPECT_EQ(count("{2}"), c.NamesReason ? 1u : 0u);
      EXPECT_EQ(count("{"), count("{1}") + count("{2}"));
      EXPECT_TRUE(seen.insert(std::string(text)).second) << "two errors with the same words";
    }
  }
}

// Whole lines, as the user reads them.
TEST(VprinterError, LinesAsTheUserReadsThem) {
  struct Case {
    Language In;
    VprinterError Error;
    const char* Says;
  };
  const Case cases[] = {
      {Language::English, {Message::CannotRead, "in.bin", "No such file or directory"},
       "cannot read in.bin: No such file or directory"},
      {Language::German, {Message::CannotRead, "in.bin", "No such file or directory"},
       "in.bin kann nicht gelesen werden: No such file or directory"},
      {Language::German, {Message::FolderHoldsSheet, "bilder", "sheet-004.png"},
       "bilder enthält schon sheet-004.png und bleibt, wie er ist: geben Sie --out einen leeren oder neuen Ordner"},
      {Language::French, {Message::CannotListen, "127.0.0.1:9100", "Address already in use"},
       "impossible d'écouter sur 127.0.0.1:9100 : Address already in use"},
      {Language::Spanish, {Message::CannotWatchSignals, "", "Too many open files"},
       "no se pueden vigilar las señales: Too many open files"},
      // A name that looks like a placeholder is a name like any other.
      {Language::English, {Message::CannotWrite, "/out/{2}.png", "{1}"}, "cannot write /out/{2}.png: {1}"},
      {Language::English, {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Worded(c.Error, c.In), c.Says) << c.In << " " << c.Says;
}

}  // namespace
}  // namespace marletcal::test
