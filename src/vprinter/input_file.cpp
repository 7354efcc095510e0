/*
 * Reads a file or standard input in blocks and passes each to a sink, which hears nothing of a
 * file that cannot be opened.
 */
#include "vprinter/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "vprinter/unique_fd.h"

namespace marletcal {

VprinterError ReadInputFile(const std::string& path, ConnectionSink& sink) {
  // Stays without a descriptor for standard input, which is therefore left open on return.
  UniqueFd opened;
  int fd = STDIN_FILENO;
  if (path != "-") {
    opened = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!opened.Valid()) return {Message::CannotRead, path, std::strerror(errno)};
    fd = opened.Get();
  }
  std::vector<std::uint8_t> block(ReadBlockBytes);
  sink.Start();
  while (true) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got == 0) break;
    if (got < 0) {
      // A signal came before any byte did: read again.
      if (errno == EINTR) continue;
      return {Message::CannotRead, path, std::strerror(errno)};
    }
    sink.Data({block.data(), static_cast<std::size_t>(got)});
  }
  sink.End();
  return {};
}

}  // namespace marletcal
