#pragma once

#include <sys/types.h>

#include <string>

#include "vprinter/connection_sink.h"
#include "vprinter/stop_signals.h"
#include "vprinter/unique_fd.h"
#include "vprinter/vprinter_error.h"

namespace marletcal {

// Serves a FIFO as a printer port: each writer's open to close is one
// connection. A reader is open at every moment, so a writer that opens
// without blocking always finds one, between connections too. SIGINT and
// SIGTERM stop the serving; the FIFO is removed if this server made it.
// The path is opened anew for every connection, and each time it must still
// be the FIFO first served (no link followed, the same device and inode):
// whatever was put in its place is neither read nor removed.
class FifoServer {
 public:
  // Makes the FIFO with exactly `mode`, or takes over an existing FIFO; any
  // other file at the path is refused (see Error()).
  FifoServer(std::string path, mode_t mode);
  ~FifoServer();
  FifoServer(const FifoServer&) = delete;
  FifoServer& operator=(const FifoServer&) = delete;

  const VprinterError& Error() const { return error_; }
  // Until a stop signal: the bytes of each connection as they arrive. A
  // connection still open at the stop ends with what is in the FIFO.
  // Returns the error that ended the serving early, if any.
  VprinterError Serve(ConnectionSink& sink);

 private:
  // A reader on the FIFO, or the reason there is none.
  VprinterError OpenReader(UniqueFd& reader);
  bool StillOurs() const;

  std::string path_;
  bool created_ = false;
  bool known_ = false;  // the FIFO's identity is taken
  dev_t device_ = 0;
  ino_t inode_ = 0;
  VprinterError error_;
  StopSignals signals_;
  UniqueFd reader_;
};

}  // namespace marletcal
