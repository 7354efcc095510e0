/*
 * Turns a job's commands and text into blocks of bytes for the printer device. Send and the line
 * methods built on it append to one buffer, and SendGathered passes that buffer to the armed trap,
 * which repeats it until it is taken. The wait and the close empty the buffer first, so no earlier
 * byte arrives after them.
 */
#include "printer/printer_channel.h"

#include <stdexcept>
#include <string>

#include "printer/job_trap.h"
#include "printer/jobs/offset_label_field.h"
#include "printer/jobs/title_centring.h"

namespace marletcal {
namespace {

// Far more than a job; only a bound on what one block holds.
constexpr std::size_t BlockLimit = 65536;

}  // namespace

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
  SendGathered();
  // A spooling destination would otherwise still hold it during the wait.
  ArmedTrap().RunStep([this] { return device_.DeliverHeld(); });
  SettleWait();
  PortInit();
}

void PrinterChannel::SettleWait() {
  SendGathered();
  device_.SettleWait(timer_);
}

void PrinterChannel::PortInit() { device_.ResetPort(); }

void PrinterChannel::Send(const Bytes& bytes) {
  (void)ArmedTrap();
  // Appended whole before the size test, so a block may pass the limit: 65000 bytes held plus 1000
  // go out as 66000.
  gathered_ += bytes;
  if (gathered_.size() >= BlockLimit) SendGathered();
}

void PrinterChannel::SendGathered() {
  if (gathered_.empty()) return;
  // The trap reads the buffer through a view, so it is cleared just after the step succeeds; after
  // an Exit the trap's destructor clears it.
  ArmedTrap().RunSendStep(gathered_);
  gathered_.clear();
}

void PrinterChannel::SendLine(const Bytes& bytes) {
  Send(bytes + session_.Cmd.CarriageReturnChar + session_.Cmd.LineFeedChar);
}

void PrinterChannel::SendTitleLine() {
  const PrinterCommands& cmd = session_.Cmd;
  // A label of 20 bytes and a title of 9 differ by 11, and the half of 5.5 becomes 6 blanks.
  const std::size_t blanks = TitleCentringBlanks(session_.OffsetLabel.size(), session_.PrintTitle.size());
  SendLine(cmd.UnidirectionalCmd + Bytes(blanks, ' ') + session_.PrintTitle + cmd.CarriageReturnChar +
           cmd.LineFeedChar);
}

void PrinterChannel::SendLabelLine(std::int16_t value) { SendLine(FillOffsetLabel(session_.OffsetLabel, value)); }

void PrinterChannel::ClosePrinterChannel() {
  Send(session_.Cmd.FormFeedChar);
  SendGathered();
  ArmedTrap().RunStep([this] { return device_.Close(); });
}

}  // namespace marletcal
