#include "printer/transport/printer_failure.h"

#include <algorithm>
#include <utility>

#include "catalogue/messages/messages.h"
#include "printer/transport/failure_words.h"

namespace marletcal {
namespace {

constexpr std::string_view Cut = "...";
// The least of a destination worth showing after its cut: the cut and a few
// letters of the name.
constexpr int ShortestDestination = 8;

// The least of the cause's words worth showing before a detail kept whole.
constexpr int ShortestWords = 6;

// The detail names the setting to change and what it holds: worth more than
// the cause's fixed words.
bool DetailIsTheChange(FailureCause cause) {
  return cause == FailureCause::DefaultQueueUnknown || cause == FailureCause::DefaultQueueUnknownFromPrinter ||
         cause == FailureCause::DefaultQueueUnknownFromLpdest;
}

std::string WithSeconds(std::string_view words, int seconds) { return Filled(words, {std::to_string(seconds)}); }

// The default queue's destination, "cups:", already ends in a separator.
std::string_view SeparatorAfter(std::string_view destination) {
  return destination.ends_with(':') ? " " : ": ";
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

int Characters(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return !IsContinuation(c); }));
}

// The byte offset of the character that many characters in.
std::size_t OffsetOf(std::string_view utf8, int characters) {
  std::size_t at = 0;
  for (int seen = 0; at < utf8.size(); ++at) {
    if (IsContinuation(utf8[at])) continue;
    if (seen++ == characters) break;
  }
  return at;
}

// The first `columns` characters, the last of them given to the cut mark.
std::string KeepStart(std::string_view utf8, int columns) {
  if (Characters(utf8) <= columns) return std::string(utf8);
  const int cut = static_cast<int>(Cut.size());
  return std::string(utf8.substr(0, OffsetOf(utf8, std::max(columns - cut, 0)))).append(Cut);
}

// The last `columns` characters, the first of them given to the cut mark.
std::string KeepEnd(std::string_view utf8, int columns) {
  const int length = Characters(utf8);
  if (length <= columns) return std::string(utf8);
  const int cut = static_cast<int>(Cut.size());
  return std::string(Cut).append(utf8.substr(OffsetOf(utf8, length - std::max(columns - cut, 0))));
}

}  // namespace

int WholeSeconds(std::chrono::steady_clock::duration waited) {
  const auto rounded = std::chrono::round<std::chrono::seconds>(waited).count();
  return static_cast<int>(std::clamp<decltype(rounded)>(rounded, 1, 86400));
}

void PrinterFailures::Record(FailureCause cause, std::string detail, int seconds) {
  PrinterFailure failure{cause, std::move(detail), seconds};
  const auto known = std::find(seen_.begin(), seen_.end(), failure);
  last_ = static_cast<std::size_t>(known - seen_.begin());
  if (known == seen_.end()) seen_.push_back(std::move(failure));
}

std::string DescribeFailure(std::string_view destination, const PrinterFailure& failure, int timeOutSeconds,
                            Language language, BuildOrigin origin) {
  const CauseWords text = WordsOf(failure.Cause, language, origin);
  std::string line(destination);
  line += SeparatorAfter(destination);
  line += WithSeconds(text.Words, failure.Seconds > 0 ? failure.Seconds : timeOutSeconds);
  if (!failure.Detail.empty()) line += ": " + failure.Detail;
  if (!text.Hint.empty())
    line.append(" (").append(WithSeconds(text.Hint, failure.Seconds > 0 ? failure.Seconds : timeOutSeconds)).append(")");
  return line;
}

std::string FailureSummary(std::string_view destination, const PrinterFailure& failure, int timeOutSeconds,
                           Language language, int columns) {
  const std::string words =
      WithSeconds(WordsOf(failure.Cause, language).Words, failure.Seconds > 0 ? failure.Seconds : timeOutSeconds);
  const std::string_view separator = SeparatorAfter(destination);
  if (DetailIsTheChange(failure.Cause) && !failure.Detail.empty()) {
    const std::string detail = ": " + failure.Detail;
    std::string head = std::string(destination).append(separator);
    int wordsRoom = columns - Characters(head) - Characters(detail);
    if (wordsRoom < ShortestWords) {
      head.clear();
      wordsRoom = columns - Characters(detail);
    }
    if (wordsRoom < ShortestWords) return KeepEnd(failure.Detail, columns);
    return head + KeepStart(words, wordsRoom) + detail;
  }
  const int destinationRoom = columns - Characters(words) - static_cast<int>(separator.size());
  std::string line = destinationRoom >= ShortestDestination ? KeepEnd(destination, destinationRoom).append(separator)
                                                            : std::string();
  line += words;
  const int detailRoom = columns - Characters(line) - 2;
  if (!failure.Detail.empty() && detailRoom > static_cast<int>(Cut.size()))
    line.append(": ").append(KeepStart(failure.Detail, detailRoom));
  return line;
}

}  // namespace marletcal
