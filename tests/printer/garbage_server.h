#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

namespace marletcal::test {

// A TCP server on 127.0.0.1 that answers whatever comes with the same text
// and closes: neither IPP nor TLS, as a web server or a wrong port answers.
class GarbageServer {
 public:
  // Port 0: any free one.
  explicit GarbageServer(std::string answer, std::uint16_t port = 0) : answer_(std::move(answer)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listen_, 8) != 0)
      throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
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
      if (::poll(&asked, 1, 2000) > 0) (void)::read(connection, request, sizeof request);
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
