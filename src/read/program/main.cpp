// marletcal-read: reads a scan or a photo of a printed pattern and names the
// value that lines up its rows.
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <utility>
#include <variant>

#include "read/image_decoding.h"
#include "read/read_command_line.h"
#include "read/reading_json.h"
#include "read/reading_messages.h"
#include "read/sheet_annotation.h"
#include "read/sheet_reading.h"
#include "session/build_config.h"

namespace marletcal {
namespace {

constexpr int ExitRead = 0;
constexpr int ExitNotReadable = 1;
constexpr int ExitTrouble = 2;

int Fail(int status, const std::string& message) {
  std::cerr << "marletcal-read: " << message << '\n';
  return status;
}

int Run(int argc, char* argv[]) {
  // Every line in the build's language; the analysis's and the decoders'
  // words are translated on their way out.
  const ReadingTexts& texts = ReadingTextsIn(BuildLanguage);
  const ParsedReadCommandLine parsed = ParseReadCommandLine(argc, argv);
  if (parsed.Help) {
    std::cout << texts.Help;
    return std::cout.flush() ? ExitRead : ExitTrouble;
  }
  if (parsed.Version) {
    std::cout << "marletcal-read " << VersionNumber << '\n';
    return std::cout.flush() ? ExitRead : ExitTrouble;
  }
  if (!parsed.Run) return Fail(ExitTrouble, DescribeUsageError(parsed.Error, texts));
  const ReadOptions& options = *parsed.Run;

  DecodeResult decoded = DecodeImageFile(options.Input);
  if (const auto* failure = std::get_if<DecodeFailure>(&decoded)) {
    return Fail(failure->Kind == DecodeFailureKind::System ? ExitTrouble : ExitNotReadable,
                InLanguage(failure->Message, texts));
  }
  GreyImage& sheet = std::get<GreyImage>(decoded);
  // Without a picture to draw on, the image is given up once shrunk.
  const bool annotating = !options.AnnotatePath.empty();
  const SheetResult result = annotating ? ReadSheet(std::as_const(sheet)) : ReadSheet(std::move(sheet));
  if (const auto* refusal = std::get_if<SheetRefusal>(&result)) {
    return Fail(ExitNotReadable, DescribeRefusal(*refusal, texts));
  }
  const SheetReading& reading = std::get<SheetReading>(result);
  if (annotating) {
    const std::string error = WriteAnnotatedPng(sheet, Annotate(sheet, reading), options.AnnotatePath);
    if (!error.empty()) return Fail(ExitTrouble, InLanguage(error, texts));
  }
  std::cout << (options.Json ? ReadingJson(reading) : DescribeReading(reading, texts)) << '\n';
  if (!std::cout.flush()) return Fail(ExitTrouble, std::string(texts.Phrases[ResultNotWrittenPhrase]));
  return ExitRead;
}

}  // namespace
}  // namespace marletcal

int main(int argc, char* argv[]) {
  try {
    return marletcal::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Nothing more allocated here: the phrase as it stands.
    std::cerr << "marletcal-read: "
              << marletcal::ReadingTextsIn(marletcal::BuildLanguage).Phrases[marletcal::OutOfMemoryPhrase] << '\n';
    return 2;
  }
}
