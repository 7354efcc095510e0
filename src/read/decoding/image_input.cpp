/*
 * Reads a file or standard input from front to back, keeping peeked bytes in start_ so that Read()
 * can give them out again before it goes on with the stream. SeekableFile() serves decoders that
 * must jump about, and copies through Read() when the stream cannot seek. The first stream error
 * met by Peek() or Read() stays in readError_.
 */
#include "read/decoding/image_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace marletcal {

std::variant<ImageInput, Saying> ImageInput::Open(const std::string& path) {
  if (path == "-") return ImageInput(stdin, false, Saying{Message::ReadStandardInput});
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return Saying{Message::ReadCannotOpen, {AsIs(path), AsIs(std::strerror(errno))}};
  return ImageInput(file, true, AsIs(path));
}

ImageInput::ImageInput(std::FILE* file, bool owned, Saying name)
    : file_(file, StreamCloser{.Owned = owned}), name_(std::move(name)) {}

// The buffer grows to `count` and is cut back to what came: a 3-byte file peeked for 8 leaves 3
// bytes, and end of file stops the loop. The span points into start_, so a longer Peek() or
// SeekableFile() can invalidate it.
std::span<const std::uint8_t> ImageInput::Peek(std::size_t count) {
  while (start_.size() < count && !std::feof(file_.get()) && !std::ferror(file_.get())) {
    const std::size_t had = start_.size();
    start_.resize(count);
    const std::size_t got = std::fread(start_.data() + had, 1, count - had, file_.get());
    start_.resize(had + got);
  }
  if (std::ferror(file_.get()) && !readError_) readError_ = AsIs(std::strerror(errno));
  return {start_.data(), std::min(count, start_.size())};
}

// One call may draw on both sources: after a peek of 8, a read of 65536 copies those 8 and asks
// the stream for 65528.
std::size_t ImageInput::Read(std::uint8_t* out, std::size_t count) {
  std::size_t done = 0;
  if (startRead_ < start_.size()) {
    done = std::min(count, start_.size() - startRead_);
    std::memcpy(out, start_.data() + startRead_, done);
    startRead_ += done;
  }
  if (done < count) {
    done += std::fread(out + done, 1, count - done, file_.get());
    if (done < count && std::ferror(file_.get()) && !readError_) readError_ = AsIs(std::strerror(errno));
  }
  return done;
}

std::FILE* ImageInput::SeekableFile() {
  if (copy_) return copy_.get();
  std::FILE* file = file_.get();
  if (std::fseek(file, 0, SEEK_SET) == 0) {
    // The stream starts over at byte 0, so peeked bytes left here would be read twice.
    start_.clear();
    startRead_ = 0;
    return file;
  }
  // A pipe: what was peeked and what follows go to a temporary file, which
  // is gone once closed.
  std::unique_ptr<std::FILE, StreamCloser> copy(std::tmpfile());
  if (!copy) {
    readError_ = Saying{Message::ReadCannotMakeTemporaryCopy, {AsIs(std::strerror(errno))}};
    return nullptr;
  }
  std::vector<std::uint8_t> chunk(1 << 16);
  for (;;) {
    const std::size_t got = Read(chunk.data(), chunk.size());
    if (got > 0 && std::fwrite(chunk.data(), 1, got, copy.get()) != got) {
      readError_ = Saying{Message::ReadCannotWriteTemporaryCopy, {AsIs(std::strerror(errno))}};
      return nullptr;
    }
    // A short chunk means the end or a read error; readError_ tells them apart below.
    if (got < chunk.size()) break;
  }
  // Flushing brings out write errors still hidden in the stream's buffer, before the copy is kept.
  if (readError_ || std::fflush(copy.get()) != 0 || std::fseek(copy.get(), 0, SEEK_SET) != 0) {
    if (!readError_) readError_ = Saying{Message::ReadCannotWriteTemporaryCopy, {AsIs(std::strerror(errno))}};
    return nullptr;
  }
  copy_ = std::move(copy);
  return copy_.get();
}

}  // namespace marletcal
