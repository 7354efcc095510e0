#include "printer_stream_check.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace marletcal::fuzz {
namespace {

// The command codes restated here on purpose, not taken from the command set: a check, not a copy.
enum class Kind {
  Init,             // 1B 40
  PicaPitch,        // 1B 50
  LetterQuality,    // 1B 78 01
  Typeface,         // 1B 6B 02
  CharTable,        // 1B 28 74 03 00 31 01 00
  CharTableSelect,  // 1B 74 01
  CancelCondensed,  // 12
  Bidirectional,    // 1B 55 00
  Unidirectional,   // 1B 55 01
  RowAdvance,       // 1B 4A 17
  GraphicsMode,     // 1B 28 47 01 00 31
  Black,            // 1B 72 00
  Magenta,          // 1B 72 01
  Offset,           // extended command, code 0 or 1
  SessionStart,     // extended command, code 2 or 3, start
  SessionEnd,       // extended command, code 2 or 3, end
  LineEnd,          // 0D 0A after an offset command
  Label,            // label line, 0D 0A
  Title,            // title text, 0D 0A 0D 0A
  FormFeed,         // 0C
};

struct Token {
  Kind What;
  std::size_t At;
  int Value = 0;         // Offset, Label: the value; Title: the centring blanks
  std::size_t Text = 0;  // Label: which label; Title: length of the title
};

struct FixedCommand {
  Kind What;
  std::string_view Bytes;
};

constexpr std::array<FixedCommand, 13> FixedCommands{{
    {Kind::Init, "\x1B\x40"},
    {Kind::PicaPitch, "\x1B\x50"},
    {Kind::LetterQuality, "\x1B\x78\x01"},
    {Kind::Typeface, "\x1B\x6B\x02"},
    {Kind::CharTable, std::string_view("\x1B\x28\x74\x03\x00\x31\x01\x00", 8)},
    {Kind::CharTableSelect, "\x1B\x74\x01"},
    {Kind::CancelCondensed, "\x12"},
    {Kind::Bidirectional, std::string_view("\x1B\x55\x00", 3)},
    {Kind::Unidirectional, "\x1B\x55\x01"},
    {Kind::RowAdvance, "\x1B\x4A\x17"},
    {Kind::GraphicsMode, std::string_view("\x1B\x28\x47\x01\x00\x31", 6)},
    {Kind::Black, std::string_view("\x1B\x72\x00", 3)},
    {Kind::Magenta, "\x1B\x72\x01"},
}};

// InitPrinterCmd and LineSetupSeq: the first bytes of every job after the
// run's start command.
constexpr std::array<Kind, 7> JobSetup{Kind::Init,     Kind::PicaPitch,       Kind::LetterQuality,
                                       Kind::Typeface, Kind::CharTable,       Kind::CharTableSelect,
                                       Kind::CancelCondensed};

std::uint8_t ByteAt(const Bytes& s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

std::string Where(std::size_t at) { return " at byte " + std::to_string(at); }

// The three characters of a label field for a value: right-aligned, blanks
// on the left, the minus sign right before the digits.
std::string FieldText(int value) {
  std::string digits = std::to_string(value);
  return std::string(3 - digits.size(), ' ') + digits;
}

std::optional<int> FieldValue(std::string_view field) {
  for (int v = -20; v <= 20; ++v)
    if (FieldText(v) == field) return v;
  return std::nullopt;
}

// Blanks that centre a title over a label: half the difference, a half
// going to the even neighbour, none when the title is the longer.
int CentringBlanks(std::size_t label, std::size_t title) {
  if (title >= label) return 0;
  const std::size_t d = label - title;
  const std::size_t half = d / 2;
  if (d % 2 == 0) return static_cast<int>(half);
  return static_cast<int>(half % 2 == 0 ? half : half + 1);
}

class Tokenizer {
 public:
  Tokenizer(const Bytes& s, const StreamTexts& texts) : s_(s), texts_(texts) {}

  std::string Run(std::vector<Token>& tokens) {
    while (i_ < s_.size()) {
      std::string fault = Next(tokens);
      if (!fault.empty()) return fault;
    }
    return "";
  }

 private:
  bool StartsWith(std::string_view bytes) const { return std::string_view(s_).substr(i_).starts_with(bytes); }

  std::string Next(std::vector<Token>& tokens) {
    const std::size_t at = i_;
    for (const FixedCommand& c : FixedCommands) {
      if (StartsWith(c.Bytes)) {
        tokens.push_back({c.What, at});
        i_ += c.Bytes.size();
        return "";
      }
    }
    const std::uint8_t b = ByteAt(s_, i_);
    if (b == 0x1B && StartsWith("\x1B\x7C")) return Extended(tokens);
    if (b == 0x0C) {
      tokens.push_back({Kind::FormFeed, at});
      ++i_;
      return "";
    }
    if (StartsWith("\r\n")) {
      tokens.push_back({Kind::LineEnd, at});
      i_ += 2;
      return "";
    }
    if (b >= 0x20) return TextLine(tokens);
    return "unknown byte " + std::to_string(b) + Where(at);
  }

  // 1B 7C 00 LEN 00 CODE (255 - CODE) DATA, LEN counting from CODE on.
  std::string Extended(std::vector<Token>& tokens) {
    const std::size_t at = i_;
    if (s_.size() - at < 7) return "extended command cut short" + Where(at);
    const std::size_t length = ByteAt(s_, at + 3);
    if (ByteAt(s_, at + 2) != 0 || ByteAt(s_, at + 4) != 0) return "extended command without its 0 bytes" + Where(at);
    if (length < 2 || s_.size() - at < 5 + length) return "extended command length does not fit" + Where(at);
    const std::uint8_t code = ByteAt(s_, at + 5);
    if (ByteAt(s_, at + 6) != 255 - code) return "extended command complement wrong" + Where(at);
    const std::string_view data = std::string_view(s_).substr(at + 7, length - 2);
    i_ = at + 5 + length;
    const auto value = [&](std::size_t from) {
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint8_t>(data[from]) |
                                                                  (static_cast<std::uint8_t>(data[from + 1]) << 8)));
    };
    if (code == 0 && data.size() == 4 && data[0] == 0 && data[1] == 0) {
      const int v = value(2);
      if (v < -20 || v > 20) return "calibration offset " + std::to_string(v) + " outside -20..20" + Where(at);
      tokens.push_back({Kind::Offset, at, v});
      return "";
    }
    if (code == 1 && data.size() == 3 && data[0] == '\x80') {
      const int v = value(1);
      if (v < -8 || v > 8) return "alignment offset " + std::to_string(v) + " outside -8..8" + Where(at);
      tokens.push_back({Kind::Offset, at, v});
      return "";
    }
    if (code == 2 && data == std::string_view("\x01\x07\x01", 3)) return Push(tokens, Kind::SessionStart, at);
    if (code == 2 && data == std::string_view("\x01\x07\x00", 3)) return Push(tokens, Kind::SessionEnd, at);
    if (code == 3 && data == std::string_view("\x81\x13\x00", 3)) return Push(tokens, Kind::SessionStart, at);
    if (code == 3 && data == std::string_view("\x81\x13\x02", 3)) return Push(tokens, Kind::SessionEnd, at);
    return "unknown extended command code " + std::to_string(code) + Where(at);
  }

  static std::string Push(std::vector<Token>& tokens, Kind what, std::size_t at) {
    tokens.push_back({what, at});
    return "";
  }

  // Printable bytes up to a line end: a label line, or a title line.
  std::string TextLine(std::vector<Token>& tokens) {
    const std::size_t at = i_;
    std::size_t end = at;
    while (end < s_.size() && ByteAt(s_, end) >= 0x20) ++end;
    const std::string_view text = std::string_view(s_).substr(at, end - at);
    if (std::string_view(s_).substr(end, 2) != "\r\n") return "text not ended by CR LF" + Where(at);
    for (std::size_t l = 0; l < texts_.Labels.size(); ++l) {
      const Bytes& label = texts_.Labels[l];
      const std::size_t field = label.find("###");
      if (text.size() != label.size() || text.substr(0, field) != std::string_view(label).substr(0, field) ||
          text.substr(field + 3) != std::string_view(label).substr(field + 3))
        continue;
      const std::optional<int> v = FieldValue(text.substr(field, 3));
      if (!v) return "label field \"" + std::string(text.substr(field, 3)) + "\" is no value" + Where(at);
      tokens.push_back({Kind::Label, at, *v, l});
      i_ = end + 2;
      return "";
    }
    if (std::string_view(s_).substr(end, 4) != "\r\n\r\n") return "a line that is no label line" + Where(at);
    const std::size_t blanks = text.find_first_not_of(' ');
    const std::string_view title = text.substr(blanks == std::string_view::npos ? text.size() : blanks);
    bool known = false;
    for (const Bytes& t : texts_.Titles) known = known || t == title;
    if (!known) return "unknown title \"" + std::string(title) + "\"" + Where(at);
    tokens.push_back({Kind::Title, at, static_cast<int>(text.size() - title.size()), title.size()});
    i_ = end + 4;
    return "";
  }

  const Bytes& s_;
  const StreamTexts& texts_;
  std::size_t i_ = 0;
};

// One job: its tokens from after the last form feed, up to and including its
// own (or up to the end of the stream when it stopped early).
std::string CheckJob(const std::vector<Token>& job, bool firstJob, bool complete, const StreamTexts& texts) {
  std::size_t t = 0;
  const auto expect = [&](Kind what, std::string_view name) -> std::string {
    if (t == job.size()) return complete ? "job ends before its " + std::string(name) : "";
    if (job[t].What != what) return "expected " + std::string(name) + Where(job[t].At);
    ++t;
    return "";
  };
  if (firstJob) {
    if (std::string f = expect(Kind::SessionStart, "session start command"); !f.empty()) return f;
  }
  for (const Kind k : JobSetup)
    if (std::string f = expect(k, "job set-up"); !f.empty()) return f;
  if (std::string f = expect(Kind::Unidirectional, "unidirectional command before the title"); !f.empty()) return f;
  if (std::string f = expect(Kind::Title, "title line"); !f.empty()) return f;
  if (t == job.size()) return "";
  const Token& title = job[t - 1];

  std::optional<int> offset;
  std::optional<std::size_t> label;
  for (; t < job.size(); ++t) {
    const Token& k = job[t];
    switch (k.What) {
      case Kind::Offset:
        offset = k.Value;
        break;
      case Kind::LineEnd:
        if (job[t - 1].What != Kind::Offset) return "a line end that follows no offset command" + Where(k.At);
        break;
      case Kind::Label:
        if (!offset) return "a label line before any offset command" + Where(k.At);
        if (k.Value != *offset)
          return "label shows " + std::to_string(k.Value) + " but the printer was sent " + std::to_string(*offset) +
                 Where(k.At);
        if (label && *label != k.Text) return "two different labels in one job" + Where(k.At);
        label = k.Text;
        break;
      case Kind::FormFeed:
        if (t + 1 != job.size()) return "form feed inside a job" + Where(k.At);
        break;
      case Kind::SessionStart:
      case Kind::SessionEnd:
      case Kind::Title:
        return "session command or title inside a job's body" + Where(k.At);
      default:
        break;
    }
  }
  if (complete && job.back().What != Kind::FormFeed) return "job does not end with a form feed" + Where(job.back().At);
  if (label && title.Value != CentringBlanks(texts.Labels[*label].size(), title.Text))
    return "title not centred over the label" + Where(title.At);
  return "";
}

}  // namespace

std::string CheckPrinterStream(const CapturedStream& captured, const StreamTexts& texts) {
  // Drop the bytes of each interrupted attempt; each must be repeated right
  // after it, from the step's first byte, or end the stream.
  Bytes s = captured.Stream;
  // A step left part-way (Exit after a failure, or the end command, whose
  // failures are ignored) ends the stream.
  if (captured.UnfinishedStepAt < s.size()) s.resize(captured.UnfinishedStepAt);
  for (auto it = captured.Interrupted.rbegin(); it != captured.Interrupted.rend(); ++it) {
    if (it->At + it->Length > s.size()) return "interruption beyond the stream";
    const std::string_view partial = std::string_view(s).substr(it->At, it->Length);
    const std::string_view after = std::string_view(s).substr(it->At + it->Length);
    if (!after.empty() && !after.starts_with(partial))
      return "an interrupted step was not repeated from its first byte" + Where(it->At);
    s.erase(it->At, it->Length);
  }

  std::vector<Token> tokens;
  if (std::string fault = Tokenizer(s, texts).Run(tokens); !fault.empty()) return fault;
  if (tokens.empty()) return "";

  bool endsSession = tokens.back().What == Kind::SessionEnd;
  if (endsSession) tokens.pop_back();
  std::vector<Token> job;
  std::size_t jobs = 0;
  for (const Token& k : tokens) {
    if (k.What == Kind::SessionEnd) return "session end command before the end" + Where(k.At);
    job.push_back(k);
    if (k.What != Kind::FormFeed) continue;
    if (std::string fault = CheckJob(job, jobs == 0, true, texts); !fault.empty()) return fault;
    ++jobs;
    job.clear();
  }
  if (endsSession && (jobs == 0 || !job.empty())) return "session end command without a whole job before it";
  if (!job.empty()) {
    if (!captured.EndedInsideJob) return "the last job has no form feed" + Where(job.front().At);
    return CheckJob(job, jobs == 0, false, texts);
  }
  return "";
}

}  // namespace marletcal::fuzz
