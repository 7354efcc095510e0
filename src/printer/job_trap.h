#pragma once

#include <functional>
#include <string_view>

#include "printer/transport/device_result.h"
#include "printer/printer_channel.h"

namespace marletcal {

// The failure handling of one print job, armed before the job opens the
// channel and active until the job returns. A failed step asks the prompt,
// without limit; OK tries it again. A sending step (a block of the channel)
// goes on from the first byte the device did not take while the device stayed
// open, and starts again from its first byte once the device had to be opened
// again (a printer that went away has lost what it held). Exit unwinds from
// inside the prompt, and the trap then drops what the channel gathered and
// closes the device at once. It never swallows that unwinding.
class JobTrap {
 public:
  explicit JobTrap(PrinterChannel& channel);
  ~JobTrap();
  JobTrap(const JobTrap&) = delete;
  JobTrap& operator=(const JobTrap&) = delete;

  // Runs a step that sends nothing (the width, the open, the delivery, the
  // close) until it succeeds.
  void RunStep(const std::function<DeviceResult()>& attempt);
  // Sends the bytes as one step, until every one of them was taken.
  void RunSendStep(std::string_view bytes);

 private:
  PrinterChannel& channel_;
};

}  // namespace marletcal
