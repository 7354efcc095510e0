/*
 * Cuts one item out of a record's line and tells where the next begins; it keeps no state, so the
 * caller carries the offset from call to call.
 */
#include "catalogue/record_item.h"

#include "catalogue/catalogue_reader.h"

namespace marletcal {
namespace {

bool IsSkippable(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::size_t SkipBlanks(std::string_view line, std::size_t pos) {
  while (pos < line.size() && IsSkippable(line[pos])) ++pos;
  return pos;
}

}  // namespace

RecordItem ReadRecordItem(std::string_view line, std::size_t offset) {
  std::size_t pos = SkipBlanks(line, offset);
  RecordItem item;

  if (pos < line.size() && line[pos] == '"') {
    const std::size_t close = line.find('"', pos + 1);
    if (close == std::string_view::npos) {  // the text runs to the end of the record
      item.Text.assign(line.substr(pos + 1));
      pos = line.size();
    } else {
      item.Text.assign(line.substr(pos + 1, close - pos - 1));
      pos = SkipBlanks(line, close + 1);
      // Only the end of the line or a comma may follow, so pos is at one of the two below.
      if (pos < line.size() && line[pos] != ',')
        throw CatalogueError("goes on after a closing quotation mark");
    }
  } else {
    std::size_t end = line.find(',', pos);
    if (end == std::string_view::npos) end = line.size();
    std::size_t last = end;
    while (last > pos && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
    item.Text.assign(line.substr(pos, last - pos));
    pos = end;
  }

  if (pos < line.size()) item.NextItem = pos + 1;  // past the comma
  return item;
}

}  // namespace marletcal
