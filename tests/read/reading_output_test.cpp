/*
 * Checks what becomes of a finished sheet reading: its JSON line, its sentences in several
 * languages, and the picture that outlines the rows it found. Small builders make readings by
 * hand, and the tests alter copies of them before passing them on, so no sheet is analysed here.
 * Text is compared as whole strings, or searched where many languages share one check. The picture
 * is checked first as a grid of ink marks, then written as a PNG in a temporary folder and decoded
 * again. The pixel positions in the annotation tests follow from the box geometry set in the row
 * builder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "read/decoding/image_decoding.h"
#include "read/reporting/reading_json.h"
#include "read/reporting/reading_messages.h"
#include "read/reporting/sheet_annotation.h"
#include "support/language_printing.h"

namespace marletcal {
namespace {

// The box spans x 20 to 60 and y top to top + 21, with its corners in order around it. A row with
// top 10 thus has its edges at y 10 and 31, the coordinates the annotation tests probe, so a
// change of size here moves those expectations too.
RowReading Row(int value, double offset, double top) {
  return {.Value = value, .Offset = offset,
          .Outline = {ImagePoint{20, top}, ImagePoint{60, top}, ImagePoint{60, top + 21}, ImagePoint{20, top + 21}}};
}

// The numbers are picked to need rounding when printed: 2.64 becomes 2.6, 0.974 becomes 0.97 and
// 1.338 becomes 1.34. ChosenRow is an index into Rows, so 1 means the row with value 3, whose top
// is at y 40.
SheetReading Pattern() {
  return {.Pattern = SheetPattern::Calibration, .Value = 3, .Estimate = 2.64, .Residual = std::nullopt,
          .Quality = 0.974, .AtLimit = false, .Rows = {Row(4, 1.338, 10), Row(3, -0.004, 40), Row(2, -1.5, 70)},
          .ChosenRow = 1};
}

// With ValuePlaced false the 0 passed as the value carries no meaning, and the JSON shows null for
// it instead of 0.
RowReading ConfirmationRow(double offset) {
  RowReading row = Row(0, offset, 10);
  row.ValuePlaced = false;
  return row;
}

// A reading with a residual in place of a value and an estimate. Its one row has the residual as
// its offset, so both print as the same number.
SheetReading Confirmation(double residual) {
  return {.Pattern = SheetPattern::AlignmentConfirmation, .Value = std::nullopt, .Estimate = std::nullopt,
          .Residual = residual, .Quality = 0.5, .AtLimit = false, .Rows = {ConfirmationRow(residual)},
          .ChosenRow = std::nullopt};
}

TEST(ReadingOutput, JsonIsExactlyTheScriptsFormat) {
  SheetReading atLimit = Pattern();
  atLimit.Pattern = SheetPattern::Alignment;
  atLimit.Value = -8;
  atLimit.Estimate = -9.96;
  atLimit.AtLimit = true;
  atLimit.Rows.resize(1);
  // Compared character by character, so key order, spaces and the number of decimals all count.
  // Two roundings are easy to get wrong: the offset -0.004 must come out as 0.00 without a minus
  // sign, and the estimate -9.96 as -10.0 with its decimal kept.
  const std::pair<SheetReading, std::string> cases[] = {
      {Pattern(),
       R"({"pattern": "calibration", "value": 3, "estimate": 2.6, "residual": null, "quality": 0.97, )"
       R"("at_limit": false, "rows": [{"value": 4, "offset": 1.34}, {"value": 3, "offset": 0.00}, )"
       R"({"value": 2, "offset": -1.50}]})"},
      {atLimit,
       R"({"pattern": "alignment", "value": -8, "estimate": -10.0, "residual": null, "quality": 0.97, )"
       R"("at_limit": true, "rows": [{"value": 4, "offset": 1.34}]})"},
      {Confirmation(-0.304),
       R"({"pattern": "alignment-confirmation", "value": null, "estimate": null, "residual": -0.30, )"
       R"("quality": 0.50, "at_limit": false, "rows": [{"value": null, "offset": -0.30}]})"},
  };
  for (const auto& [reading, json] : cases) EXPECT_EQ(ReadingJson(reading), json);
}

TEST(ReadingOutput, EnglishSaysWhatToDo) {
  SheetReading atLimit = Pattern();
  atLimit.Value = 20;
  atLimit.AtLimit = true;
  const Language english = Language::English;
  EXPECT_EQ(DescribeReading(Pattern(), english), "Calibration Pattern: type 3 (estimate 2.6, quality 0.97).");
  EXPECT_EQ(DescribeReading(atLimit, english),
            "Calibration Pattern: the best value lies beyond the printed rows. Type 20, the nearest end, then print "
            "the pattern again and read it once more.");
  // 0.49 and -0.5 sit on either side of the half-step limit. The size counts and not the sign, and
  // exactly half a step already asks for another print.
  EXPECT_EQ(DescribeReading(Confirmation(0.49), english),
            "Black/Color Alignment Confirmation: an offset of 0.49 steps remains, less than half a step: the value "
            "is right.");
  EXPECT_EQ(DescribeReading(Confirmation(-0.5), english),
            "Black/Color Alignment Confirmation: an offset of -0.50 steps remains, half a step or more: print the "
            "pattern again and read it.");
  // The detail follows the sentence in brackets, with its text unchanged.
  EXPECT_EQ(DescribeRefusal({.Reason = RefusalReason::TooFewRows, .Detail = AsIs("3 rows")}, english),
            "The sheet cannot be read: too few rows were found on it. (3 rows)");
}

// Every language fills in every sentence, with its own decimal comma, and
// says something of its own for each case.
TEST(ReadingOutput, EveryLanguageHasEverySentence) {
  SheetReading atLimit = Pattern();
  atLimit.AtLimit = true;
  // Kept outside the language loop, so a sentence left in another language's wording fails as well
  // as two cases that share one within a language.
  std::set<std::string> seen;
  for (const Language language : Languages) {
    SCOPED_TRACE(language);
    const Language texts = language;
    const bool comma = language != Language::English;
    // The checks below pick sentences by position: 0 must stay the plain pattern, and 2 the
    // confirmation with residual 0.2. Residuals 0.2 and 1.2 fall on either side of half a step and
    // so bring out both confirmation sentences.
    std::vector<std::string> sentences = {DescribeReading(Pattern(), texts), DescribeReading(atLimit, texts),
                                          DescribeReading(Confirmation(0.2), texts),
                                          DescribeReading(Confirmation(1.2), texts)};
    // The reasons are listed by hand, so a new one gets no check here until it is added.
    for (RefusalReason reason : {RefusalReason::NoPattern, RefusalReason::TooFewRows, RefusalReason::RowsNotPlaced,
                                 RefusalReason::PoorFit, RefusalReason::InksNotTold}) {
      sentences.push_back(DescribeRefusal({.Reason = reason, .Detail = {}}, texts));
    }
    EXPECT_NE(sentences[0].find(comma ? "2,6" : "2.6"), std::string::npos) << sentences[0];
    EXPECT_NE(sentences[0].find(comma ? "0,97" : "0.97"), std::string::npos) << sentences[0];
    EXPECT_NE(sentences[2].find(comma ? "0,20" : "0.20"), std::string::npos) << sentences[2];
    for (const std::string& s : sentences) {
      // A brace left in the text means a placeholder was not filled in.
      EXPECT_EQ(s.find('{'), std::string::npos) << s;
      EXPECT_TRUE(seen.insert(s).second) << "said twice: " << s;
    }
  }
}

// A message of the analysis or a decoder comes out in the language with its
// values, a value that is a message itself worded too; text that is no
// message (a library's own words, a path) as it is.
TEST(ReadingOutput, AnalysisAndDecoderWordsInTheLanguage) {
  // Wording has to go down through nested messages. In the German standard input case both values
  // of the outer message are messages, and the second holds plain text of its own: the two are
  // worded in German, while "No space left on device" stays as given.
  const struct {
    Language In;
    Saying What;
    std::string Said;
  } cases[] = {
      {Language::French, {Message::ReadTooFewRowsToFit, {AsIs("7")}},
       "7 lignes de barres trouvées, trop peu pour l'ajustement"},
      {Language::German, {Message::ReadPatternRowsMissing, {AsIs("19"), AsIs("21")}},
       "19 der 21 Zeilen des Musters gefunden, daher sind ihre Werte nicht bekannt: Scannen Sie das ganze Muster"},
      {Language::Spanish, {Message::ReadImageCorrupt, {AsIs("sheet.pgm"), AsIs("PNM"), {Message::ReadFileEndsEarly}}},
       "sheet.pgm: la imagen PNM está cortada o dañada (el archivo termina antes de tiempo)"},
      {Language::Italian,
       {Message::ReadImageCorrupt, {AsIs("a.jpg"), AsIs("JPEG"), AsIs("Premature end of JPEG file")}},
       "a.jpg: l'immagine JPEG è troncata o danneggiata (Premature end of JPEG file)"},
      {Language::German,
       {Message::CannotRead,
        {{Message::ReadStandardInput}, {Message::ReadCannotMakeTemporaryCopy, {AsIs("No space left on device")}}}},
       "Standardeingabe kann nicht gelesen werden: kann keine temporäre Kopie anlegen: No space left on device"},
      {Language::French, {Message::ReadCannotOpen, {AsIs("scan 1.png"), AsIs("No such file or directory")}},
       "impossible d'ouvrir scan 1.png : No such file or directory"},
      {Language::Spanish, {Message::ReadImageCorrupt, {AsIs("x.tif"), AsIs("TIFF"), AsIs("")}},
       "x.tif: la imagen TIFF está cortada o dañada ()"},
      {Language::Italian, {Message::ReadNotAnImage, {AsIs("notes.txt")}},
       "notes.txt non è un'immagine PNG, JPEG, TIFF o PNM"},
      // A path that reads as a message stays a path.
      {Language::French, {Message::ReadFileEmpty, {AsIs("out of memory")}}, "out of memory est vide"},
      {Language::French, AsIs("an unforeseen message"), "an unforeseen message"},
      {Language::English, {Message::ReadTooFewRowsToFit, {AsIs("7")}}, "7 rows of bars found, too few to fit"},
  };
  for (const auto& c : cases) EXPECT_EQ(Word(c.What, c.In), c.Said) << c.Said;
  // The detail in brackets is a message here, so it must come out in the same language as the
  // sentence before it.
  EXPECT_EQ(DescribeRefusal({.Reason = RefusalReason::NoPattern, .Detail = {Message::ReadNoRowsOfBars}}, Language::German),
            "Das Blatt kann nicht gelesen werden: Darauf wurde kein Muster gefunden. (keine Zeilen mit Balken "
            "gefunden)");
  EXPECT_EQ(DescribeRefusal({.Reason = RefusalReason::InksNotTold,
                             .Detail = {Message::ReadTwoDarknesses}},
                            Language::Italian),
            "Il foglio non può essere letto: le sue righe nere e a colori si somigliano in bianco e nero. Acquisirlo "
            "in grigio o a colori. (ogni riga della conferma porta barre di due intensità)");
}

TEST(ReadingOutput, AnnotationOutlinesRowsAndMarksTheChosenOne) {
  const GreyImage sheet{.Width = 120, .Height = 100, .DotsPerInch = 150,
                        .Pixels = std::vector<std::uint8_t>(120 * 100, 255)};
  const SheetAnnotation annotation = Annotate(sheet, Pattern());
  // Fatal checks, because the lookups below index Marks without testing bounds.
  ASSERT_GT(annotation.Width, 120);  // the sheet and the labels' strip
  ASSERT_EQ(annotation.Height, 100);
  // Marks is stored row by row at the annotation's own width, which is larger than the sheet's
  // 120, so the sheet's width would give the wrong pixel.
  auto at = [&](int x, int y) { return annotation.Marks[static_cast<std::size_t>(y * annotation.Width + x)]; };
  EXPECT_EQ(at(20, 10), AnnotationInk::Row);        // a corner of the first row
  EXPECT_EQ(at(40, 31), AnnotationInk::Row);        // its bottom edge
  EXPECT_EQ(at(40, 40), AnnotationInk::ChosenRow);  // the chosen row's top edge
  EXPECT_EQ(at(40, 20), AnnotationInk::None);       // inside a row
  // Each row's label in the strip, level with the row, none over the sheet.
  auto inkIn = [&](int top, int bottom, AnnotationInk ink, int fromX, int toX) {
    int n = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = fromX; x < toX; ++x) n += at(x, y) == ink;
    }
    return n;
  };
  // Ten pixels is a low bar that shows something was written without tying the test to the shapes
  // of the digits.
  EXPECT_GT(inkIn(10, 31, AnnotationInk::Label, 120, annotation.Width), 10);
  EXPECT_GT(inkIn(40, 61, AnnotationInk::ChosenRow, 120, annotation.Width), 10);
  // The chosen row's label is drawn in the chosen ink, so its band holds no ordinary label ink.
  EXPECT_EQ(inkIn(40, 61, AnnotationInk::Label, 0, annotation.Width), 0);
  EXPECT_EQ(inkIn(0, 100, AnnotationInk::Label, 0, 120), 0);

  // The process id keeps test processes running at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("annotation-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "sheet.png").string();
  ASSERT_EQ(WriteAnnotatedPng(sheet, annotation, path), std::nullopt);
  const DecodeResult back = DecodeImageFile(path);
  ASSERT_TRUE(std::holds_alternative<GreyImage>(back));
  const GreyImage& picture = std::get<GreyImage>(back);
  // PNG stores resolution as whole pixels per metre, and 150 dots per inch is about 5905.5 of
  // them, so getting exactly 150 back depends on rounding.
  EXPECT_EQ(picture.DotsPerInch, 150);
  EXPECT_EQ(picture.Width, annotation.Width);
  EXPECT_LT(picture.At(40, 40), 255);  // the chosen row in colour, darker than paper
  EXPECT_EQ(picture.At(40, 20), 255);
  // One entry means that writing left nothing beside the finished picture.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator{}), 1);
  // The folder "missing" is never created, so the write fails with ENOENT, and the error must
  // carry the path and the system's text for it.
  const std::string missing = (folder / "missing" / "sheet.png").string();
  const std::optional<Saying> error = WriteAnnotatedPng(sheet, annotation, missing);
  ASSERT_TRUE(error);
  EXPECT_EQ(*error, (Saying{Message::CannotWrite, {AsIs(missing), AsIs(std::strerror(ENOENT))}}))
      << Word(*error, Language::English);
  std::filesystem::remove_all(folder);
}

// An odd value on a pattern whose rows go by two: the place between the two
// rows is marked, with the value in the strip, and neither row is marked as
// the one chosen (the nearer row is not the value to type). At either end
// of the rows' range a row holds the value again.
TEST(ReadingOutput, AnnotationMarksAValueBetweenTwoRowsBetweenThem) {
  const GreyImage sheet{.Width = 120, .Height = 100, .DotsPerInch = 150,
                        .Pixels = std::vector<std::uint8_t>(120 * 100, 255)};
  // Rows 6, 4 and 2 with their middles at 20.5, 50.5 and 80.5.
  SheetReading reading = Pattern();
  reading.Rows = {Row(6, 2.1, 10), Row(4, 0.1, 40), Row(2, -1.9, 70)};
  // An odd value is marked midway between its neighbours' middles: 5 lies between 20.5 and 50.5,
  // at 35.5, hence pixel row 35, and 3 lies between 50.5 and 80.5, at 65.5, hence 65.
  const struct {
    int Value;
    std::size_t Nearer;
    int MarkY;  // where the mark crosses the sheet, or -1: the chosen row's box
  } cases[] = {{5, 1, 35}, {3, 1, 65}, {4, 1, -1}, {6, 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    reading.Value = c.Value;
    // ChosenRow names a row even when that row's value differs from the reading's: for 5 it points
    // at the row with value 4. The index alone therefore does not tell whether to mark a box or a
    // gap.
    reading.ChosenRow = c.Nearer;
    const SheetAnnotation annotation = Annotate(sheet, reading);
    auto at = [&](int x, int y) { return annotation.Marks[static_cast<std::size_t>(y * annotation.Width + x)]; };
    auto chosenIn = [&](int top, int bottom, int fromX, int toX) {
      int n = 0;
      for (int y = top; y < bottom; ++y) {
        for (int x = fromX; x < toX; ++x) n += at(x, y) == AnnotationInk::ChosenRow;
      }
      return n;
    };
    if (c.MarkY < 0) {
      // Tops are 30 apart from y 10, so index 0 gives 10 and index 1 gives 40. Equal counts for
      // the whole sheet and for the band around this box show that no chosen ink lies elsewhere on
      // the sheet.
      const int top = 10 + 30 * static_cast<int>(c.Nearer);
      EXPECT_EQ(at(40, top), AnnotationInk::ChosenRow);
      EXPECT_EQ(chosenIn(0, 100, 0, 120), chosenIn(top - 1, top + 23, 0, 120));
      continue;
    }
    // Near both ends and in the middle of the boxes' span from 20 to 60, so a short tick at one
    // side would not pass.
    for (const int x : {22, 40, 58}) EXPECT_EQ(at(x, c.MarkY), AnnotationInk::ChosenRow) << x;
    EXPECT_EQ(at(40, 40), AnnotationInk::Row);  // the nearer row's box as any other
    EXPECT_EQ(at(40, 61), AnnotationInk::Row);
    // The mark, across the sheet and as the value in the strip, and nothing
    // else in the chosen colour.
    EXPECT_EQ(chosenIn(0, 100, 0, 120), chosenIn(c.MarkY - 2, c.MarkY + 3, 0, 120));
    // This band and the two in the next check cover the strip without overlap. For a mark at 35
    // they are rows 31 to 39, 0 to 30 and 40 to 99, so the value must be written level with the
    // mark and nowhere else.
    EXPECT_GT(chosenIn(c.MarkY - 4, c.MarkY + 5, 120, annotation.Width), 10);
    EXPECT_EQ(chosenIn(0, c.MarkY - 4, 120, annotation.Width) + chosenIn(c.MarkY + 5, 100, 120, annotation.Width), 0);
  }
}

}  // namespace
}  // namespace marletcal
