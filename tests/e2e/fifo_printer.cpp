/*
 * Plays a printer by reading a FIFO on a background thread and collecting the bytes. The test's
 * calls and the thread share the descriptor, the stall state and the received bytes under one
 * mutex. Arrive must come before StallAfter, which WaitUntilStalled and Resume then follow; Leave
 * and another Arrive keep what was received so far.
 */
#include "fifo_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace marletcal::e2e {
namespace {

constexpr int PipePage = 4096;

}  // namespace

FifoPrinter::FifoPrinter(std::string path) : path_(std::move(path)) {
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
  if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the FIFO " + path_);
  // Started last, once the FIFO exists; if mkfifo fails, there is no thread to join.
  reader_ = std::thread([this] { Serve(); });
}

FifoPrinter::~FifoPrinter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // The lock is released by now, since Serve needs it to see stop_; joining while holding it would
  // deadlock.
  reader_.join();
  if (fd_ >= 0) close(fd_);
  unlink(path_.c_str());
}

void FifoPrinter::Serve() {
  for (;;) {
    int fd = -1;
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      if (!stalled_) TakeLocked();
      // poll ignores a negative descriptor and just waits out its time. Polling a stalled pipe
      // that holds bytes would return at once and spin.
      fd = stalled_ ? -1 : fd_;
    }
    // Wakes when bytes come, and at least every few milliseconds to see
    // what the test asked for.
    pollfd wanted{fd, POLLIN, 0};
    poll(&wanted, 1, 5);
  }
}

void FifoPrinter::TakeLocked() {
  if (fd_ < 0) return;
  char buffer[PipePage];
  for (;;) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The descriptor is non-blocking, so an empty pipe ends the loop here instead of hanging with
    // the mutex held.
    if (n <= 0) return;
    auto count = static_cast<std::size_t>(n);
    std::size_t from = 0;
    if (fillerLeft_ > 0) {
      // With 4086 filler bytes left and 4096 read, from becomes 4086 and the last 10 bytes are
      // received.
      from = std::min(fillerLeft_, count);
      fillerLeft_ -= from;
    }
    received_.append(buffer + from, count - from);
  }
}

void FifoPrinter::Arrive() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) return;
  fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) throw std::runtime_error("cannot open the FIFO " + path_);
  stalled_ = false;
  fillerLeft_ = 0;
}

void FifoPrinter::Leave() {
  std::lock_guard lock(mutex_);
  // Drained before the close, even during a stall, so that bytes already written still count as
  // received.
  TakeLocked();
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  stalled_ = false;
}

void FifoPrinter::StallAfter(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0 || bytes >= PipePage) throw std::logic_error("a stall needs the reader and less than a page");
  // The pipe must be empty first: queued bytes would take up room meant for the filler and can
  // make the shrinking fail.
  TakeLocked();
  if (fcntl(fd_, F_SETPIPE_SZ, PipePage) != PipePage) throw std::runtime_error("cannot cut the pipe to a page");
  // StallAfter(10) writes 4086 filler bytes and leaves room for 10; StallAfter(0) fills the pipe
  // at once.
  const std::string filler(PipePage - bytes, 'F');
  if (write(fd_, filler.data(), filler.size()) != static_cast<ssize_t>(filler.size()))
    throw std::runtime_error("cannot put the filler into the pipe");
  fillerLeft_ = filler.size();
  stalled_ = true;
}

bool FifoPrinter::WaitUntilStalled(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      int queued = 0;
      // The queued count includes the filler, so a full page means the writer has used up the room
      // left to it.
      if (fd_ >= 0 && ioctl(fd_, FIONREAD, &queued) == 0 && queued == PipePage) return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void FifoPrinter::Resume() {
  std::lock_guard lock(mutex_);
  TakeLocked();
  stalled_ = false;
}

std::string FifoPrinter::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

bool FifoPrinter::WaitForReceived(std::size_t bytes, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // No real size equals this value, so the first pass always records the size and starts the quiet
  // period.
  std::size_t seen = static_cast<std::size_t>(-1);
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    const std::size_t size = Received().size();
    const auto now = std::chrono::steady_clock::now();
    if (size != seen) {
      seen = size;
      since = now;
    } else if (size == bytes && now - since >= std::chrono::milliseconds(100)) {
      return true;
    }
    if (now >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace marletcal::e2e
