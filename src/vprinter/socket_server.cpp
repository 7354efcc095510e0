/*
 * Listens on a TCP address and feeds one connection at a time to a sink until a stop signal comes.
 * The constructor resolves the address and listens on the first result that works; a failure is
 * kept in error_, which Serve returns at once. Serve waits for a connection or a signal and hands
 * each connection to Take, which reads it until it ends, idles too long or a stop is asked for.
 * Signals arrive on a readable descriptor, so both loops poll it beside their socket.
 */
#include "vprinter/socket_server.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

namespace marletcal {
namespace {

std::string Why() { return std::strerror(errno); }

std::string NumericName(const sockaddr_storage& address, socklen_t length) {
  std::array<char, NI_MAXHOST> host{};
  std::array<char, NI_MAXSERV> port{};
  if (::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host.data(), host.size(), port.data(),
                    port.size(), NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return "?";
  const std::string h = host.data();
  return (h.find(':') != std::string::npos ? "[" + h + "]" : h) + ":" + port.data();
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  ListenAddress address;
  std::string_view port = text;
  // The last colon splits host from port: "[::1]:80" gives "::1" and "80", while a plain "9100"
  // keeps the default host.
  if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    std::string_view host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty() || host.find_first_of("[]") != std::string_view::npos) return std::nullopt;
    // An IPv6 address without brackets is refused, since in "::1:80" the 80 could be the last
    // group or the port.
    if (host.find(':') != std::string_view::npos && text.front() != '[') return std::nullopt;
    address.Host = host;
  }
  unsigned number = 0;
  const auto [stop, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // from_chars stops at the first character that is no digit, so "80x" leaves stop short of the
  // end and is refused.
  if (port.empty() || error != std::errc{} || stop != port.data() + port.size() || number > 65535) return std::nullopt;
  address.Port = std::to_string(number);
  return address;
}

SocketServer::SocketServer(const ListenAddress& address, std::chrono::seconds idleTimeout)
    : idleTimeout_(idleTimeout) {
  if (signals_.Error()) {
    error_ = signals_.Error();
    return;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (const int failed = ::getaddrinfo(address.Host.c_str(), address.Port.c_str(), &hints, &found); failed != 0) {
    error_ = {Message::CannotListen, address.Host, ::gai_strerror(failed)};
    return;
  }
  std::string why;  // empty while no address was tried
  for (const addrinfo* a = found; a != nullptr && !listener_.Valid(); a = a->ai_next) {
    UniqueFd fd(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
    if (!fd.Valid()) {
      why = Why();
      continue;
    }
    // Lets a restarted server bind the port while connections of the last run linger in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd.Get(), a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd.Get(), SOMAXCONN) != 0) {
      why = Why();
      continue;
    }
    listener_ = std::move(fd);
  }
  ::freeaddrinfo(found);
  if (!listener_.Valid()) {
    const std::string where = address.Host + ":" + address.Port;
    error_ = why.empty() ? VprinterError{Message::NoListenAddress, where, ""}
                         : VprinterError{Message::CannotListen, where, why};
    return;
  }
  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  ::getsockname(listener_.Get(), reinterpret_cast<sockaddr*>(&bound), &length);
  where_ = NumericName(bound, length);
}

VprinterError SocketServer::Serve(ConnectionSink& sink) {
  if (error_) return error_;
  bool stopping = false;
  while (!stopping) {
    std::array<pollfd, 2> watched = {pollfd{listener_.Get(), POLLIN, 0}, pollfd{signals_.Fd(), POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return {Message::CannotWaitOn, where_, Why()};
    }
    // The signal is looked at first, so a stop wins over a connection that arrived in the same
    // wait.
    if (watched[1].revents & POLLIN) {
      signals_.Take();
      return {};
    }
    if (!(watched[0].revents & POLLIN)) continue;
    UniqueFd connection(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!connection.Valid()) {
      // A client that gave up before it was accepted is no reason to stop serving.
      if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
      return {Message::CannotTakeConnection, where_, Why()};
    }
    if (VprinterError error = Take(std::move(connection), sink, stopping)) return error;
  }
  return {};
}

VprinterError SocketServer::Take(UniqueFd connection, ConnectionSink& sink, bool& stopping) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::uint8_t> block(ReadBlockBytes);
  bool connected = false;
  // Start is called with the first bytes, so End is sent only when a Start went before it.
  const auto end = [&] {
    if (connected) sink.End();
  };
  // The idle clock starts again only once IdleFloorBytes have come since it
  // last did: a byte now and then does not hold it off.
  Clock::time_point idleEnd = Clock::now() + idleTimeout_;
  std::size_t broughtSince = 0;
  while (true) {
    std::array<pollfd, 2> watched = {pollfd{connection.Get(), POLLIN, 0}, pollfd{signals_.Fd(), POLLIN, 0}};
    // Rounded up, for truncation would turn the last 0.4 ms into a wait of 0 and make the loop
    // spin until the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(idleEnd - Clock::now());
    // Once stopping, only what has already arrived is read.
    const int wait = stopping ? 0 : static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
    if (::poll(watched.data(), watched.size(), wait) < 0) {
      if (errno == EINTR) continue;
      VprinterError failed{Message::CannotWaitOnConnection, where_, Why()};
      end();
      return failed;
    }
    if (watched[1].revents & POLLIN) {
      signals_.Take();
      stopping = true;
    }
    // A hang-up or a socket error also goes on to recv, which tells the end of the stream from
    // data still to be read.
    if (!(watched[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      if (stopping) break;
      if (Clock::now() < idleEnd) continue;
      // Idle: closed, as a finding, even when it brought nothing at all.
      if (!connected) sink.Start();
      // EndIdle takes the place of End here, and the empty error returned lets Serve go on to the
      // next connection.
      sink.EndIdle(idleTimeout_);
      return {};
    }
    const ssize_t got = ::recv(connection.Get(), block.data(), block.size(), 0);
    if (got > 0) {
      if (!connected) sink.Start();
      connected = true;
      // The span points into block, which the next recv overwrites, so the sink must use or copy
      // the bytes before it returns.
      sink.Data({block.data(), static_cast<std::size_t>(got)});
      broughtSince += static_cast<std::size_t>(got);
      if (broughtSince >= IdleFloorBytes) {
        // Bytes beyond the floor are not carried over to the next period.
        broughtSince = 0;
        idleEnd = Clock::now() + idleTimeout_;
      }
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    // The end of the stream, or a reset: the connection ends with what came.
    break;
  }
  end();
  return {};
}

}  // namespace marletcal
