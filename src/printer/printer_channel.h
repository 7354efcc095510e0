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
// Every byte is handed to the device the moment it is produced, one write per
// byte.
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
  void SettleWait();
  // The port reset; its outcome is ignored.
  void PortInit();
  // One step: the bytes, nothing after the last one.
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

  PrinterDevice& device_;
  NotRespondingPrompt& prompt_;
  SettleTimer& timer_;
  Session& session_;
  JobTrap* trap_ = nullptr;
};

}  // namespace marletcal
