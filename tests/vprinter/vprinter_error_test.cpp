// The virtual printer's system errors, worded at the program's edge in each
// language from what the lower layers report.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "vprinter/vprinter_error.h"
#include "vprinter/vprinter_messages.h"

namespace marletcal::test {
namespace {

using Kind = VprinterErrorKind;

struct KindCase {
  Kind What;
  bool NamesSubject;
  bool NamesDetail;
};

constexpr KindCase Kinds[] = {
    {Kind::CannotRead, true, true},         {Kind::CannotLookAt, true, true},
    {Kind::CannotMakeFifo, true, true},     {Kind::NotAFifo, true, false},
    {Kind::CannotOpenForReading, true, true}, {Kind::FifoBecameLink, true, false},
    {Kind::FifoReplaced, true, false},      {Kind::CannotWaitOn, true, true},
    {Kind::CannotWatchSignals, false, true}, {Kind::CannotListen, true, true},
    {Kind::NoListenAddress, true, false},   {Kind::CannotTakeConnection, true, true},
    {Kind::CannotWaitOnConnection, false, true}, {Kind::CannotMakeFolder, true, true},
    {Kind::CannotOpenFolder, true, true},   {Kind::CannotReadFolder, true, true},
    {Kind::FolderHoldsSheet, true, true},   {Kind::PictureAlreadyThere, true, false},
    {Kind::CannotCreate, true, true},       {Kind::CannotWrite, true, true},
    {Kind::NoMemoryForPicture, true, false}, {Kind::FontLibraryFailed, false, false},
    {Kind::CannotLoadFont, true, false},    {Kind::FontHasNoSize, true, true},
};

// Every kind has its own words in every language, with what it is about and
// the system's reason as they came, and no blank left; a translation is not
// the English left in place.
TEST(VprinterError, EveryKindIsWordedInEachLanguage) {
  for (const char* language : {"English", "French", "German", "Italian", "Spanish"}) {
    SCOPED_TRACE(language);
    const VprinterMessages& messages = VprinterMessagesIn(language);
    std::set<std::string> seen;
    for (const KindCase& c : Kinds) {
      const VprinterError error{c.What, "/tmp/x-ordner", "Permission denied"};
      const std::string words = Worded(error, messages);
      SCOPED_TRACE(words);
      EXPECT_EQ(words.find('{'), std::string::npos);
      EXPECT_EQ(words.find("/tmp/x-ordner") != std::string::npos, c.NamesSubject);
      EXPECT_EQ(words.find("Permission denied") != std::string::npos, c.NamesDetail);
      EXPECT_TRUE(seen.insert(words).second) << "two kinds with the same words";
      if (std::string_view(language) != "English") {
        const std::string english = Worded(error, VprinterMessagesIn("English"));
        EXPECT_NE(words, english);
      }
    }
  }
}

// Whole lines, so that a kind worded with another kind's text shows.
TEST(VprinterError, LinesAsTheUserReadsThem) {
  struct Case {
    const char* Language;
    VprinterError Error;
    const char* Says;
  };
  const Case cases[] = {
      {"English", {Kind::CannotRead, "in.bin", "No such file or directory"},
       "cannot read in.bin: No such file or directory"},
      {"German", {Kind::CannotRead, "in.bin", "No such file or directory"},
       "in.bin kann nicht gelesen werden: No such file or directory"},
      {"German", {Kind::CannotOpenFolder, "bilder", "Permission denied"},
       "der Ordner bilder kann nicht geöffnet werden: Permission denied"},
      {"German", {Kind::FolderHoldsSheet, "bilder", "sheet-004.png"},
       "bilder enthält schon sheet-004.png und bleibt, wie er ist: geben Sie --out einen leeren oder neuen Ordner"},
      {"French", {Kind::CannotListen, "127.0.0.1:9100", "Address already in use"},
       "impossible d'écouter sur 127.0.0.1:9100 : Address already in use"},
      {"French", {Kind::FontHasNoSize, "mono.ttf", "24"}, "la police mono.ttf n'a pas la taille 24"},
      {"Spanish", {Kind::FifoReplaced, "cola", ""},
       "cola ya no es la FIFO servida: en su lugar hay otro fichero, y no se lee"},
      // A name that looks like a blank is a name like any other.
      {"English", {Kind::CannotWrite, "/out/{REASON}.png", "{PATH}"}, "cannot write /out/{REASON}.png: {PATH}"},
      {"English", {Kind::None, "a", "b"}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Worded(c.Error, VprinterMessagesIn(c.Language)), c.Says) << c.Language << " " << c.Says;
}

}  // namespace
}  // namespace marletcal::test
