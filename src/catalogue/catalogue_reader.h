#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace marletcal {

// The catalogue is inconsistent with what a reader asked of it (read past the
// last record, text after a closing quotation mark, a count that is not a
// number). Ends the program with a message.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sequential reader of the built-in text catalogue, item by item. Texts are
// returned as code page 437 bytes, exactly as stored.
class CatalogueReader {
 public:
  // The next read starts at the first item of the first record numbered n or
  // greater.
  void Seek(std::uint16_t n);
  std::string ReadText();
  std::int16_t ReadNumber();

  // Number of the record the next read starts in (one past the last at the end).
  std::uint16_t CurrentRecord() const;

 private:
  std::string ReadItem();

  std::size_t record_ = 0;  // index into the record table
  std::size_t offset_ = 0;  // byte offset inside that record's line
};

}  // namespace marletcal
