#include "vprinter/input_file.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace marletcal {

std::optional<std::vector<std::uint8_t>> ReadInputFile(const std::string& path) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) return std::nullopt;
    in = &file;
  }
  std::vector<std::uint8_t> bytes;
  char c = 0;
  while (in->get(c)) bytes.push_back(static_cast<std::uint8_t>(c));
  if (in->bad()) return std::nullopt;
  return bytes;
}

}  // namespace marletcal
