#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace marletcal {

// One item of a record's line.
struct RecordItem {
  std::string Text;
  // Where the record's next item starts (just past the comma), or none when
  // this item was the record's last.
  std::optional<std::size_t> NextItem;
};

// Reads the item at offset, after skipping blanks, tabulators and line feeds.
// A text item runs to its closing quotation mark, or to the end of the line
// when it has none; any other item runs to the next comma, without trailing
// blanks. Throws CatalogueError when a closing quotation mark is followed by
// anything but blanks and a comma.
RecordItem ReadRecordItem(std::string_view line, std::size_t offset);

}  // namespace marletcal
