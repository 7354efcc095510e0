/*
 * Keeps a position of record index and byte offset and hands out the item found there. Both public
 * reads go through ReadItem, which moves to the next record once a line is used up, so callers
 * must read items in their stored order.
 */
#include "catalogue/catalogue_reader.h"

#include <charconv>
#include <utility>

#include "catalogue/catalogue_data.h"
#include "catalogue/record_item.h"

namespace marletcal {
namespace {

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
  RecordItem item;
  try {
    item = ReadRecordItem(RecordLine(record_), offset_);
  } catch (const CatalogueError& e) {
    throw CatalogueError("catalogue record " + RecordName(record_) + " " + e.what());
  }
  if (item.NextItem) {
    offset_ = *item.NextItem;
  } else {
    ++record_;
    offset_ = 0;
  }
  return std::move(item.Text);
}

std::string CatalogueReader::ReadText() { return ReadItem(); }

std::int16_t CatalogueReader::ReadNumber() {
  // Kept because ReadItem may already have moved to the next record when the error has to name
  // this one.
  const std::size_t index = record_;
  const std::string item = ReadItem();
  std::int16_t value = 0;
  const char* first = item.data();
  // std::from_chars takes a minus but no plus sign, so the plus of "+5" is stepped over.
  if (!item.empty() && item.front() == '+') ++first;
  const auto [end, ec] = std::from_chars(first, item.data() + item.size(), value);
  // Refuses an empty item, "12a" for its leftover letter, and 40000, which overflows sixteen bits.
  if (ec != std::errc{} || end != item.data() + item.size() || first == end)
    throw CatalogueError("catalogue record " + RecordName(index) + " holds no number where a count belongs");
  return value;
}

}  // namespace marletcal
