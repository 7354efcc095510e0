/*
 * Turns delivered sheets into PNG files in one folder, drawing them on background threads where
 * there are some. Deliver creates the file on the caller's thread and queues a job, Work takes
 * jobs off the queue for Render to draw and write, and Flush waits for them and hands over the
 * failures. The queue, the busy count, the stop flag and the failures are shared under one mutex,
 * and one condition variable wakes whoever waits on them. Error is to be checked before the first
 * Deliver.
 */
#include "vprinter/rendered_sheets.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "vprinter/png_file.h"
#include "vprinter/sheet_renderer.h"

namespace marletcal {
namespace {

// A name this output gives its pictures: sheet-NNN.png.
bool IsSheetName(std::string_view name) {
  constexpr std::string_view Head = "sheet-";
  constexpr std::string_view Tail = ".png";
  // The two ends have no character in common, so a name matching both has at least their 10
  // characters and the length below cannot wrap. Exactly 10 is "sheet-.png", refused here because
  // all_of holds for an empty number.
  if (!name.starts_with(Head) || !name.ends_with(Tail) || name.size() == Head.size() + Tail.size()) return false;
  const std::string_view number = name.substr(Head.size(), name.size() - Head.size() - Tail.size());
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first sheet of an earlier run in the folder, if any: its pictures and
// this run's would be told apart by nothing.
std::string SheetAlreadyIn(const std::string& folder, VprinterError& error) {
  std::error_code failed;
  std::string first;
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    const std::string name = it->path().filename().string();
    if (IsSheetName(name) && (first.empty() || name < first)) first = name;
  }
  if (failed) error = {Message::CannotReadFolder, folder, failed.message()};
  return first;
}

}  // namespace

RenderedSheets::RenderedSheets(std::string folder, const std::string& fontPath, unsigned workers)
    : folder_(std::move(folder)), font_(SheetFont(fontPath)) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    folderError_ = {Message::CannotMakeFolder, folder_, error.message()};
    return;
  }
  folderFd_ = UniqueFd(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd_.Valid()) {
    folderError_ = {Message::CannotOpenFolder, folder_, std::strerror(errno)};
    return;
  }
  if (const std::string earlier = SheetAlreadyIn(folder_, folderError_); !earlier.empty())
    folderError_ = {Message::FolderHoldsSheet, folder_, earlier};
  if (folderError_ || font_.Error()) return;
  // The drawing threads are born with every signal blocked, so that SIGINT and
  // SIGTERM reach the thread that serves and watches for them, never the
  // default action in a drawing thread.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  for (unsigned i = 0; i < std::min(workers, MaxWorkers); ++i) {
    try {
      workers_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // as many as the system gives; with none the caller draws
    }
  }
  // The mask is given back only after the last thread is made, because a thread inherits the mask
  // its creator has at that moment.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

// Work returns only when the queue is empty, so sheets already delivered are still drawn before
// the joins are over.
RenderedSheets::~RenderedSheets() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

const VprinterError& RenderedSheets::Error() const { return font_.Error() ? font_.Error() : folderError_; }

SheetDelivery RenderedSheets::Deliver(const PrinterSheet& sheet, int columns) {
  char name[32];
  std::snprintf(name, sizeof name, "sheet-%03zu.png", sheet.Number);
  Job job{sheet, columns, UniqueFd(), (std::filesystem::path(folder_) / name).string()};
  // O_EXCL makes an existing name fail with EEXIST, and creating the file here lets the caller
  // hear of it at once instead of at Flush.
  job.File = UniqueFd(::openat(folderFd_.Get(), name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!job.File.Valid()) {
    if (errno == EEXIST) return {"", {Message::PictureAlreadyThere, job.Path, ""}};
    return {"", {Message::CannotCreate, job.Path, std::strerror(errno)}};
  }
  std::string path = job.Path;
  if (workers_.empty()) {
    if (VprinterError error = Render(job)) return {"", std::move(error)};
    return {std::move(path), {}};
  }
  {
    std::unique_lock lock(mutex_);
    // One sheet waiting per worker at most: the sheets in hand stay few.
    changed_.wait(lock, [&] { return queue_.size() < workers_.size(); });
    queue_.push_back(std::move(job));
  }
  // Workers, Deliver and Flush wait on the same variable, so notify_one could wake a thread that
  // has no use for the change.
  changed_.notify_all();
  return {std::move(path), {}};
}

SheetOutput::Flushed RenderedSheets::Flush() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: a job leaves it before it is drawn, and busy_ covers that time.
  changed_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
  return std::exchange(failed_, {});
}

void RenderedSheets::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    changed_.notify_all();
    lock.unlock();
    VprinterError error = Render(job);
    lock.lock();
    // busy_ falls and the failure is stored under one hold of the lock, so Flush cannot see the
    // work as done and miss the error.
    --busy_;
    if (error) {
      failed_.FailedPictures.push_back(job.Path);
      if (!failed_.Error) failed_.Error = std::move(error);
    }
    changed_.notify_all();
  }
}

VprinterError RenderedSheets::Render(Job& job) const {
  try {
    const SheetRaster raster = RenderSheet(job.Sheet, job.Columns, font_);
    return WritePng(raster, std::move(job.File), job.Path);
  } catch (const std::bad_alloc&) {
    // An exception leaving a drawing thread would end the program, so lack of memory is returned
    // as an error instead.
    return {Message::NoMemoryForPicture, job.Path, ""};
  }
}

}  // namespace marletcal
