// The program as a user and a script run it: real runs of the built
// marletcal-read on sheets the virtual printer drew, their exit status,
// standard output and standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drawn_sheets.h"
#include "read/decoding/image_decoding.h"
#include "read/reporting/reading_messages.h"
#include "read/measuring/sheet_reading.h"
#include "read/sheet_distortions.h"
#include "read/test_image_files.h"
#include "session/build_config.h"
#include "catalogue/messages/messages.h"
#include "support/language_printing.h"

// POSIX leaves this declaration to the program. Run hands it to posix_spawn so that the child gets
// the test's own environment.
extern char** environ;

namespace marletcal::test {
namespace {

// Status stays -1 when the program could not be started or did not exit by itself, so it matches
// none of the statuses the tests expect.
struct Ran {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// The bytes as they are, without newline translation. A file that cannot be opened gives an empty
// string.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each test gets a new folder for its scans, its pictures and the captured output, and the folder
// goes with everything in it when the test ends.
class ReadProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "marletcal-read-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a string it may change.
    folder_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Returns the path, so that a call can stand inside an argument list.
  std::string File(const std::string& name, const FileBytes& bytes) {
    const std::string path = (folder_ / name).string();
    WriteBytes(path, bytes);
    return path;
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // The program with these arguments, standard input from `input` (or
  // /dev/null).
  Ran Run(std::vector<std::string> arguments, const std::string& input = "/dev/null") {
    // This is both the file to start and the child's argv[0].
    arguments.insert(arguments.begin(), READ_BINARY);
    // Output goes to files rather than pipes: the child cannot block on a full pipe while waitpid
    // waits for it. Both are truncated at each run, so a second run in the same test does not see
    // the first one's text.
    const std::filesystem::path out = folder_ / "stdout";
    const std::filesystem::path err = folder_ / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens these as its descriptors 0, 1 and 2 before the program starts; the test's
    // own streams stay as they are.
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    Ran ran;
    // posix_spawn returns an error number rather than -1, and takes the path as given without
    // searching PATH.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      // The exit status means something only after a normal exit; a program ended by a signal is
      // reported as -1.
      ran.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read after waitpid, when the child has written its last.
    ran.Out = Slurp(out);
    ran.Err = Slurp(err);
    return ran;
  }

  std::filesystem::path folder_;
};

// The job decides which error the reading should find: bidi for the calibration sheets, colour for
// the alignment ones. A confirmation leaves the difference between that error and the confirmed
// value.
DrawnSheet Sheet(PrintJob job, int bidi, int colour, int confirmed = 0) {
  return {.Job = job, .Language = Language::English, .Width = Carriage::Narrow, .BidiError = bidi, .ColourError = colour,
          .ConfirmedValue = confirmed, .FontPath = "", .Model = Inks::Black, .TitleHead = ""};
}

// The file carries the image's own resolution, so a resampled sheet is tagged with the resolution
// it was resampled to.
FileBytes Png(const GreyImage& image) {
  return PngBytes(RasterFromGrey(image), {.Samples = SampleLayout::Grey, .DotsPerInch = image.DotsPerInch});
}

// Each kind of sheet in a file format a scanner writes, read as a script
// reads it: the JSON line, nothing on standard error.
TEST_F(ReadProgram, JsonOfEachKindOfSheet) {
  struct Case {
    const char* Name;
    FileBytes Bytes;
    std::string Json;  // the start of the line, up to the rows
  };
  const GreyImage alignment = DrawSheet(Sheet(PrintJob::ColourPattern, 6, -3));
  // The numbers follow from the sheet's error. An error of 7 lies 7 - 20 = -13 steps from the row
  // printed 20. One of 23 lies 3 steps past it, so the value stops at 20 while the estimate says
  // 23. A confirmation at 4 with an error of 6 leaves 2.00.
  const Case cases[] = {
      {"calibration pattern, PNG", Png(DrawSheet(Sheet(PrintJob::CalibrationPattern, 7, -2))),
       R"({"pattern": "calibration", "value": 7, "estimate": 7.0, "residual": null, "quality": 1.00, )"
       R"("at_limit": false, "rows": [{"value": 20, "offset": -13.00}, )"},
      {"calibration pattern beyond its range, TIFF",
       TiffBytes(RasterFromGrey(DrawSheet(Sheet(PrintJob::CalibrationPattern, 23, -2))), {.DotsPerInch = 180}),
       R"({"pattern": "calibration", "value": 20, "estimate": 23.0, "residual": null, "quality": 1.00, )"
       R"("at_limit": true, "rows": [{"value": 20, "offset": 3.00}, )"},
      {"alignment pattern, colour JPEG",
       JpegBytes(RasterFromGrey(alignment), {.Samples = SampleLayout::Rgb, .DotsPerInch = 180}, 90),
       R"({"pattern": "alignment", "value": -3, "estimate": -3.0, "residual": null, )"},
      {"calibration confirmation, PNM",
       PnmBytes(RasterFromGrey(DrawSheet(Sheet(PrintJob::CalibrationConfirmation, 6, -2, 4))), {}, false),
       R"({"pattern": "calibration-confirmation", "value": null, "estimate": null, "residual": 2.00, )"},
      {"alignment confirmation, 16-bit PNG",
       PngBytes(RasterFromGrey(DrawSheet(Sheet(PrintJob::ColourConfirmation, 6, -2, -2))),
                {.Samples = SampleLayout::Rgb, .BitDepth = 16}),
       R"({"pattern": "alignment-confirmation", "value": null, "estimate": null, "residual": 0.00, )"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The file has no extension, so its name says nothing of the format.
    const Ran ran = Run({"--json", File("sheet", c.Bytes)});
    EXPECT_EQ(ran.Status, 0) << ran.Err;
    EXPECT_EQ(ran.Out.substr(0, c.Json.size()), c.Json) << ran.Out;
    EXPECT_EQ(ran.Out.back(), '\n');
    EXPECT_EQ(ran.Err, "");
  }
}

// For people: one line in the build's language, also from standard input.
TEST_F(ReadProgram, SaysTheValueInTheBuildsLanguageAlsoFromStandardInput) {
  const std::string sheet = File("sheet.pgm", PnmBytes(RasterFromGrey(Resampled(
                                                             DrawSheet(Sheet(PrintJob::CalibrationPattern, -5, -2)), 300)),
                                                         {}, false));
  // Both runs are over, with their output held in strings, before the loop checks the first, so it
  // does no harm that they share the output files.
  for (const Ran& ran : {Run({sheet}), Run({"-"}, sheet)}) {
    EXPECT_EQ(ran.Status, 0) << ran.Err;
    // Searching backwards from index 0 can match only at the start, so this asks whether the line
    // begins with the pattern's name.
    EXPECT_EQ(ran.Out.rfind(std::string(Text(Message::CalibrationPatternName, BuildLanguage)), 0), 0u) << ran.Out;
    // The spaces keep -5 from being found inside a longer number such as -51 or -5.0.
    EXPECT_NE(ran.Out.find(" -5 "), std::string::npos) << ran.Out;
    EXPECT_EQ(std::count(ran.Out.begin(), ran.Out.end(), '\n'), 1) << ran.Out;
  }
}

// Status 1 for a sheet or file that cannot be read, 2 for the command or the
// system; the reason on standard error, nothing on standard output.
TEST_F(ReadProgram, ExitStatusAndReasonWhenNothingIsRead) {
  const std::string text = File("text.png", Png(DrawSheet(Sheet(PrintJob::TextPage, 6, -2))));
  // The same kind of sheet with the pattern cropped away, so it decodes well and is refused only
  // by the reading.
  const std::string blank = File("blank.png", Png(Cropped(DrawSheet(Sheet(PrintJob::CalibrationPattern, 6, -2)), 0,
                                                          1950, 0, 0)));
  const FileBytes whole = Png(DrawSheet(Sheet(PrintJob::CalibrationPattern, 6, -2)));
  // The first half still begins as a PNG file, so the error is a corrupt PNG, unlike the letter's,
  // which is no image.
  const std::string cut = File("cut.png", FileBytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  const std::string letter = File("letter.txt", FileBytes{'D', 'e', 'a', 'r', '\n'});
  // Every line in the build's language.
  const std::string reason = std::string(Text(Message::Refused, BuildLanguage).substr(0, 10));
  auto said = [](const Saying& what) { return Word(what, BuildLanguage); };
  // A usage error is put whole into the blank of a second message that points to the help.
  auto usage = [](Message message, std::initializer_list<std::string_view> values = {}) {
    return Text(Message::ReadSeeHelp, BuildLanguage, {Text(message, BuildLanguage, values)});
  };
  struct Case {
    std::vector<std::string> Arguments;
    int Status;
    std::string Err;  // the start of standard error after "marletcal-read: "
  };
  const Case cases[] = {
      // The refusal with its detail in brackets, as the reading gives it.
      {{text}, 1, DescribeRefusal(std::get<SheetRefusal>(ReadSheet(DrawSheet(Sheet(PrintJob::TextPage, 6, -2)))), BuildLanguage) + "\n"},
      {{"--json", blank}, 1, reason},
      {{cut}, 1, said({Message::ReadImageCorrupt, {AsIs(cut), AsIs("PNG"), {Message::ReadFileEndsEarly}}}) + "\n"},
      {{letter}, 1, said({Message::ReadNotAnImage, {AsIs(letter)}}) + "\n"},
      {{Path("missing.png")}, 2,
       said({Message::ReadCannotOpen, {AsIs(Path("missing.png")), AsIs("No such file or directory")}}) + "\n"},
      {{"--annotate", Path("no/such/folder.png"), File("ok.png", whole)}, 2,
       said({Message::CannotWrite, {AsIs(Path("no/such/folder.png")), AsIs("No such file or directory")}}) + "\n"},
      {{}, 2, usage(Message::ReadNoScan) + "\n"},
      {{"--bogus", text}, 2, usage(Message::UnknownOption, {"--bogus"}) + "\n"},
      {{"--annotate", text, text}, 2, usage(Message::ReadAnnotateIsScan, {text}) + "\n"},
      {{text, text}, 2, usage(Message::ReadOneScan) + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Arguments));
    const Ran ran = Run(c.Arguments);
    EXPECT_EQ(ran.Status, c.Status);
    EXPECT_EQ(ran.Out, "");
    // The start is compared. Where the expected text ends in a newline, this fixes the first line
    // to its end; the blank page's case leaves the detail open.
    EXPECT_EQ(ran.Err.rfind("marletcal-read: " + c.Err, 0), 0u) << ran.Err;
  }
}

TEST_F(ReadProgram, AnnotatedPictureOfTheSheetRead) {
  const GreyImage sheet = Rotated(DrawSheet(Sheet(PrintJob::CalibrationPattern, 3, -2)), 2);
  const std::string picture = Path("read.png");
  const Ran ran = Run({"--annotate=" + picture, "--json", File("sheet.png", Png(sheet))});
  ASSERT_EQ(ran.Status, 0) << ran.Err;
  // Decoding the picture with the reader's own decoder shows that a whole image was written, not
  // just a file made.
  const DecodeResult back = DecodeImageFile(picture);
  ASSERT_TRUE(std::holds_alternative<GreyImage>(back)) << Word(std::get<DecodeFailure>(back).What, Language::English);
  EXPECT_GT(std::get<GreyImage>(back).Width, sheet.Width);  // the labels' strip
  EXPECT_EQ(std::get<GreyImage>(back).Height, sheet.Height);
  // Refused: no picture.
  std::filesystem::remove(picture);
  // The earlier picture is gone by now, so one found after this run could come only from the
  // refused sheet.
  EXPECT_EQ(Run({"--annotate", picture, File("blank.png", Png(Cropped(sheet, 0, 1950, 0, 0)))}).Status, 1);
  EXPECT_FALSE(std::filesystem::exists(picture));
}

// The scan is never written over, also when named another way.
TEST_F(ReadProgram, AnnotationNeverReplacesTheScan) {
  const FileBytes bytes = Png(DrawSheet(Sheet(PrintJob::CalibrationPattern, 3, -2)));
  const std::string scan = File("scan.png", bytes);
  std::filesystem::create_hard_link(scan, Path("same.png"));
  // The scan's own path, the same path spelt differently, and a hard link. The link's name has
  // nothing in common with the scan's, so comparing paths as text would miss it; the two must be
  // known as one file.
  for (const std::string& picture : {scan, Path("./scan.png"), Path("same.png")}) {
    SCOPED_TRACE(picture);
    const Ran ran = Run({"--annotate", picture, scan});
    EXPECT_EQ(ran.Status, 2);
    // The error names the picture as it was typed, not the scan it turned out to be.
    EXPECT_EQ(ran.Err, "marletcal-read: " +
                           Text(Message::ReadSeeHelp, BuildLanguage,
                                {Text(Message::ReadAnnotateIsScan, BuildLanguage, {picture})}) +
                           "\n");
  }
  // Checked after the three attempts, byte for byte.
  EXPECT_EQ(Slurp(scan), std::string(bytes.begin(), bytes.end()));
}

TEST_F(ReadProgram, HelpVersionAndManualPage) {
  const Ran help = Run({"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, Text(Message::ReadHelp, BuildLanguage));
  const Ran version = Run({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "marletcal-read " + std::string(VersionNumber) + "\n");
  // groff finds nothing to warn of in the page.
  std::FILE* pipe = ::popen("groff -man -ww -z '" READ_MANUAL_PAGE "' 2>&1", "r");
  // The command sends standard error into the pipe, as popen gives only standard output, and -z
  // drops the formatted page, so what is read here is warnings.
  ASSERT_NE(pipe, nullptr);
  std::string warnings;
  // An int, so that EOF stays apart from each byte a char can hold.
  for (int c; (c = std::fgetc(pipe)) != EOF;) warnings += static_cast<char>(c);
  // A missing groff shows up here: popen succeeds once the shell starts, and the shell then exits
  // with a status other than 0.
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_EQ(warnings, "");
}

}  // namespace
}  // namespace marletcal::test
