#include "printer/transport/linux_printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <utility>

namespace marletcal {
namespace {

// The USB printer class soft reset; the system headers do not define it.
constexpr unsigned long UsbPrinterSoftReset = _IOC(_IOC_NONE, 'P', 7, 0);
constexpr unsigned UsbCharMajor = 180;

constexpr int StatusPaperOut = 0x20;   // set: out of paper
constexpr int StatusSelected = 0x10;   // clear: off-line
constexpr int StatusNoError = 0x08;    // clear: printer error

constexpr std::chrono::milliseconds BusySleep{10};

bool DeviceWentAway(int error) { return error == EPIPE || error == ENODEV || error == EBADF || error == ENXIO; }

int PollTimeOut(std::chrono::steady_clock::duration remaining) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, 60000));
}

}  // namespace

LinuxPrinterDevice::LinuxPrinterDevice(std::string path, std::chrono::milliseconds noProgressTimeOut)
    : path_(std::move(path)), noProgressTimeOut_(noProgressTimeOut) {
  std::signal(SIGPIPE, SIG_IGN);
}

LinuxPrinterDevice::~LinuxPrinterDevice() { CloseAtOnce(); }

DeviceResult LinuxPrinterDevice::SetLineWidth() {
  // The device is raw: nothing inserts line breaks.
  return DeviceResult::Ok;
}

FailureCause LinuxPrinterDevice::CauseOf(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return FailureCause::Missing;
    case EACCES:
    case EPERM:
    case EROFS: return FailureCause::PermissionDenied;
    case EBUSY: return FailureCause::Busy;
    case ENOSPC: return FailureCause::OutOfPaper;  // the printer drivers' word for it
    case EIO: return FailureCause::PrinterError;
    default: return FailureCause::WriteError;
  }
}

DeviceResult LinuxPrinterDevice::Fail(FailureCause cause, int error) {
  // An error code of 0 would read "Success".
  failures_.Record(cause, cause == FailureCause::WriteError && error != 0 ? std::strerror(error) : std::string());
  return DeviceResult::Failed;
}

DeviceResult LinuxPrinterDevice::Stalled(Clock::time_point start, Clock::time_point deadline) {
  failures_.Record(FailureCause::NoProgress, {}, WholeSeconds(deadline - start));
  return DeviceResult::Failed;
}

LinuxPrinterDevice::Clock::time_point LinuxPrinterDevice::Deadline(Clock::time_point start) const {
  return std::min(start + noProgressTimeOut_, endBy_);
}

DeviceResult LinuxPrinterDevice::Open() {
  CloseAtOnce();
  int fd = -1;
  do {
    fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    struct stat named {};
    // A FIFO without a reader refuses a non-blocking open.
    const bool unreadFifo = error == ENXIO && ::stat(path_.c_str(), &named) == 0 && S_ISFIFO(named.st_mode);
    (void)Fail(unreadFifo ? FailureCause::NoReader : CauseOf(error), error);
    return DeviceResult::Gone;
  }
  fd_ = fd;
  struct stat info {};
  const bool known = ::fstat(fd_, &info) == 0;
  usbPrinter_ = known && S_ISCHR(info.st_mode) && ::major(info.st_rdev) == UsbCharMajor;
  fifo_ = known && S_ISFIFO(info.st_mode);
  pollAnsweredWritable_ = false;
  pollUnreliable_ = false;
  return DeviceResult::Ok;
}

DeviceResult LinuxPrinterDevice::Lost(FailureCause cause) {
  failures_.Record(cause);
  CloseAtOnce();
  return DeviceResult::Gone;
}

bool LinuxPrinterDevice::PathNamesOpenDevice() const {
  struct stat named {};
  struct stat open {};
  if (::stat(path_.c_str(), &named) != 0 || ::fstat(fd_, &open) != 0) return false;
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

DeviceResult LinuxPrinterDevice::CheckStatus() {
  if (fd_ < 0) return DeviceResult::Gone;
  // The path may name another device by now (a node or link replaced while
  // the job waited for the user): a step repeated on the old one would fail
  // for ever, so take up the one the path names, which has nothing of the
  // step yet.
  DeviceResult opened = DeviceResult::Ok;
  if (!PathNamesOpenDevice()) {
    if (Open() != DeviceResult::Ok) return DeviceResult::Gone;
    opened = DeviceResult::Reopened;
  }
  int status = 0;
  int answer = 0;
  do {
    answer = ::ioctl(fd_, LPGETSTATUS, &status);
  } while (answer < 0 && errno == EINTR);
  if (answer < 0) {
    // A file, a FIFO or a terminal has no printer status.
    if (errno == ENOTTY || errno == EINVAL) return opened;
    return DeviceWentAway(errno) ? Lost(FailureCause::Missing) : Fail(CauseOf(errno), errno);
  }
  if ((status & StatusPaperOut) != 0) return Fail(FailureCause::OutOfPaper);
  if ((status & StatusSelected) == 0) return Fail(FailureCause::OffLine);
  if ((status & StatusNoError) == 0) return Fail(FailureCause::PrinterError);
  return opened;
}

bool LinuxPrinterDevice::WaitWritable(Clock::time_point deadline) {
  const Clock::time_point now = Clock::now();
  if (now >= deadline) return false;
  if (pollAnsweredWritable_) pollUnreliable_ = true;  // writable, and yet busy
  if (pollUnreliable_) {
    std::this_thread::sleep_for(std::min<Clock::duration>(deadline - now, BusySleep));
    return true;
  }
  pollfd wanted{fd_, POLLOUT, 0};
  const int ready = ::poll(&wanted, 1, PollTimeOut(deadline - now));
  // An error or hang-up shows in the next write.
  pollAnsweredWritable_ = ready > 0 && (wanted.revents & POLLOUT) != 0;
  return true;
}

DeviceResult LinuxPrinterDevice::WriteByte(std::uint8_t byte) {
  if (fd_ < 0) return DeviceResult::Gone;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = Deadline(start);
  for (;;) {
    const ssize_t written = ::write(fd_, &byte, 1);
    if (written == 1) {
      pollAnsweredWritable_ = false;
      return DeviceResult::Ok;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!WaitWritable(deadline)) return Stalled(start, deadline);
      continue;
    }
    // The pipe keeps what it holds while it is open: the reader that comes
    // back reads it, and the step goes on after it.
    if (fifo_ && errno == EPIPE) return Fail(FailureCause::NoReader);
    // Paper out (ENOSPC), printer error (EIO) and the rest fail the step.
    return DeviceWentAway(errno) ? Lost(FailureCause::Missing) : Fail(CauseOf(errno), errno);
  }
}

DeviceResult LinuxPrinterDevice::DrainUsbPrinter() {
  // The driver answers writable once it has handed over the last byte.
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = Deadline(start);
  for (;;) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return Stalled(start, deadline);
    pollfd wanted{fd_, POLLOUT, 0};
    const int ready = ::poll(&wanted, 1, PollTimeOut(deadline - now));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (wanted.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Lost(FailureCause::Missing);
    if (ready > 0) return DeviceResult::Ok;
  }
}

DeviceResult LinuxPrinterDevice::Close() {
  if (fd_ < 0) return DeviceResult::Ok;
  if (usbPrinter_) {
    // On time-out the device stays open, so that a repeated close drains again.
    if (const DeviceResult drained = DrainUsbPrinter(); drained != DeviceResult::Ok) return drained;
  }
  const int fd = std::exchange(fd_, -1);
  // The descriptor is released even when close reports an error; EINTR is not one.
  if (::close(fd) < 0 && errno != EINTR) return Fail(CauseOf(errno), errno);
  return DeviceResult::Ok;
}

void LinuxPrinterDevice::CloseAtOnce() noexcept {
  if (fd_ < 0) return;
  ::close(std::exchange(fd_, -1));
}

void LinuxPrinterDevice::ResetPort() noexcept {
  if (fd_ < 0) return;
  if (::ioctl(fd_, LPRESET) == 0) return;
  if (errno == ENOTTY || errno == EINVAL) (void)::ioctl(fd_, UsbPrinterSoftReset);
}

bool LinuxPrinterDevice::IsOpen() const { return fd_ >= 0; }

}  // namespace marletcal
