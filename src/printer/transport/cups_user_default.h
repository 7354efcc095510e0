#pragma once

#include <optional>
#include <string>

namespace marletcal {

// The default queue a CUPS client takes before the scheduler's own: the
// environment's LPDEST, then PRINTER (unless it is the generic "lp"), then
// the Default line of ~/.cups/lpoptions, then of the system's lpoptions
// (CUPS_SERVERROOT, /etc/cups unless set). Where names the place in a way a
// user can look it up: "LPDEST=NAME", "~/.cups/lpoptions: Default NAME".
struct CupsUserDefault {
  enum class Source { Lpdest, Printer, Lpoptions };
  std::string Queue;  // without the instance (/NAME) lpoptions may add
  std::string Where;
  Source From = Source::Lpoptions;
};

std::optional<CupsUserDefault> FindCupsUserDefault();

}  // namespace marletcal
