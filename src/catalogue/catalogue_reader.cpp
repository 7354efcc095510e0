#include "catalogue/catalogue_reader.h"

#include <charconv>
#include <string_view>

#include "catalogue/catalogue_data.h"

namespace marletcal {
namespace {

bool IsSkippable(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsSkippable(line[pos])) ++pos;
  return pos;
}

std::string RecordName(std::size_t index) { return std::to_string(FirstRecord + index); }

}  // namespace

void CatalogueReader::Seek(std::uint16_t n) {
  record_ = n < FirstRecord ? 0 : static_cast<std::size_t>(n - FirstRecord);
  offset_ = 0;
}

std::uint16_t CatalogueReader::CurrentRecord() const {
  return static_cast<std::uint16_t>(FirstRecord + record_);
}

std::string CatalogueReader::ReadItem() {
  if (record_ >= RecordCount)
    throw CatalogueError("catalogue read past its last record " + std::to_string(LastRecord));
  const std::string_view line = RecordLine(record_);
  std::size_t pos = SkipBlanks(line, offset_);
  std::string item;

  if (pos < line.size() && line[pos] == '"') {
    const std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) {  // the text runs to the end of the record
      item.assign(line.substr(pos + 1));
      pos = line.size();
    } else {
      item.assign(line.substr(pos + 1, close - pos - 1));
      pos = SkipBlanks(line, close + 1);
      if (pos < line.size() && line[pos] != ',')
        throw CatalogueError("catalogue record " + RecordName(record_) +
                             " goes on after a closing quotation mark");
    }
  } else {
    std::size_t end = line.find(',', pos);
    if (end == std::string_view::npos) end = line.size();
    std::size_t last = end;
    while (last > pos && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
    item.assign(line.substr(pos, last - pos));
    pos = end;
  }

  if (pos < line.size()) {  // a comma: the record holds another item
    offset_ = pos + 1;
  } else {
    ++record_;
    offset_ = 0;
  }
  return item;
}

std::string CatalogueReader::ReadText() { return ReadItem(); }

std::int16_t CatalogueReader::ReadNumber() {
  const std::size_t index = record_;
  const std::string item = ReadItem();
  std::int16_t value = 0;
  const char* first = item.data();
  if (!item.empty() && item.front() == '+') ++first;
  const auto [end, ec] = std::from_chars(first, item.data() + item.size(), value);
  if (ec != std::errc{} || end != item.data() + item.size() || first == end)
    throw CatalogueError("catalogue record " + RecordName(index) + " holds no number where a count belongs");
  return value;
}

}  // namespace marletcal
