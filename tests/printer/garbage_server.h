#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "support/loopback_port.h"

namespace marletcal::test {

// A TCP server on 127.0.0.1 that answers whatever comes with the same text
// and closes: neither IPP nor TLS, as a web server or a wrong port answers.
class GarbageServer {
 public:
  // Port 0: any free one. A fixed port that is taken is told as such.
  explicit GarbageServer(std::string answer, std::uint16_t port = 0) : GarbageServer(std::move(answer), ReservedPort(port)) {}
  GarbageServer(std::string answer, ReservedPort&& port)
      : answer_(std::move(answer)), listen_(ListenOn(std::move(port))), port_(port.Port()) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~GarbageServer() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }
  GarbageServer(const GarbageServer&) = delete;
  GarbageServer& operator=(const GarbageServer&) = delete;
  std::uint16_t Port() const { return port_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd incoming{.fd = listen_, .events = POLLIN, .revents = 0};
      if (::poll(&incoming, 1, 50) <= 0) continue;
      const int connection = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      char request[4096];
      pollfd asked{.fd = connection, .events = POLLIN, .revents = 0};
      // The answer after the request: closed with the request unread, the
      // connection would end in a reset instead. A client that asks nothing
      // in 30 s hangs.
      for (int waited = 0; !stop_ && waited < 30000; waited += 50)
        if (::poll(&asked, 1, 50) > 0) {
          (void)::read(connection, request, sizeof request);
          break;
        }
      (void)::write(connection, answer_.data(), answer_.size());
      ::close(connection);
    }
  }

  std::string answer_;
  int listen_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace marletcal::test
