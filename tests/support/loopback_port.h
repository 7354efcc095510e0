#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

namespace marletcal::test {

// A TCP port of 127.0.0.1 held by a socket bound to it that does not listen:
// a connection to it is refused, and no other program can take it while the
// test holds it. Port 0 takes any free one.
class ReservedPort {
 public:
  explicit ReservedPort(std::uint16_t port = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    const int yes = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      const int error = errno;
      ::close(fd_);
      throw std::runtime_error("cannot take 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(error) +
                               (error == EADDRINUSE ? " (is another checkout's run of these tests using it? Each build of the end-to-end "
                                                        "tests sets its own with -DMARLETCAL_E2E_SOCKET_PORT=)"
                                                      : ""));
    }
    socklen_t size = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~ReservedPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReservedPort(const ReservedPort&) = delete;
  ReservedPort& operator=(const ReservedPort&) = delete;

  std::uint16_t Port() const { return port_; }
  // The bound socket, for the caller to listen on; the reservation ends.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
  std::uint16_t port_ = 0;
};

// Listens on the held port (the reservation ends); the caller owns the
// socket. A receive buffer set here is inherited by every accepted
// connection (0: the system's).
inline int ListenOn(ReservedPort&& port, int receiveBuffer = 0) {
  const int fd = port.Release();
  if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  if (::listen(fd, 8) != 0) {
    const int error = errno;
    ::close(fd);
    throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port.Port()) + ": " + std::strerror(error));
  }
  return fd;
}

// A port that was free a moment ago, for a server that must bind it itself
// (the scheduler, an IPP printer): someone else may take it before the
// server does, so the server's start is checked with ListensOn and tried
// again on another port when it lost.
inline std::uint16_t PortToOffer() { return ReservedPort().Port(); }

// Whether the process holds a socket listening on the TCP port of IPv4, as
// /proc tells: the port answering is not enough, since another program may
// be the one that has it. (A server named localhost that lost 127.0.0.1's
// port may still have ::1's, which a client of 127.0.0.1 never reaches.)
inline bool ListensOn(pid_t pid, std::uint16_t port) {
  std::set<std::string> inodes;
  const std::string proc = "/proc/" + std::to_string(pid);
  {
    std::ifstream in(proc + "/net/tcp");
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      const std::size_t colon = local.rfind(':');
      if (colon == std::string::npos || state != "0A") continue;  // 0A: listening
      if (std::stoul(local.substr(colon + 1), nullptr, 16) == port) inodes.insert("socket:[" + inode + "]");
    }
  }
  if (inodes.empty()) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(proc + "/fd", error)) {
    std::error_code ignored;
    if (inodes.count(std::filesystem::read_symlink(entry.path(), ignored).string()) != 0) return true;
  }
  return false;
}

}  // namespace marletcal::test
