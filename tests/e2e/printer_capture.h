#pragma once

#include <cstddef>
#include <string>

namespace marletcal::e2e {

// The printer of the end-to-end build: a regular file at a path fixed when
// that build was configured. The program appends to it and never creates it,
// so a missing file is a printer that does not respond.
class PrinterCapture {
 public:
  explicit PrinterCapture(std::string path = MARLETCAL_PRINTER_CAPTURE) : path_(std::move(path)) {}

  void CreateEmpty() const;
  void Remove() const;
  bool Exists() const;
  std::string Read() const;  // every byte, none converted
  std::size_t Size() const;  // 0 when missing
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace marletcal::e2e
