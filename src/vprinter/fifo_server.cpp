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

VprinterError Failed(Message message, const std::string& path) { return {message, path, Why()}; }

}  // namespace

FifoServer::FifoServer(std::string path, mode_t mode) : path_(std::move(path)) {
  if (signals_.Error()) {
    error_ = signals_.Error();
    return;
  }
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0) {
    if (!S_ISFIFO(info.st_mode)) {
      error_ = {Message::NotAFifo, path_, ""};
      return;
    }
    known_ = true;
    device_ = info.st_dev;
    inode_ = info.st_ino;
  } else if (errno != ENOENT) {
    error_ = Failed(Message::CannotLookAt, path_);
    return;
  } else {
    // Made with the mode asked for at once: with the umask cleared there is
    // no moment in which it has another.
    const mode_t umask = ::umask(0);
    const int made = ::mkfifo(path_.c_str(), mode);
    ::umask(umask);
    if (made != 0) {
      error_ = Failed(Message::CannotMakeFifo, path_);
      return;
    }
    created_ = true;
    // Anything else there by now is refused at the open below.
    known_ = ::lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  error_ = OpenReader(reader_);
}

FifoServer::~FifoServer() {
  reader_.Reset();
  if (created_ && StillOurs()) ::unlink(path_.c_str());
}

VprinterError FifoServer::OpenReader(UniqueFd& reader) {
  UniqueFd opened(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  if (!opened.Valid()) {
    if (errno == ELOOP) return {Message::FifoBecameLink, path_, ""};
    return Failed(Message::CannotOpenForReading, path_);
  }
  struct stat info {};
  if (::fstat(opened.Get(), &info) != 0) return Failed(Message::CannotLookAt, path_);
  if (!known_ || !S_ISFIFO(info.st_mode) || info.st_dev != device_ || info.st_ino != inode_)
    return {Message::FifoReplaced, path_, ""};
  reader = std::move(opened);
  return {};
}

bool FifoServer::StillOurs() const {
  struct stat info {};
  return known_ && ::lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode) && info.st_dev == device_ &&
         info.st_ino == inode_;
}

namespace {
// How often an open connection's FIFO is read for the end of its writer.
constexpr int EndLookMs = 100;
}  // namespace

VprinterError FifoServer::Serve(ConnectionSink& sink) {
  if (error_) return error_;
  std::vector<std::uint8_t> block(ReadBlockBytes);
  bool connected = false;  // bytes of a connection have arrived
  bool stopping = false;
  const auto endConnection = [&] {
    if (connected) sink.End();
    connected = false;
  };
  while (true) {
    std::array<pollfd, 2> watched = {pollfd{reader_.Get(), POLLIN, 0}, pollfd{signals_.Fd(), POLLIN, 0}};
    // Once stopping, only what is already in the FIFO is read. A reader
    // opened after its writer did is told of that writer's hang-up only by a
    // read, so while a connection is open the FIFO is read now and then.
    const int ready = ::poll(watched.data(), watched.size(), stopping ? 0 : connected ? EndLookMs : -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Failed(Message::CannotWaitOn, path_);
    }
    if (watched[1].revents & POLLIN) {
      signals_.Take();
      stopping = true;
    }
    const bool readable = (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) || (ready == 0 && connected && !stopping);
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
      return Failed(Message::CannotRead, path_);
    }
    // The last writer closed. A fresh reader goes in before the old one goes
    // out: the FIFO is never without one, and the new one waits quietly for
    // the next writer.
    endConnection();
    UniqueFd fresh;
    if (VprinterError error = OpenReader(fresh)) return error;
    reader_ = std::move(fresh);
    if (stopping) return {};
  }
}

}  // namespace marletcal
