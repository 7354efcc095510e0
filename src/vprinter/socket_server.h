#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "vprinter/connection_sink.h"
#include "vprinter/stop_signals.h"
#include "vprinter/unique_fd.h"
#include "vprinter/vprinter_error.h"

namespace marletcal {

// [HOST:]PORT of --listen: HOST a name, an IPv4 address or a bracketed IPv6
// address, 127.0.0.1 when left out; PORT 0 to 65535 (0: any free one).
struct ListenAddress {
  std::string Host = "127.0.0.1";
  std::string Port;
};
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

// Serves a TCP port as a raw printer port: it takes one connection after
// another, each read to its end, until SIGINT or SIGTERM. A connection that
// brings less than IdleFloorBytes within `idleTimeout` is closed, so that
// the connections waiting behind it get their turn.
class SocketServer {
 public:
  SocketServer(const ListenAddress& address, std::chrono::seconds idleTimeout);

  const VprinterError& Error() const { return error_; }
  // "127.0.0.1:9100", with the port the system gave for port 0.
  const std::string& Where() const { return where_; }
  // Until a stop signal: the bytes of each connection as they arrive. A
  // connection open at the stop ends with what has already arrived.
  VprinterError Serve(ConnectionSink& sink);

 private:
  // The connection read to its end; `stopping` is set when a stop signal
  // came meanwhile. A connection that brings no byte is none.
  VprinterError Take(UniqueFd connection, ConnectionSink& sink, bool& stopping);

  std::chrono::seconds idleTimeout_;
  VprinterError error_;
  std::string where_;
  StopSignals signals_;
  UniqueFd listener_;
};

}  // namespace marletcal
