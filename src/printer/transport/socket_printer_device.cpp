#include "printer/transport/socket_printer_device.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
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
// How often a wait looks at the acknowledged count, which wakes no poll:
// soon at first, then less often while it does not grow.
constexpr std::chrono::milliseconds FirstProgressCheck{1};
constexpr std::chrono::milliseconds ProgressCheck{50};
// How long a printer that keeps the connection open after the last byte
// has to reset it, before the job counts as delivered.
constexpr std::chrono::milliseconds OrderlyEndWait{500};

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

FailureCause LostCause(int error) {
  return error == EPIPE || error == ECONNRESET ? FailureCause::ConnectionReset : FailureCause::WriteError;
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

void SocketPrinterDevice::Record(FailureCause cause, int error, int seconds) {
  // An error code of 0 would read "Success".
  failures_.Record(cause, cause == FailureCause::WriteError && error != 0 ? std::strerror(error) : std::string(),
                   seconds);
}

DeviceResult SocketPrinterDevice::ConnectionEnded(FailureCause cause, int error) {
  Record(cause, error);
  CloseConnection();
  return DeviceResult::Failed;
}

DeviceResult SocketPrinterDevice::Stalled(const Progress& progress, Clock::time_point deadline) {
  Record(FailureCause::NoProgress, 0, WholeSeconds(deadline - progress.Since));
  return DeviceResult::Failed;
}

int SocketPrinterDevice::ConnectTo(const sockaddr* address, socklen_t length, int family,
                                   Clock::time_point deadline) {
  fd_ = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return errno;
  const int buffer = SendBuffer;
  (void)::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  if (::connect(fd_, address, length) == 0) return 0;
  int error = errno;
  if (error == EINPROGRESS || error == EINTR) {
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (now >= deadline) {
        error = ETIMEDOUT;
        break;
      }
      pollfd wanted{fd_, POLLOUT, 0};
      const int ready = ::poll(&wanted, 1, PollTimeOut(deadline - now));
      if (ready <= 0) continue;
      socklen_t size = sizeof error;
      if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      if (error == 0) return 0;
      break;
    }
  }
  CloseConnection();
  return error;
}

bool SocketPrinterDevice::Connect() {
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = std::min(start + noProgressTimeOut_, endBy_);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
  AddressList addresses;
  const std::string service = std::to_string(port_);
  const int found = ::getaddrinfo(host_.c_str(), service.c_str(), &hints, &addresses.First);
  if (found != 0) {
    if (found == EAI_NONAME || found == EAI_NODATA || found == EAI_FAIL) Record(FailureCause::HostNotFound);
    else Record(FailureCause::WriteError, found == EAI_SYSTEM && errno != 0 ? errno : EIO);
    return false;
  }
  // Each address of the name in turn; only when none answers is it a failure.
  int error = ETIMEDOUT;
  for (const addrinfo* a = addresses.First; a != nullptr; a = a->ai_next) {
    error = ConnectTo(a->ai_addr, a->ai_addrlen, a->ai_family, deadline);
    if (error == 0) return true;
  }
  const FailureCause cause = ConnectCause(error);
  // The time that ran out, whether ours or the system's.
  Record(cause, error, cause == FailureCause::NoConnection ? WholeSeconds(Clock::now() - start) : 0);
  return false;
}

DeviceResult SocketPrinterDevice::Open() {
  CloseAtOnce();
  if (!Connect()) return DeviceResult::Gone;
  jobOpen_ = true;
  return DeviceResult::Ok;
}

std::size_t SocketPrinterDevice::Acknowledged() const {
  // Not yet acknowledged: what the send queue still holds.
  int outstanding = 0;
  if (::ioctl(fd_, SIOCOUTQ, &outstanding) != 0 || outstanding < 0) return 0;
  return sent_ - std::min(sent_, static_cast<std::size_t>(outstanding));
}

DeviceResult SocketPrinterDevice::CheckPrinterSide() {
  char buffer[512];
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0) return ConnectionEnded(FailureCause::ConnectionClosed);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return DeviceResult::Ok;
    return ConnectionEnded(LostCause(errno), errno);
  }
}

DeviceResult SocketPrinterDevice::AwaitProgress(Progress& progress, short events) {
  const Clock::time_point deadline = std::min(progress.Since + noProgressTimeOut_, endBy_);
  const Clock::time_point now = Clock::now();
  if (now >= deadline) return Stalled(progress, deadline);
  pollfd wanted{fd_, static_cast<short>(events | POLLIN | POLLRDHUP), 0};
  const int ready = ::poll(&wanted, 1, PollTimeOut(std::min<Clock::duration>(deadline - now, progress.Check)));
  if (ready < 0 && errno != EINTR) return ConnectionEnded(FailureCause::WriteError, errno);
  if (ready > 0 && (wanted.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) != 0) {
    if (const DeviceResult side = CheckPrinterSide(); side != DeviceResult::Ok) return side;
  }
  if (const std::size_t acknowledged = Acknowledged(); acknowledged > progress.Acknowledged)
    progress = {acknowledged, Clock::now(), FirstProgressCheck};
  else
    progress.Check = std::min<Clock::duration>(progress.Check * 2, ProgressCheck);
  return DeviceResult::Ok;
}

DeviceResult SocketPrinterDevice::SendJob() {
  Progress progress{Acknowledged(), Clock::now(), FirstProgressCheck};
  for (;;) {
    // The wait comes before anything after it, even when nothing is yet.
    if (settlePending_ && sent_ == *settleAt_) {
      // As the first time: the start command has reached the printer before
      // the wait begins.
      if (const DeviceResult taken = AwaitAcknowledged(); taken != DeviceResult::Ok) return taken;
      settleTimer_->SettleWait();
      settlePending_ = false;
      progress = {Acknowledged(), Clock::now(), FirstProgressCheck};
      continue;
    }
    if (sent_ >= job_.size()) return DeviceResult::Ok;
    const std::size_t end = settlePending_ ? *settleAt_ : job_.size();
    const ssize_t sent = ::send(fd_, job_.data() + sent_, end - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      sent_ += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (const DeviceResult waited = AwaitProgress(progress, POLLOUT); waited != DeviceResult::Ok) return waited;
      continue;
    }
    return ConnectionEnded(LostCause(errno), errno);
  }
}

DeviceResult SocketPrinterDevice::AwaitAcknowledged() {
  Progress progress{Acknowledged(), Clock::now(), FirstProgressCheck};
  while (progress.Acknowledged < sent_) {
    if (const DeviceResult waited = AwaitProgress(progress, 0); waited != DeviceResult::Ok) return waited;
  }
  return DeviceResult::Ok;
}

DeviceResult SocketPrinterDevice::Resume() {
  if (!jobOpen_) return DeviceResult::Gone;
  if (fd_ < 0) {
    // The printer took the connection that ended as a job of its own: the
    // next one carries the whole job again, the settle wait too.
    if (!Connect()) return DeviceResult::Failed;
    sent_ = 0;
    settlePending_ = settleAt_.has_value();
  }
  if (const DeviceResult side = CheckPrinterSide(); side != DeviceResult::Ok) return side;
  return SendJob();
}

DeviceResult SocketPrinterDevice::WriteByte(std::uint8_t byte) {
  if (fd_ < 0 || sent_ < job_.size()) {
    if (const DeviceResult resumed = Resume(); resumed != DeviceResult::Ok) return resumed;
  }
  job_.push_back(static_cast<char>(byte));
  const DeviceResult sent = SendJob();
  // Not sent, so not taken: the step goes on with this byte.
  if (sent != DeviceResult::Ok) job_.pop_back();
  return sent;
}

DeviceResult SocketPrinterDevice::DeliverHeld() {
  if (const DeviceResult resumed = Resume(); resumed != DeviceResult::Ok) return resumed;
  return AwaitAcknowledged();
}

void SocketPrinterDevice::SettleWait(SettleTimer& timer) {
  settleAt_ = job_.size();
  settleTimer_ = &timer;
  timer.SettleWait();
}

DeviceResult SocketPrinterDevice::AwaitOrderlyEnd() {
  if (::shutdown(fd_, SHUT_WR) != 0) return ConnectionEnded(LostCause(errno), errno);
  const Clock::time_point until = std::min(Clock::now() + OrderlyEndWait, endBy_);
  char buffer[512];
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0) return DeviceResult::Ok;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return ConnectionEnded(LostCause(errno), errno);
    const Clock::time_point now = Clock::now();
    // Still open and no reset: the printer keeps the connection until we close.
    if (now >= until) return DeviceResult::Ok;
    pollfd wanted{fd_, POLLIN | POLLRDHUP, 0};
    (void)::poll(&wanted, 1, PollTimeOut(until - now));
  }
}

DeviceResult SocketPrinterDevice::Close() {
  if (!jobOpen_) return DeviceResult::Ok;
  if (const DeviceResult resumed = Resume(); resumed != DeviceResult::Ok) return resumed;
  if (const DeviceResult taken = AwaitAcknowledged(); taken != DeviceResult::Ok) return taken;
  if (const DeviceResult ended = AwaitOrderlyEnd(); ended != DeviceResult::Ok) return ended;
  CloseAtOnce();
  return DeviceResult::Ok;
}

void SocketPrinterDevice::CloseConnection() noexcept {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void SocketPrinterDevice::CloseAtOnce() noexcept {
  CloseConnection();
  jobOpen_ = false;
  job_.clear();
  sent_ = 0;
  settleAt_.reset();
  settleTimer_ = nullptr;
  settlePending_ = false;
}

}  // namespace marletcal
