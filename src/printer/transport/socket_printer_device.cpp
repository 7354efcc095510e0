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
#include <string>
#include <utility>

#include "printer/transport/descriptor_io.h"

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

void SocketPrinterDevice::Record(FailureCause cause, int error, int seconds) {
  failures_.Record(cause, SystemWords(cause, error), seconds);
}

FailureCause SocketPrinterDevice::LostCause(int error) const {
  // ENOTCONN: the shutdown after the last byte came after a reset, which
  // left nothing to shut.
  if (error != EPIPE && error != ECONNRESET && error != ENOTCONN) return FailureCause::WriteError;
  // A printer that had ended its sending side and then refused more closed
  // the connection.
  return printerDoneSending_ ? FailureCause::ConnectionClosed : FailureCause::ConnectionReset;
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
  fd_.Reset(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!fd_.Valid()) return errno;
  printerDoneSending_ = false;
  const int buffer = SendBuffer;
  (void)::setsockopt(fd_.Get(), SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
  if (::connect(fd_.Get(), address, length) == 0) return 0;
  int error = errno;
  if (error == EINPROGRESS || error == EINTR) {
    const int events = PollUntil(fd_.Get(), POLLOUT, deadline);
    if (events < 0) {
      error = errno;
    } else if (events == 0) {
      error = ETIMEDOUT;
    } else {
      socklen_t size = sizeof error;
      if (::getsockopt(fd_.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
      if (error == 0) return 0;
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
  // An address written in numbers needs no look-up, nor the system's list of
  // its own addresses that a name's look-up asks for.
  hints.ai_flags = AI_NUMERICSERV | AI_NUMERICHOST;
  AddressList addresses;
  const std::string service = std::to_string(port_);
  int found = ::getaddrinfo(host_.c_str(), service.c_str(), &hints, &addresses.First);
  if (found == EAI_NONAME) {
    hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
    found = ::getaddrinfo(host_.c_str(), service.c_str(), &hints, &addresses.First);
  }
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
  if (::ioctl(fd_.Get(), SIOCOUTQ, &outstanding) != 0 || outstanding < 0) return 0;
  return sent_ - std::min(sent_, static_cast<std::size_t>(outstanding));
}

DeviceResult SocketPrinterDevice::CheckPrinterSide() {
  if (printerDoneSending_) return DeviceResult::Ok;
  switch (DrainReadable(fd_.Get())) {
    case ReadSide::Open: return DeviceResult::Ok;
    case ReadSide::Ended:
      // The end of the printer's sending, not of its reading.
      printerDoneSending_ = true;
      return DeviceResult::Ok;
    case ReadSide::Failed: break;
  }
  return ConnectionEnded(LostCause(errno), errno);
}

short SocketPrinterDevice::WaitEvents(short events) const {
  // Once the printer sends nothing more its side reads as ready for good.
  return printerDoneSending_ ? events : static_cast<short>(events | POLLIN | POLLRDHUP);
}

DeviceResult SocketPrinterDevice::TakeUpEvents(int events) {
  if (events < 0) return ConnectionEnded(FailureCause::WriteError, errno);
  if ((events & POLLERR) != 0) {
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd_.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    return ConnectionEnded(LostCause(error != 0 ? error : ECONNRESET), error != 0 ? error : ECONNRESET);
  }
  if ((events & (POLLIN | POLLRDHUP)) != 0) {
    if (const DeviceResult side = CheckPrinterSide(); side != DeviceResult::Ok) return side;
  }
  // Both directions ended without an error: the printer closed.
  if ((events & POLLHUP) != 0) return ConnectionEnded(LostCause(EPIPE), EPIPE);
  return DeviceResult::Ok;
}

DeviceResult SocketPrinterDevice::AwaitProgress(Progress& progress, short events) {
  const Clock::time_point deadline = std::min(progress.Since + noProgressTimeOut_, endBy_);
  if (Clock::now() >= deadline) return Stalled(progress, deadline);
  const int seen = PollUntil(fd_.Get(), WaitEvents(events), deadline, progress.Check);
  if (const DeviceResult side = TakeUpEvents(seen); side != DeviceResult::Ok) return side;
  if (const std::size_t acknowledged = Acknowledged(); acknowledged > progress.Acknowledged)
    progress = {acknowledged, Clock::now(), FirstProgressCheck};
  else
    progress.Check = std::min<Clock::duration>(progress.Check * 2, ProgressCheck);
  return DeviceResult::Ok;
}

DeviceResult SocketPrinterDevice::SendJob() {
  // Read once the send buffer is full, not before.
  std::optional<Progress> progress;
  for (;;) {
    // The wait comes before anything after it, even when nothing is yet.
    if (settlePending_ && sent_ == *settleAt_) {
      // As the first time: the start command has reached the printer before
      // the wait begins.
      if (const DeviceResult taken = AwaitAcknowledged(); taken != DeviceResult::Ok) return taken;
      settleTimer_->SettleWait();
      settlePending_ = false;
      progress.reset();
      continue;
    }
    if (sent_ >= job_.size()) return DeviceResult::Ok;
    const std::size_t end = settlePending_ ? *settleAt_ : job_.size();
    const ssize_t sent = ::send(fd_.Get(), job_.data() + sent_, end - sent_, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      sent_ += static_cast<std::size_t>(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!progress) progress = Progress{Acknowledged(), Clock::now(), FirstProgressCheck};
      if (const DeviceResult waited = AwaitProgress(*progress, POLLOUT); waited != DeviceResult::Ok) return waited;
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
  if (!fd_.Valid()) {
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
  const char one = static_cast<char>(byte);
  std::size_t taken = 0;
  return WriteBlock({&one, 1}, taken);
}

DeviceResult SocketPrinterDevice::WriteBlock(std::string_view bytes, std::size_t& taken) {
  if (!fd_.Valid() || sent_ < job_.size()) {
    if (const DeviceResult resumed = Resume(); resumed != DeviceResult::Ok) return resumed;
  }
  const std::size_t held = job_.size();
  job_.append(bytes.substr(taken));
  const DeviceResult sent = SendJob();
  // What the connection carried is taken (the job keeps it, and a new
  // connection carries it again); the rest is not, and the step goes on
  // from there.
  const std::size_t carried = std::min(std::max(sent_, held), job_.size()) - held;
  job_.resize(held + carried);
  taken += carried;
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
  if (::shutdown(fd_.Get(), SHUT_WR) != 0) return ConnectionEnded(LostCause(errno), errno);
  const Clock::time_point until = std::min(Clock::now() + OrderlyEndWait, endBy_);
  for (;;) {
    if (const DeviceResult side = CheckPrinterSide(); side != DeviceResult::Ok) return side;
    // The printer's end came in order.
    if (printerDoneSending_) return DeviceResult::Ok;
    const int seen = PollUntil(fd_.Get(), POLLIN | POLLRDHUP, until);
    // Still open and no reset by then: the printer keeps the connection until
    // we close.
    if (seen <= 0) return DeviceResult::Ok;
    if ((seen & POLLERR) != 0) return TakeUpEvents(seen);
  }
}

DeviceResult SocketPrinterDevice::Close() {
  if (!jobOpen_) return DeviceResult::Ok;
  if (const DeviceResult resumed = Resume(); resumed != DeviceResult::Ok) return resumed;
  if (const DeviceResult taken = AwaitAcknowledged(); taken != DeviceResult::Ok) return taken;
  if (const DeviceResult ended = AwaitOrderlyEnd(); ended != DeviceResult::Ok) return ended;
  // Delivered: the connection ends in order.
  CloseConnection();
  CloseAtOnce();
  return DeviceResult::Ok;
}

void SocketPrinterDevice::CloseConnection() noexcept { fd_.Reset(); }

void SocketPrinterDevice::ResetConnection() noexcept {
  if (!fd_.Valid()) return;
  const linger reset{.l_onoff = 1, .l_linger = 0};
  (void)::setsockopt(fd_.Get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  fd_.Reset();
}

void SocketPrinterDevice::CloseAtOnce() noexcept {
  // A connection still open here carries a job not delivered.
  ResetConnection();
  jobOpen_ = false;
  job_.clear();
  sent_ = 0;
  settleAt_.reset();
  settleTimer_ = nullptr;
  settlePending_ = false;
}

}  // namespace marletcal
