#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace marletcal::e2e {

// A printer on a FIFO at the capture path, read by a thread of the test. It
// can stop taking bytes at a chosen byte (the writer then blocks), go away
// (no reader: the program's open and writes fail) and come back. The reader
// holds the FIFO for reading and writing, so that the program's open finds a
// reader while it is there and nothing ever reads an end of file.
class FifoPrinter {
 public:
  // Puts a FIFO in place of whatever was at the path; no reader yet.
  explicit FifoPrinter(std::string path);
  ~FifoPrinter();  // the reader gone, the FIFO removed
  FifoPrinter(const FifoPrinter&) = delete;
  FifoPrinter& operator=(const FifoPrinter&) = delete;

  // A reader opens the FIFO and takes every byte as it comes.
  void Arrive();
  // The reader takes what is in the pipe and closes the FIFO.
  void Leave();
  // After `bytes` more bytes the pipe is full and the writer blocks: the pipe
  // is cut to one page and topped up with filler that is never received.
  void StallAfter(std::size_t bytes);
  // Whether the writer has filled the pipe up to the stall within the time.
  bool WaitUntilStalled(std::chrono::milliseconds timeout);
  // Takes what the pipe holds (the filler dropped) and goes on taking bytes.
  void Resume();

  std::string Received() const;
  // Waits until exactly `bytes` bytes have been received and no more come
  // for a moment.
  bool WaitForReceived(std::size_t bytes, std::chrono::milliseconds timeout) const;

 private:
  void Serve();
  void TakeLocked();  // reads what the pipe holds; the mutex is held

  std::string path_;
  mutable std::mutex mutex_;
  int fd_ = -1;
  bool stalled_ = false;
  std::size_t fillerLeft_ = 0;
  std::string received_;
  bool stop_ = false;
  std::thread reader_;
};

}  // namespace marletcal::e2e
