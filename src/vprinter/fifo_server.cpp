#include "vprinter/fifo_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace marletcal {
namespace {

std::string Why() { return std::strerror(errno); }

}  // namespace

FifoServer::FifoServer(std::string path, mode_t mode) : path_(std::move(path)) {
  if (!signals_.Error().empty()) {
    error_ = signals_.Error();
    return;
  }
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0) {
    if (!S_ISFIFO(info.st_mode)) {
      error_ = path_ + " exists and is not a FIFO; it is left as it is";
      return;
    }
  } else if (errno != ENOENT) {
    error_ = "cannot look at " + path_ + ": " + Why();
    return;
  } else {
    // Made with the mode asked for at once: with the umask cleared there is
    // no moment in which it has another.
    const mode_t umask = ::umask(0);
    const int made = ::mkfifo(path_.c_str(), mode);
    ::umask(umask);
    if (made != 0) {
      error_ = "cannot make the FIFO " + path_ + ": " + Why();
      return;
    }
    created_ = true;
  }
  reader_ = OpenReader();
  if (!reader_.Valid()) error_ = "cannot open " + path_ + " for reading: " + Why();
}

FifoServer::~FifoServer() {
  reader_.Reset();
  if (created_) ::unlink(path_.c_str());
}

UniqueFd FifoServer::OpenReader() {
  return UniqueFd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

std::string FifoServer::Serve(ConnectionSink& sink) {
  if (!error_.empty()) return error_;
  std::vector<std::uint8_t> block(ReadBlockBytes);
  bool connected = false;  // bytes of a connection have arrived
  bool stopping = false;
  const auto endConnection = [&] {
    if (connected) sink.End();
    connected = false;
  };
  while (true) {
    std::array<pollfd, 2> watched = {pollfd{reader_.Get(), POLLIN, 0}, pollfd{signals_.Fd(), POLLIN, 0}};
    // Once stopping, only what is already in the FIFO is read.
    if (::poll(watched.data(), watched.size(), stopping ? 0 : -1) < 0) {
      if (errno == EINTR) continue;
      return "cannot wait on " + path_ + ": " + Why();
    }
    if (watched[1].revents & POLLIN) {
      signals_.Take();
      stopping = true;
    }
    const bool readable = watched[0].revents & (POLLIN | POLLHUP | POLLERR);
    if (!readable) {
      if (!stopping) continue;
      endConnection();
      return {};
    }
    const ssize_t got = ::read(reader_.Get(), block.data(), block.size());
    if (got > 0) {
      if (!connected) sink.Start();
      connected = true;
      sink.Data({block.data(), static_cast<std::size_t>(got)});
      continue;
    }
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return "cannot read " + path_ + ": " + Why();
    }
    // The last writer closed. A fresh reader goes in before the old one goes
    // out: the FIFO is never without one, and the new one waits quietly for
    // the next writer.
    endConnection();
    UniqueFd fresh = OpenReader();
    if (!fresh.Valid()) return "cannot reopen " + path_ + ": " + Why();
    reader_ = std::move(fresh);
    if (stopping) return {};
  }
}

}  // namespace marletcal
