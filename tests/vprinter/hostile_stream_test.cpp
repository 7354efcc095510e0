// The program on streams meant to hurt it: long, random, all zeros, feeds
// without end, pictures where files already are, too little memory. It ends
// with a summary of bounded size and the status that says what happened.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <random>
#include <string>

#include "support/child_process.h"
#include "support/eventually.h"
#include "support/temp_folder.h"
#include "session/build_config.h"
#include "vprinter/command_line.h"
#include "vprinter/printer_sheet.h"
#include "catalogue/messages/messages.h"
#include "printer/byte_tables.h"
#include "printer/golden_streams.h"
#include "support/language_printing.h"

namespace marletcal::test {
namespace {

namespace fs = std::filesystem;

const std::string Vprinter = VPRINTER_BINARY;
const fs::path References = VPRINTER_REFERENCES;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. The second test is nested
// because a preprocessor without __has_feature cannot parse a call to it, even behind a defined()
// check.
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The temporary stream is flushed and closed at the end of the statement, so a child process
// started next finds the whole file.
void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that cannot be opened reads as an empty string, so a comparison with "keep me" fails for
// a missing file too.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The total the summary ends with.
std::size_t ProblemsIn(const std::string& out) {
  // The leading newline ties the label to the start of a line, and rfind takes the last such line.
  // Without one the total counts as 0.
  const std::string label = "\nproblems: ";
  const std::size_t at = out.rfind(label);
  return at == std::string::npos ? 0 : std::stoul(out.substr(at + label.size()));
}

// Rgb holds three bytes a pixel, rows packed without padding. An empty Error means the file was
// decoded.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
  std::string Error;
};

Picture Decoded(const fs::path& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // On failure the size stays 0 by 0 and only Error is set, so callers check Error before they
  // compare pixels.
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    p.Error = image.message;
    return p;
  }
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: width
  // times height times 3 for RGB.
  image.format = PNG_FORMAT_RGB;
  p.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.Rgb.data(), 0, nullptr)) p.Error = image.message;
  p.Width = static_cast<int>(image.width);
  p.Height = static_cast<int>(image.height);
  png_image_free(&image);
  return p;
}

// Stream is a function so that a large input is built only when its case runs. Problems is a lower
// bound and also selects the exit status: 1 when it is above 0, otherwise 0.
struct HostileCase {
  const char* Name;
  std::function<std::string()> Stream;
  std::vector<std::string> Options;
  std::size_t Problems;  // at least
};

TEST(HostileStream, EndsWithABoundedSummary) {
  TempFolder scratch{"vprinter"};
  const Bytes feed = Hex("1B 4A FF");
  // The zero bytes must count as at least 10,485,760 problems, one each, while the summary stays
  // below 400,000 bytes. The total therefore has to go on counting where the listing stops.
  const HostileCase cases[] = {
      {"100 MB of random bytes", [] {
         // The fixed seed gives the same stream on every run, so a failure can be repeated.
         std::mt19937_64 random(12);
         std::string s(100u << 20, '\0');
         for (std::size_t i = 0; i + 8 <= s.size(); i += 8) {
           const std::uint64_t r = random();
           std::memcpy(s.data() + i, &r, 8);
         }
         return s;
       }, {"--no-render"}, 1001},
      {"10 MB of zero bytes", [] { return std::string(10u << 20, '\0'); }, {"--no-render"}, 10u << 20},
      {"ESC J 255, a character and CR, 3,000 times", [&] {
         std::string s;
         for (int i = 0; i < 3000; ++i) s += feed + "x\r";
         return s;
       }, {"--no-render"}, 0},
  };
  for (const HostileCase& c : cases) {
    const fs::path stream = scratch.Path() / "stream.bin";
    const std::string bytes = c.Stream();
    WriteFile(stream, bytes);
    std::vector<std::string> argv{Vprinter};
    argv.insert(argv.end(), c.Options.begin(), c.Options.end());
    argv.push_back(stream.string());
    // The cases share stream.bin and out.txt, so each child must have ended before the next case
    // writes them.
    ChildProcess child(argv, scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), c.Problems > 0 ? 1 : 0) << c.Name;
    const std::string out = child.Output();
    EXPECT_GE(ProblemsIn(out), c.Problems) << c.Name;
    // A thousand findings of some 150 characters and a few lines more.
    EXPECT_LT(out.size(), 400'000u) << c.Name << ": " << out.size() << " bytes of summary";
    // The byte count shows that the program read the stream to its end and did not give up early.
    EXPECT_TRUE(Contains(out, "connection 1: " + std::to_string(bytes.size()) + " bytes\n")) << c.Name;
  }
}

TEST(HostileStream, FeedsWithoutEndGiveSheetsNoLongerThanThePaper) {
  TempFolder scratch{"vprinter"};
  struct Case {
    const char* Paper;  // none: the build's
    int Height;         // 11 inches and 297 mm at 180 pixels per inch
  };
  // 11 inches are 11 * 180 = 1980 pixels; 297 mm are 297 / 25.4 * 180 = 2104.7, rounded to 2105.
  const int buildsHeight = DefaultPaper(BuildLanguage) == Paper::A4 ? 2105 : 1980;
  for (const Case c : {Case{"letter", 1980}, Case{"a4", 2105}, Case{nullptr, buildsHeight}}) {
    std::string stream;
    for (int i = 0; i < 40; ++i) stream += Hex("1B 4A FF") + "x\r";
    // A folder for each paper keeps the sheets of one case out of the next one's count.
    const fs::path sheets = scratch.Path() / (c.Paper ? c.Paper : "default");
    WriteFile(scratch.Path() / "feeds.bin", stream);
    std::vector<std::string> argv{Vprinter, "--out", sheets.string(), (scratch.Path() / "feeds.bin").string()};
    // The option goes in right behind the program name. Without it the program has to choose the
    // build's own paper.
    if (c.Paper) argv.insert(argv.begin() + 1, {"--paper", c.Paper});
    ChildProcess child(argv, scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 0) << child.Output();
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(sheets)) {
      const Picture p = Decoded(entry.path());
      EXPECT_EQ(p.Error, "") << entry.path();
      EXPECT_EQ(p.Height, c.Height) << entry.path();
      ++pictures;
    }
    // The feeds add up to 40 * 255 = 10,200 pixel rows, so whole-number division asks for at least
    // 5 letter or 4 A4 sheets.
    EXPECT_GE(pictures, 40u * 255 / static_cast<std::size_t>(c.Height)) << sheets;
  }
}

TEST(VprinterPaper, IsLetterInTheEnglishBuildAndA4InTheOthers) {
  const std::pair<Language, Paper> cases[] = {
      {Language::English, Paper::Letter}, {Language::French, Paper::A4}, {Language::German, Paper::A4},
      {Language::Italian, Paper::A4},     {Language::Spanish, Paper::A4},
  };
  for (const auto& [language, paper] : cases) EXPECT_EQ(DefaultPaper(language), paper) << LanguageName(language);
}

// The paper is named outright, so the comparison does not depend on the build's language.
TEST(HostileStream, PicturesArePixelForPixelTheReferenceSheets) {
  TempFolder scratch{"vprinter"};
  for (const char* name : {"calibration", "colour", "inks"}) {
    const fs::path out = scratch.Path() / name;
    ChildProcess child({Vprinter, "--paper", "letter", "--out", out.string(), (References / (std::string(name) + ".bin")).string()},
                       scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 0) << name << child.Output();
    const Picture made = Decoded(out / "sheet-001.png");
    const Picture reference = Decoded(References / (std::string(name) + ".png"));
    // Two failed decodes could leave equal, empty pixels, so both errors must be ruled out before
    // the comparison means anything.
    ASSERT_EQ(made.Error, "") << name;
    ASSERT_EQ(reference.Error, "") << name;
    EXPECT_EQ(made.Width, reference.Width) << name;
    EXPECT_EQ(made.Height, reference.Height) << name;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel buffers.
    EXPECT_TRUE(made.Rgb == reference.Rgb) << name << ": the pixels differ";
    // The picture is smaller than its pixels: it is compressed.
    EXPECT_LT(fs::file_size(out / "sheet-001.png"), made.Rgb.size() / 10) << name;
  }
}

TEST(HostileStream, APictureNeverReplacesAFileOrFollowsALink) {
  TempFolder scratch{"vprinter"};
  // The form feed ends the only sheet, whose picture would be sheet-001.png, the name each case
  // occupies beforehand.
  WriteFile(scratch.Path() / "run.bin", "text\x0C");
  const fs::path target = scratch.Path() / "elsewhere.txt";
  struct Case {
    const char* Name;
    std::function<void(const fs::path&)> Prepare;
  };
  // The order matters: the second case creates the target, and the third removes it to leave its
  // link dangling.
  const Case cases[] = {
      {"a file of the name", [](const fs::path& sheet) { WriteFile(sheet, "keep me"); }},
      {"a link to another file", [&](const fs::path& sheet) {
         WriteFile(target, "keep me");
         fs::create_symlink(target, sheet);
       }},
      {"a link to a missing file", [&](const fs::path& sheet) {
         fs::remove(target);
         fs::create_symlink(target, sheet);
       }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path folder = scratch.Path() / ("out" + std::to_string(++n));
    fs::create_directories(folder);
    c.Prepare(folder / "sheet-001.png");
    ChildProcess child({Vprinter, "--out", folder.string(), (scratch.Path() / "run.bin").string()}, scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 2) << c.Name;
    EXPECT_TRUE(Contains(child.Output(), "sheet-001.png")) << c.Name << child.Output();
    if (fs::exists(target)) {
      EXPECT_EQ(ReadFile(target), "keep me") << c.Name;
    } else {
      // symlink_status does not follow links, so even a dangling link at the target's place would
      // be noticed.
      EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << c.Name << ": nothing made through the link";
    }
    // Only the first case has a plain file here; for the links, the target was checked above.
    if (!fs::is_symlink(folder / "sheet-001.png")) {
      EXPECT_EQ(ReadFile(folder / "sheet-001.png"), "keep me") << c.Name;
    }
  }
}

TEST(HostileStream, TooLittleMemoryEndsWithStatusTwo) {
  if (AddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more address space than any limit here";
  TempFolder scratch{"vprinter"};
  std::mt19937 random(7);
  std::string noise(10u << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  WriteFile(scratch.Path() / "noise.bin", noise);
  // A wide sheet's pixels alone are some 15 MB: too many for this limit,
  // which checking a stream of any length stays well inside.
  const std::string limit = "--as=" + std::to_string(24u << 20);
  {
    // The noise run is the control: status 1 means problems were found, so the limit alone does
    // not stop the program.
    ChildProcess child({"/usr/bin/prlimit", limit, Vprinter, "--no-render", (scratch.Path() / "noise.bin").string()},
                       scratch.Path() / "out.txt");
    ASSERT_TRUE(child.Started());
    EXPECT_EQ(child.Wait(), 1) << child.Output().substr(0, 2000);
  }
  // 130 characters need the wide carriage. At 136 columns a letter sheet is 2538 by 1980 pixels,
  // about 15 MB at three bytes each, of the 24 MB allowed for the whole process.
  WriteFile(scratch.Path() / "wide.bin", std::string(130, 'w') + "\x0C");
  ChildProcess child({"/usr/bin/prlimit", limit, Vprinter, "--out", (scratch.Path() / "sheets").string(),
                      (scratch.Path() / "wide.bin").string()},
                     scratch.Path() / "out.txt");
  ASSERT_TRUE(child.Started());
  EXPECT_EQ(child.Wait(), 2);
  // Drawing the picture or anything after it: either line starts so.
  const std::string outOfMemory(Text(Message::OutOfMemory, BuildLanguage));
  EXPECT_TRUE(Contains(child.Output(), "marletcal-vprinter: " + outOfMemory)) << child.Output();
}

}  // namespace
}  // namespace marletcal::test
