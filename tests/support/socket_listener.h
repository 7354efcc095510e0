#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "loopback_port.h"

namespace marletcal::test {

// A raw TCP printer on 127.0.0.1 for the tests: takes one connection after
// another and keeps each one's bytes. It can stop reading once it holds a
// number of bytes (its small receive buffer then fills and the sender
// blocks), read again, read slowly, and close or reset a connection once it
// holds a number of bytes, or shut its own sending side at each accept (a
// print server that never answers) and read on.
class SocketListener {
 public:
  // A receive buffer that a print job does not fit; the system's own is far
  // bigger, and its host acknowledges a whole job before it reads a byte.
  static constexpr int SmallReceiveBuffer = 2048;
  static constexpr int SystemReceiveBuffer = 0;

  // Port 0: any free one. A fixed port that is taken is told as such.
  explicit SocketListener(std::uint16_t port = 0, int receiveBuffer = SmallReceiveBuffer)
      : SocketListener(ReservedPort(port), receiveBuffer) {}
  // Listens on the port the test held until now.
  explicit SocketListener(ReservedPort&& port, int receiveBuffer = SmallReceiveBuffer)
      : listen_(ListenOn(std::move(port), receiveBuffer)), port_(port.Port()) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~SocketListener() {
    stop_ = true;
    thread_.join();
    if (conn_ >= 0) ::close(conn_);
    ::close(listen_);
  }
  SocketListener(const SocketListener&) = delete;
  SocketListener& operator=(const SocketListener&) = delete;

  std::uint16_t Port() const { return port_; }
  // Stops reading once this many bytes have come in all.
  void StallAt(std::size_t total) {
    std::lock_guard lock(mutex_);
    stallAt_ = total;
  }
  void Resume() {
    std::lock_guard lock(mutex_);
    stallAt_ = SIZE_MAX;
  }
  // Resets the connection once this many bytes have come in all.
  void ResetAt(std::size_t total) {
    std::lock_guard lock(mutex_);
    endAt_ = total;
    endByReset_ = true;
  }
  // Closes the connection (in order, unless bytes it did not read are
  // waiting) once this many bytes have come in all.
  void CloseAt(std::size_t total) {
    std::lock_guard lock(mutex_);
    endAt_ = total;
    endByReset_ = false;
  }
  // Shuts its own sending side of every connection from now on as it
  // accepts it, and reads on to the sender's end.
  void ShutWriteAtAccept() {
    std::lock_guard lock(mutex_);
    shutWrite_ = true;
  }
  // Reads at most this many bytes at a time, with the pause between.
  void ReadSlowly(std::size_t chunk, std::chrono::milliseconds pause) {
    std::lock_guard lock(mutex_);
    chunk_ = chunk;
    pause_ = pause;
  }
  bool Stalled() const {
    std::lock_guard lock(mutex_);
    return Total() >= stallAt_;
  }
  // Each connection's bytes, in the order they came.
  std::vector<std::string> Connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
  }
  // When each connection came and ended (the end unset while it is open),
  // and whether the sender ended it with a reset.
  struct Times {
    std::chrono::steady_clock::time_point Accepted, Ended;
    bool EndedByReset = false;
  };
  std::vector<Times> ConnectionTimes() const {
    std::lock_guard lock(mutex_);
    return times_;
  }
  // Bytes that have come in on the open connection and wait unread; with
  // nothing waiting, everything the sender's send calls returned for (on
  // loopback, in the receive queue by then) has been read.
  std::size_t Unread() const {
    std::lock_guard lock(mutex_);
    int waiting = 0;
    if (conn_ < 0 || ::ioctl(conn_, FIONREAD, &waiting) != 0) return 0;
    return static_cast<std::size_t>(waiting);
  }
  std::string Received() const {
    std::string all;
    for (const std::string& c : Connections()) all += c;
    return all;
  }
  // Whether the connections ended so far (the sender closed them) hold
  // `bytes` in all within the time.
  bool WaitForClosed(std::size_t bytes, std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      {
        std::lock_guard lock(mutex_);
        std::size_t closed = 0;
        for (std::size_t i = 0; i < ended_; ++i) closed += connections_[i].size();
        if (closed >= bytes) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

 private:
  std::size_t Total() const {
    std::size_t n = 0;
    for (const std::string& c : connections_) n += c.size();
    return n;
  }
  void Serve() {
    while (!stop_) {
      pollfd wanted{conn_ >= 0 ? conn_ : listen_, POLLIN, 0};
      bool reading = true;
      std::chrono::milliseconds pause{0};
      {
        std::lock_guard lock(mutex_);
        reading = conn_ < 0 || Total() < stallAt_;
        pause = pause_;
      }
      if (!reading) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      if (conn_ >= 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
      if (::poll(&wanted, 1, 10) <= 0) continue;
      if (conn_ < 0) {
        const int accepted = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        std::lock_guard lock(mutex_);
        conn_ = accepted;
        if (conn_ >= 0) {
          if (shutWrite_) ::shutdown(conn_, SHUT_WR);
          connections_.emplace_back();
          times_.push_back({std::chrono::steady_clock::now(), {}});
        }
        continue;
      }
      std::lock_guard lock(mutex_);
      // Never past the stall or the end point.
      const std::size_t limit = std::min(stallAt_, endAt_) - Total();
      char buffer[512];
      const ssize_t got = ::recv(conn_, buffer, std::min({sizeof buffer, limit, chunk_}), 0);
      if (got > 0) connections_.back().append(buffer, static_cast<std::size_t>(got));
      if (got < 0 && errno == ECONNRESET) times_.back().EndedByReset = true;
      if (got <= 0 || Total() >= endAt_) {
        if (got > 0) {
          if (endByReset_) {
            const linger reset{1, 0};  // closing sends a reset
            ::setsockopt(conn_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
          }
          endAt_ = SIZE_MAX;
        }
        ::close(conn_);
        conn_ = -1;
        times_.back().Ended = std::chrono::steady_clock::now();
        ++ended_;
      }
    }
  }

  int listen_ = -1;
  int conn_ = -1;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> connections_;
  std::vector<Times> times_;
  std::size_t ended_ = 0;
  std::size_t stallAt_ = SIZE_MAX;
  std::size_t endAt_ = SIZE_MAX;
  bool endByReset_ = true;
  bool shutWrite_ = false;
  std::size_t chunk_ = SIZE_MAX;
  std::chrono::milliseconds pause_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace marletcal::test
