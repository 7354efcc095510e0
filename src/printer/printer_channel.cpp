#include "printer/printer_channel.h"

#include <stdexcept>
#include <string>

#include "printer/job_trap.h"
#include "printer/jobs/offset_label_field.h"
#include "printer/jobs/title_centring.h"

namespace marletcal {

PrinterChannel::PrinterChannel(PrinterDevice& device, NotRespondingPrompt& prompt, SettleTimer& timer,
                               Session& session)
    : device_(device), prompt_(prompt), timer_(timer), session_(session) {}

JobTrap& PrinterChannel::ArmedTrap() {
  if (trap_ == nullptr) throw std::logic_error("printer output step outside an armed JobTrap");
  return *trap_;
}

void PrinterChannel::OpenPrinterChannel() {
  JobTrap& trap = ArmedTrap();
  trap.RunStep([this] { return device_.SetLineWidth(); });
  trap.RunStep([this] { return device_.Open(); });
}

void PrinterChannel::FirstJobInit() {
  if (session_.PrinterInitDone) return;
  session_.PrinterInitDone = true;
  // SessionStartCmd has reached the device before the wait begins.
  Send(session_.Cmd.SessionStartCmd);
  // A spooling destination would otherwise still hold it during the wait.
  ArmedTrap().RunStep([this] { return device_.DeliverHeld(); });
  SettleWait();
  PortInit();
}

void PrinterChannel::SettleWait() { device_.SettleWait(timer_); }

void PrinterChannel::PortInit() { device_.ResetPort(); }

void PrinterChannel::Send(const Bytes& bytes) {
  ArmedTrap().RunSendStep(bytes);
}

void PrinterChannel::SendLine(const Bytes& bytes) {
  Send(bytes + session_.Cmd.CarriageReturnChar + session_.Cmd.LineFeedChar);
}

void PrinterChannel::SendTitleLine() {
  const PrinterCommands& cmd = session_.Cmd;
  const std::size_t blanks = TitleCentringBlanks(session_.OffsetLabel.size(), session_.PrintTitle.size());
  SendLine(cmd.UnidirectionalCmd + Bytes(blanks, ' ') + session_.PrintTitle + cmd.CarriageReturnChar +
           cmd.LineFeedChar);
}

void PrinterChannel::SendLabelLine(std::int16_t value) { SendLine(FillOffsetLabel(session_.OffsetLabel, value)); }

void PrinterChannel::ClosePrinterChannel() {
  Send(session_.Cmd.FormFeedChar);
  ArmedTrap().RunStep([this] { return device_.Close(); });
}

}  // namespace marletcal
