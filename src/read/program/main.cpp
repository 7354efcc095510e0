// marletcal-read: reads a scan or a photo of a printed pattern and names the
// value that lines up its rows.
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "catalogue/messages/messages.h"
#include "read/decoding/image_decoding.h"
#include "read/program/read_command_line.h"
#include "read/reporting/reading_json.h"
#include "read/reporting/reading_messages.h"
#include "read/reporting/sheet_annotation.h"
#include "read/measuring/sheet_reading.h"
#include "read/measuring/shrunk_sheet.h"
#include "session/build_config.h"

namespace marletcal {
namespace {

// Scripts see these statuses, and the help text gives the same three meanings. main returns a
// literal 2 when memory runs out, so a change to ExitTrouble has to be made there too.
constexpr int ExitRead = 0;
constexpr int ExitNotReadable = 1;
constexpr int ExitTrouble = 2;

int Fail(int status, std::string_view message) {
  std::cerr << "marletcal-read: " << message << '\n';
  return status;
}

int Failed(const DecodeFailure& failure) {
  return Fail(failure.Kind == DecodeFailureKind::System ? ExitTrouble : ExitNotReadable,
              Word(failure.What, BuildLanguage));
}

// Every line in the build's language; the analysis's and the decoders'
// messages are worded in it on their way out.
int Run(int argc, char* argv[]) {
  const ParsedReadCommandLine parsed = ParseReadCommandLine(argc, argv, BuildLanguage);
  if (parsed.Help) {
    std::cout << ReadHelpText(BuildLanguage);
    return std::cout.flush() ? ExitRead : ExitTrouble;
  }
  if (parsed.Version) {
    std::cout << "marletcal-read " << VersionNumber << '\n';
    return std::cout.flush() ? ExitRead : ExitTrouble;
  }
  if (!parsed.Run) return Fail(ExitTrouble, Text(Message::ReadSeeHelp, BuildLanguage, {parsed.Error}));
  const ReadOptions& options = *parsed.Run;

  // Without a picture to draw on, the image is shrunk as it is decoded and
  // never held whole; with one, it is kept to draw on.
  const bool annotating = !options.AnnotatePath.empty();
  GreyImage sheet;
  SheetResult result;
  if (annotating) {
    DecodeResult decoded = DecodeImageFile(options.Input);
    if (const auto* failure = std::get_if<DecodeFailure>(&decoded)) return Failed(*failure);
    sheet = std::move(std::get<GreyImage>(decoded));
    result = ReadSheet(sheet);
  } else {
    ShrinkingSink shrinking;
    if (const auto failure = DecodeImageFile(options.Input, shrinking)) return Failed(*failure);
    result = ReadSheet(shrinking.Take());
  }
  if (const auto* refusal = std::get_if<SheetRefusal>(&result)) {
    return Fail(ExitNotReadable, DescribeRefusal(*refusal, BuildLanguage));
  }
  const SheetReading& reading = std::get<SheetReading>(result);
  if (annotating) {
    const auto error = WriteAnnotatedPng(sheet, Annotate(sheet, reading), options.AnnotatePath);
    if (error) return Fail(ExitTrouble, Word(*error, BuildLanguage));
  }
  std::cout << (options.Json ? ReadingJson(reading) : DescribeReading(reading, BuildLanguage)) << '\n';
  if (!std::cout.flush()) return Fail(ExitTrouble, Text(Message::ReadCannotWriteResult, BuildLanguage));
  return ExitRead;
}

}  // namespace
}  // namespace marletcal

int main(int argc, char* argv[]) {
  try {
    return marletcal::Run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Nothing more allocated here: the message as it stands.
    std::cerr << "marletcal-read: " << marletcal::Text(marletcal::Message::OutOfMemory, marletcal::BuildLanguage)
              << '\n';
    return 2;
  }
}
