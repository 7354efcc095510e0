#pragma once

#include <cstdint>

#include "printer/not_responding_prompt.h"
#include "printer/transport/printer_device.h"
#include "printer/transport/settle_timer.h"
#include "session/bytes.h"
#include "session/session.h"

namespace marletcal {

class JobTrap;

// The printer side that every print job shares. Each operation that sends
// bytes is one output step; the line width, the open and the close are steps
// of their own. Steps run only inside the job's armed JobTrap, which tries a
// failed step again without sending a byte twice to a printer that kept it.
// The sending steps go to the device in blocks, in order: their bytes gather
// until the job waits, has the destination deliver, ends, or holds a block's
// worth, and then go out as one step, in as few writes as the device takes
// them. Nothing happens between the steps of a block that the printer could
// see, and a failed block goes on from the first byte the device did not take.
class PrinterChannel {
 public:
  PrinterChannel(PrinterDevice& device, NotRespondingPrompt& prompt, SettleTimer& timer, Session& session);
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // Two steps: the line width, then the open.
  void OpenPrinterChannel();
  // Once per run: sets PrinterInitDone, sends SessionStartCmd and has the
  // destination deliver it, waits, resets the port. Nothing when
  // PrinterInitDone is already set.
  void FirstJobInit();
  // Everything sent so far reaches the device before the wait.
  void SettleWait();
  // The port reset; its outcome is ignored.
  void PortInit();
  // One step: the bytes, nothing after the last one, in the block being
  // gathered.
  void Send(const Bytes& bytes);
  // One step: the bytes, then a line end (0D 0A).
  void SendLine(const Bytes& bytes);
  // One step: UnidirectionalCmd, the centring blanks, PrintTitle, 0D 0A 0D 0A.
  void SendTitleLine();
  // One step: OffsetLabel with the value in its field, then a line end.
  void SendLabelLine(std::int16_t value);
  // Two steps: the form feed, then the close.
  void ClosePrinterChannel();

 private:
  friend class JobTrap;

  JobTrap& ArmedTrap();
  // The gathered steps to the device, as one sending step.
  void SendGathered();

  PrinterDevice& device_;
  NotRespondingPrompt& prompt_;
  SettleTimer& timer_;
  Session& session_;
  JobTrap* trap_ = nullptr;
  // Steps gathered for the device's next block.
  Bytes gathered_;
};

}  // namespace marletcal
