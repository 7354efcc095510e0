#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "vprinter/unique_fd.h"

namespace marletcal {

// Serves a FIFO as a printer port: each writer's open to close is one
// connection. A reader is open at every moment, so a writer that opens
// without blocking always finds one, between connections too. SIGINT and
// SIGTERM stop the serving; the FIFO is removed if this server made it.
class FifoServer {
 public:
  using ConnectionHandler = std::function<void(std::span<const std::uint8_t>)>;

  // Makes the FIFO with exactly `mode`, or takes over an existing FIFO; any
  // other file at the path is refused (see Error()).
  FifoServer(std::string path, mode_t mode);
  ~FifoServer();
  FifoServer(const FifoServer&) = delete;
  FifoServer& operator=(const FifoServer&) = delete;

  const std::string& Error() const { return error_; }
  // Until a stop signal: the bytes of each connection, once it has ended. A
  // connection still open at the stop is handed over as it is. Returns the
  // error that ended the serving early, or empty.
  std::string Serve(const ConnectionHandler& onConnection);

 private:
  UniqueFd OpenReader();

  std::string path_;
  bool created_ = false;
  std::string error_;
  sigset_t previousMask_{};
  UniqueFd signals_;
  UniqueFd reader_;
};

}  // namespace marletcal
