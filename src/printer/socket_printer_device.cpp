/*
 * Sends raw print data to a network printer over a non-blocking TCP connection. Socket calls that
 * have to wait go through WaitFor with a limit from Deadline, so a silent printer ends in a
 * failure instead of a hang. Fail leaves the socket as it is, so that the job can go on where it
 * stopped; Lost closes it and answers Gone, after which the job opens it again and repeats its
 * block.
 */
#include "printer/socket_printer_device.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <linux/sockios.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace marletcal {
namespace {

// What the kernel may hold for the printer beyond what it took.
constexpr int SendBuffer = 4096;

// Rounded up, because 0.4 ms cut to 0 would make poll return at once and the caller spin until the
// deadline. The upper bound keeps a distant deadline within an int.
int PollTimeOut(std::chrono::steady_clock::duration remaining) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60000));
}

FailureCause ConnectCause(int error) {
  switch (error) {
    case ECONNREFUSED: return FailureCause::ConnectionRefused;
    case ETIMEDOUT:
    case EHOSTUNREACH:
    case ENETUNREACH: return FailureCause::NoConnection;
    default: return FailureCause::WriteError;
  }
}

struct AddressList {
  addrinfo* First = nullptr;
  ~AddressList() {
    if (First != nullptr) ::freeaddrinfo(First);
  }
};

}  // namespace

SocketPrinterDevice::SocketPrinterDevice(std::string host, std::uint16_t port,
                                         std::chrono::milliseconds noProgressTimeOut)
    : host_(std::move(host)), port_(port), noProgressTimeOut_(noProgressTimeOut) {}

SocketPrinterDevice::~SocketPrinterDevice() { CloseAtOnce(); }

SocketPrinterDevice::Clock::time_point SocketPrinterDevice::Deadline() const {
  return std::min(Clock::now() + noProgressTimeOut_, endBy_);
}

DeviceResult SocketPrinterDevice::Fail(FailureCause cause, int error) {
  failures_.Record(cause, cause == FailureCause::WriteError ? std::strerror(error) : std::string());
  return DeviceResult::Failed;
}

DeviceResult SocketPrinterDevice::Lost(FailureCause cause) {
  failures_.Record(cause);
  CloseAtOnce();
  return DeviceResult::Gone;
}

// True means look again, not ready: with 90 s left the first poll ends after 60 s, and the caller
// repeats its own call to find out. False means the deadline has passed.
bool SocketPrinterDevice::WaitFor(short events, Clock::time_point deadline) {
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    pollfd wanted{fd_, events, 0};
    const int ready = ::poll(&wanted, 1, PollTimeOut(deadline - now));
    if (ready < 0 && errno == EINTR) continue;
    // An error or hang-up shows in the call that follows.
    return ready != 0 || Clock::now() < deadline;
  }
}

int SocketPrinterDevice::Connect(const sockaddr* address, socklen_t length, int family, Clock::time_point deadline) {
  fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return errno;
  const int buffer = SendBuffer;
  (void)::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  if (::connect(fd_, address, length) == 0) return 0;
  int error = errno;
  if (error == EINPROGRESS || error == EINTR) {
    while (WaitFor(POLLOUT, deadline)) {
      socklen_t size = sizeof error;
      if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      if (error != 0) break;
      // SO_ERROR is 0 for a connection still being made as well as for a finished one; a writable
      // socket tells them apart.
      pollfd probe{fd_, POLLOUT, 0};
      if (::poll(&probe, 1, 0) > 0 && (probe.revents & POLLOUT) != 0) return 0;
    }
    // The last SO_ERROR may have left 0 here, which Open would take for a connection although the
    // socket is closed below.
    if (error == EINPROGRESS || error == EINTR || error == 0) error = ETIMEDOUT;
  }
  CloseAtOnce();
  return error;
}

DeviceResult SocketPrinterDevice::Open() {
  CloseAtOnce();
  // One deadline for all the addresses together, so a name with several does not multiply the
  // wait.
  const Clock::time_point deadline = Deadline();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
  AddressList addresses;
  const std::string service = std::to_string(port_);
  const int found = ::getaddrinfo(host_.c_str(), service.c_str(), &hints, &addresses.First);
  if (found != 0) {
    if (found == EAI_NONAME || found == EAI_NODATA || found == EAI_FAIL) (void)Fail(FailureCause::HostNotFound);
    else (void)Fail(FailureCause::WriteError, found == EAI_SYSTEM ? errno : EIO);
    return DeviceResult::Gone;
  }
  // Each address of the name in turn; only when none answers is it a failure.
  int error = ETIMEDOUT;
  for (const addrinfo* a = addresses.First; a != nullptr; a = a->ai_next) {
    error = Connect(a->ai_addr, a->ai_addrlen, a->ai_family, deadline);
    if (error == 0) {
      // The connection before this one may have been half closed; left set, the flag would make
      // Close skip this one's shutdown.
      halfClosed_ = false;
      return DeviceResult::Ok;
    }
  }
  (void)Fail(ConnectCause(error), error);
  return DeviceResult::Gone;
}

// Throws away what the printer sent and tells whether the connection still stands: false once the
// printer ended it or an error came. Unread input would also turn a later close into a reset,
// which can destroy data still on its way.
bool SocketPrinterDevice::DropInput() {
  char buffer[512];
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

DeviceResult SocketPrinterDevice::CheckStatus() {
  if (fd_ < 0) return DeviceResult::Gone;
  // A printer that closed or reset the connection while the job waited has
  // lost what it held.
  if (!DropInput()) return Lost(FailureCause::ConnectionReset);
  return DeviceResult::Ok;
}

DeviceResult SocketPrinterDevice::WriteByte(std::uint8_t byte) {
  if (fd_ < 0) return DeviceResult::Gone;
  const Clock::time_point deadline = Deadline();
  for (;;) {
    // MSG_NOSIGNAL makes a broken connection an EPIPE here instead of a SIGPIPE that ends the
    // program.
    const ssize_t sent = ::send(fd_, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent == 1) return DeviceResult::Ok;
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitFor(POLLOUT, deadline)) return Fail(FailureCause::NoProgress);
      continue;
    }
    return Lost(errno == EPIPE || errno == ECONNRESET ? FailureCause::ConnectionReset : FailureCause::WriteError);
  }
}

DeviceResult SocketPrinterDevice::Close() {
  if (fd_ < 0) return DeviceResult::Ok;
  // After a time-out the job calls Close again, and the end of the data has then been sent
  // already.
  if (!halfClosed_) {
    if (::shutdown(fd_, SHUT_WR) != 0) return Lost(FailureCause::ConnectionReset);
    halfClosed_ = true;
  }
  // Every byte is taken once the printer acknowledged it, or once the printer
  // ends the connection after reading to its end.
  const Clock::time_point deadline = Deadline();
  for (;;) {
    int unsent = 0;
    if (::ioctl(fd_, SIOCOUTQ, &unsent) == 0 && unsent == 0) break;
    if (!DropInput()) break;
    // An acknowledgement does not wake this poll, so the count is asked for again about every 10
    // ms; such a short wait running out is no failure until the real deadline has passed too.
    if (!WaitFor(POLLIN, std::min(deadline, Clock::now() + std::chrono::milliseconds(10))) &&
        Clock::now() >= deadline) {
      // Still open: a repeated close waits again.
      return Fail(FailureCause::NoProgress);
    }
  }
  (void)DropInput();
  ::close(std::exchange(fd_, -1));
  return DeviceResult::Ok;
}

void SocketPrinterDevice::CloseAtOnce() noexcept {
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));
}

}  // namespace marletcal
