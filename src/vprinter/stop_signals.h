#pragma once

#include <signal.h>

#include <string>

#include "vprinter/unique_fd.h"
#include "vprinter/vprinter_error.h"

namespace marletcal {

// SIGINT and SIGTERM, blocked and taken through a descriptor that a poll can
// watch, for as long as this object lives; the signal mask is given back
// with it.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  const VprinterError& Error() const { return error_; }
  int Fd() const { return fd_.Get(); }
  // Takes the signals that arrived, so that none is delivered when the mask
  // is given back.
  void Take();

 private:
  sigset_t previousMask_{};
  UniqueFd fd_;
  VprinterError error_;
};

}  // namespace marletcal
