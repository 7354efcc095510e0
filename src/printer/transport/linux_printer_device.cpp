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
#include <thread>
#include <utility>

#include "printer/transport/descriptor_io.h"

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
  failures_.Record(cause, SystemWords(cause, error));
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
  fd_.Reset(fd);
  struct stat info {};
  const bool known = ::fstat(fd_.Get(), &info) == 0;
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
  if (::stat(path_.c_str(), &named) != 0 || ::fstat(fd_.Get(), &open) != 0) return false;
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

DeviceResult LinuxPrinterDevice::CheckStatus() {
  if (!fd_.Valid()) return DeviceResult::Gone;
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
    answer = ::ioctl(fd_.Get(), LPGETSTATUS, &status);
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

std::size_t LinuxPrinterDevice::PipeRoom() const {
  const int size = ::fcntl(fd_.Get(), F_GETPIPE_SZ);
  int queued = 0;
  if (size <= 0 || ::ioctl(fd_.Get(), FIONREAD, &queued) != 0 || queued < 0 || queued >= size) return 0;
  return static_cast<std::size_t>(size - queued);
}

bool LinuxPrinterDevice::WaitWritable(Clock::time_point deadline) {
  const Clock::time_point now = Clock::now();
  if (now >= deadline) return false;
  if (pollAnsweredWritable_) pollUnreliable_ = true;  // writable, and yet busy
  if (pollUnreliable_) {
    std::this_thread::sleep_for(std::min<Clock::duration>(deadline - now, BusySleep));
    return true;
  }
  const int events = PollUntil(fd_.Get(), POLLOUT, deadline);
  // An error or hang-up shows in the next write.
  pollAnsweredWritable_ = events > 0 && (events & POLLOUT) != 0;
  return true;
}

DeviceResult LinuxPrinterDevice::WriteByte(std::uint8_t byte) {
  const char one = static_cast<char>(byte);
  std::size_t taken = 0;
  return WriteBlock({&one, 1}, taken);
}

DeviceResult LinuxPrinterDevice::WriteBlock(std::string_view bytes, std::size_t& taken) {
  if (!fd_.Valid()) return DeviceResult::Gone;
  // The time-out runs from the last write that took something.
  Clock::time_point start = Clock::now();
  Clock::time_point deadline = Deadline(start);
  std::size_t offer = bytes.size() - taken;
  while (taken < bytes.size()) {
    const ssize_t written = WriteSome(fd_.Get(), bytes.substr(taken, offer));
    if (written > 0) {
      taken += static_cast<std::size_t>(written);
      offer = bytes.size() - taken;
      pollAnsweredWritable_ = false;
      if (taken < bytes.size()) {
        start = Clock::now();
        deadline = Deadline(start);
      }
      continue;
    }
    if (written == 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
      // A pipe refuses a write that does not fit whole into its last page,
      // and yet takes what does.
      if (const std::size_t room = fifo_ ? PipeRoom() : 0; room > 0 && room < offer) {
        offer = room;
        continue;
      }
      offer = bytes.size() - taken;
      if (!WaitWritable(deadline)) return Stalled(start, deadline);
      continue;
    }
    // The pipe keeps what it holds while it is open: the reader that comes
    // back reads it, and the step goes on after it.
    if (fifo_ && errno == EPIPE) return Fail(FailureCause::NoReader);
    // Paper out (ENOSPC), printer error (EIO) and the rest fail the step.
    return DeviceWentAway(errno) ? Lost(FailureCause::Missing) : Fail(CauseOf(errno), errno);
  }
  return DeviceResult::Ok;
}

DeviceResult LinuxPrinterDevice::DrainUsbPrinter() {
  // The driver answers writable once it has handed over the last byte.
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = Deadline(start);
  const int events = PollUntil(fd_.Get(), POLLOUT, deadline);
  if (events < 0 || (events & (POLLHUP | POLLERR | POLLNVAL)) != 0) return Lost(FailureCause::Missing);
  return events > 0 ? DeviceResult::Ok : Stalled(start, deadline);
}

DeviceResult LinuxPrinterDevice::Close() {
  if (!fd_.Valid()) return DeviceResult::Ok;
  if (usbPrinter_) {
    // On time-out the device stays open, so that a repeated close drains again.
    if (const DeviceResult drained = DrainUsbPrinter(); drained != DeviceResult::Ok) return drained;
  }
  // The descriptor is released even when close reports an error; EINTR is not one.
  if (fd_.Close() < 0 && errno != EINTR) return Fail(CauseOf(errno), errno);
  return DeviceResult::Ok;
}

void LinuxPrinterDevice::CloseAtOnce() noexcept { fd_.Reset(); }

void LinuxPrinterDevice::ResetPort() noexcept {
  if (!fd_.Valid()) return;
  if (::ioctl(fd_.Get(), LPRESET) == 0) return;
  if (errno == ENOTTY || errno == EINVAL) (void)::ioctl(fd_.Get(), UsbPrinterSoftReset);
}

bool LinuxPrinterDevice::IsOpen() const { return fd_.Valid(); }

}  // namespace marletcal
