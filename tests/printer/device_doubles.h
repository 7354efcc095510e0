#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "printer/not_responding_prompt.h"
#include "printer/transport/printer_device.h"
#include "printer/transport/settle_timer.h"
#include "session/bytes.h"
#include "session/program_end.h"

namespace marletcal::test {

// Everything that reached the device, in order: the byte stream, and every
// other event with the stream length at which it happened.
struct DeviceLog {
  struct Event {
    std::string What;
    std::size_t At;
    bool operator==(const Event&) const = default;
  };
  Bytes Stream;
  std::vector<Event> Events;

  void Note(std::string what) { Events.push_back({std::move(what), Stream.size()}); }
  std::size_t Count(const std::string& what) const {
    std::size_t n = 0;
    for (const Event& e : Events) if (e.What == what) ++n;
    return n;
  }
};

// A device that records every byte and event, and fails where it is told to.
// It takes a block in one write, up to the byte where a fault fires. A write
// fault fires when the stream has reached AtByte; each further firing waits
// for the same byte of the step tried again: the same place in the stream
// after Failed (the device kept what it took), that byte of the step sent
// again from its start after Gone (the step starts where the last status
// check was made).
class ScriptedDevice final : public PrinterDevice {
 public:
  enum class Where { LineWidth, Open, Status, Write, Deliver, Close };
  struct Fault {
    Where Place;
    std::size_t At;  // Write: stream length; otherwise the n-th call, from 0
    DeviceResult Result;
    int Times = 1;
  };

  explicit ScriptedDevice(DeviceLog& log) : log_(log) {}
  void Fail(Fault fault) { faults_.push_back(fault); }
  // The cause every fault records from now on; without it, the faults name none.
  void Tell(PrinterFailure cause) { told_ = std::move(cause); }

  DeviceResult SetLineWidth() override {
    log_.Note("width");
    return Call(Where::LineWidth, widthCalls_++);
  }
  DeviceResult Open() override {
    const DeviceResult r = Call(Where::Open, openCalls_++);
    open_ = r == DeviceResult::Ok;
    log_.Note(open_ ? "open" : "open failed");
    return r;
  }
  DeviceResult CheckStatus() override {
    if (!open_) return DeviceResult::Gone;
    stepStart_ = log_.Stream.size();
    return Call(Where::Status, statusCalls_++);
  }
  DeviceResult WriteByte(std::uint8_t byte) override {
    const char one = static_cast<char>(byte);
    std::size_t taken = 0;
    return WriteBlock({&one, 1}, taken);
  }
  // One write: takes the block up to the byte where a fault fires.
  DeviceResult WriteBlock(std::string_view bytes, std::size_t& taken) override {
    if (!open_) return DeviceResult::Gone;
    ++writes_;
    for (; taken < bytes.size(); ++taken) {
      for (Fault& f : faults_) {
        if (f.Place != Where::Write || f.Times == 0 || f.At != log_.Stream.size()) continue;
        --f.Times;
        if (f.Result == DeviceResult::Gone) f.At = log_.Stream.size() + (log_.Stream.size() - stepStart_);
        return Apply(f);
      }
      log_.Stream.push_back(bytes[taken]);
    }
    return DeviceResult::Ok;
  }
  // The writes so far, each of a block or of what the device took of it.
  int Writes() const { return writes_; }
  DeviceResult DeliverHeld() override {
    const DeviceResult r = Call(Where::Deliver, deliverCalls_++);
    log_.Note(r == DeviceResult::Ok ? "deliver" : "deliver failed");
    return r;
  }
  DeviceResult Close() override {
    if (!open_) return DeviceResult::Ok;
    const DeviceResult r = Call(Where::Close, closeCalls_++);
    if (r == DeviceResult::Failed) {
      log_.Note("close failed");
      return r;
    }
    open_ = false;
    log_.Note("close");
    return r;
  }
  void CloseAtOnce() noexcept override {
    if (!open_) return;
    open_ = false;
    log_.Note("close at once");
  }
  void ResetPort() noexcept override { log_.Note("reset"); }
  bool IsOpen() const override { return open_; }
  void EndBy(Clock::time_point) noexcept override { log_.Note("end by"); }
  const PrinterFailures& Failures() const override { return failures_; }

 private:
  DeviceResult Apply(const Fault& f) {
    if (f.Result == DeviceResult::Gone) open_ = false;
    if (told_) failures_.Record(told_->Cause, told_->Detail, told_->Seconds);
    return f.Result;
  }
  DeviceResult Call(Where place, int n) {
    for (Fault& f : faults_) {
      if (f.Place != place || f.Times == 0) continue;
      if (static_cast<std::size_t>(n) < f.At) continue;
      --f.Times;
      return Apply(f);
    }
    return DeviceResult::Ok;
  }

  DeviceLog& log_;
  std::vector<Fault> faults_;
  bool open_ = false;
  std::size_t stepStart_ = 0;
  int widthCalls_ = 0;
  int openCalls_ = 0;
  int statusCalls_ = 0;
  int deliverCalls_ = 0;
  int closeCalls_ = 0;
  int writes_ = 0;
  std::optional<PrinterFailure> told_;
  PrinterFailures failures_;
};

// Records each settle wait; never waits.
class RecordingTimer final : public SettleTimer {
 public:
  explicit RecordingTimer(DeviceLog& log) : log_(log) {}
  void SettleWait() override { log_.Note("settle"); }

 private:
  DeviceLog& log_;
};

// Answers OK, except at the ask numbered ExitAtAsk (from 1), where it ends the
// program as the dialog's Exit does. A hook may repair the printer meanwhile.
// A retry that never succeeds ends the program too, failing the test instead
// of hanging it.
class ScriptedPrompt final : public NotRespondingPrompt {
 public:
  explicit ScriptedPrompt(DeviceLog& log, int exitAtAsk = 0) : log_(log), exitAtAsk_(exitAtAsk) {}
  void AskOkOrExit(const PrinterFailure* cause) override {
    ++asks_;
    log_.Note("prompt");
    Causes.push_back(cause != nullptr ? std::optional(*cause) : std::nullopt);
    if (asks_ == exitAtAsk_) EndAtOnce();
    if (asks_ > MaxAsks) {
      ADD_FAILURE() << "the printer was asked about " << MaxAsks << " times";
      EndAtOnce();
    }
    if (OnOk) OnOk();
  }
  int Asks() const { return asks_; }
  std::function<void()> OnOk;
  // The cause each ask was given, in order.
  std::vector<std::optional<PrinterFailure>> Causes;

 private:
  static constexpr int MaxAsks = 50;
  DeviceLog& log_;
  int exitAtAsk_;
  int asks_ = 0;
};

}  // namespace marletcal::test
