#include "vprinter/fifo_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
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
  // The stop signals arrive through a descriptor, so the poll sees them.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop, &previousMask_);
  signals_ = UniqueFd(signalfd(-1, &stop, SFD_CLOEXEC | SFD_NONBLOCK));
  if (!signals_.Valid()) {
    error_ = "cannot watch for signals: " + Why();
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
    if (::mkfifo(path_.c_str(), mode) != 0) {
      error_ = "cannot make the FIFO " + path_ + ": " + Why();
      return;
    }
    created_ = true;
    // mkfifo applies the umask; the mode asked for is the mode wanted.
    if (::chmod(path_.c_str(), mode) != 0) {
      error_ = "cannot set the mode of " + path_ + ": " + Why();
      return;
    }
  }
  reader_ = OpenReader();
  if (!reader_.Valid()) error_ = "cannot open " + path_ + " for reading: " + Why();
}

FifoServer::~FifoServer() {
  reader_.Reset();
  if (created_) ::unlink(path_.c_str());
  signals_.Reset();
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

UniqueFd FifoServer::OpenReader() {
  return UniqueFd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
}

std::string FifoServer::Serve(const ConnectionHandler& onConnection) {
  if (!error_.empty()) return error_;
  std::vector<std::uint8_t> connection;
  std::array<std::uint8_t, 65536> chunk{};
  bool stopping = false;
  while (true) {
    std::array<pollfd, 2> watched = {pollfd{reader_.Get(), POLLIN, 0}, pollfd{signals_.Get(), POLLIN, 0}};
    // Once stopping, only what is already in the FIFO is read.
    if (::poll(watched.data(), watched.size(), stopping ? 0 : -1) < 0) {
      if (errno == EINTR) continue;
      return "cannot wait on " + path_ + ": " + Why();
    }
    if (watched[1].revents & POLLIN) {
      // Taken, so that it is not delivered when the mask is given back.
      signalfd_siginfo taken{};
      while (::read(signals_.Get(), &taken, sizeof taken) == static_cast<ssize_t>(sizeof taken)) {
      }
      stopping = true;
    }
    const bool readable = watched[0].revents & (POLLIN | POLLHUP | POLLERR);
    if (!readable) {
      if (!stopping) continue;
      if (!connection.empty()) onConnection(connection);
      return {};
    }
    const ssize_t got = ::read(reader_.Get(), chunk.data(), chunk.size());
    if (got > 0) {
      connection.insert(connection.end(), chunk.begin(), chunk.begin() + got);
      continue;
    }
    if (got < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return "cannot read " + path_ + ": " + Why();
    }
    // The last writer closed. A fresh reader goes in before the old one goes
    // out: the FIFO is never without one, and the new one waits quietly for
    // the next writer.
    if (!connection.empty()) onConnection(connection);
    connection.clear();
    UniqueFd fresh = OpenReader();
    if (!fresh.Valid()) return "cannot reopen " + path_ + ": " + Why();
    reader_ = std::move(fresh);
    if (stopping) return {};
  }
}

}  // namespace marletcal
