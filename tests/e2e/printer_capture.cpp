/*
 * Manages the printer file by its path alone and keeps no handle open, so each call sees the file
 * as it is at that moment.
 */
#include "printer_capture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace marletcal::e2e {

void PrinterCapture::CreateEmpty() const {
  // Whatever stood at the path (a FIFO, a link) goes first: a new regular file.
  Remove();
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot create the printer capture " + path_);
}

void PrinterCapture::Remove() const {
  // The error code keeps remove from throwing; a file already absent is no error.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

bool PrinterCapture::Exists() const { return std::filesystem::exists(path_); }

std::string PrinterCapture::Read() const {
  std::ifstream file(path_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A failed size query also yields 0, so callers can poll without handling exceptions.
std::size_t PrinterCapture::Size() const {
  std::error_code error;
  const auto size = std::filesystem::file_size(path_, error);
  return error ? 0 : static_cast<std::size_t>(size);
}

}  // namespace marletcal::e2e
