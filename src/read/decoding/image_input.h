#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "read/decoding/saying.h"

namespace marletcal {

// Closes a stream unless it is one the process was given (standard input).
struct StreamCloser {
  bool Owned = true;
  void operator()(std::FILE* file) const {
    if (Owned) std::fclose(file);
  }
};

// The bytes of one image file, read once from the start: a file or standard
// input. The first bytes can be looked at before a decoder takes them, which
// tells the format without seeking, so that a pipe works as a file does.
class ImageInput {
 public:
  // "-" is standard input. The error names the file and the reason.
  static std::variant<ImageInput, Saying> Open(const std::string& path);
  // A stream the caller has opened; `owned` closes it with this object.
  ImageInput(std::FILE* file, bool owned, Saying name);

  const Saying& Name() const { return name_; }
  // Up to `count` bytes from the start of the file, none taken; fewer only
  // at its end. Only before the first Read().
  std::span<const std::uint8_t> Peek(std::size_t count);
  // Up to `count` bytes; fewer at the end or on a read error (ReadError()).
  std::size_t Read(std::uint8_t* out, std::size_t count);
  // The reason the last read fell short, or none at a plain end of file.
  const std::optional<Saying>& ReadError() const { return readError_; }
  // The whole file as a stream that seeks, positioned at its start: the file
  // itself when it seeks, else a temporary copy (a pipe). Only before the
  // first Read(); nullptr with ReadError() set on failure.
  std::FILE* SeekableFile();

 private:
  std::unique_ptr<std::FILE, StreamCloser> file_;
  std::unique_ptr<std::FILE, StreamCloser> copy_;
  Saying name_;
  std::vector<std::uint8_t> start_;  // peeked bytes not yet read
  std::size_t startRead_ = 0;
  std::optional<Saying> readError_;
};

}  // namespace marletcal
