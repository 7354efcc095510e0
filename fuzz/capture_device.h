#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "printer/transport/printer_device.h"
#include "printer_stream_check.h"

namespace marletcal::fuzz {

// A printer device that keeps every byte it takes and fails the device calls
// it is told to. Calls are counted from 0 across the width, open, status,
// write and close calls; a write that fails part-way through a step is noted
// as an interruption of that step.
class CaptureDevice final : public PrinterDevice {
 public:
  void FailCall(std::size_t call, DeviceResult result) { faults_[call] = result; }
  const CapturedStream& Captured() const { return captured_; }
  // A job was opened and neither closed nor given up before the run ended.
  bool JobUnderWay() const { return underWay_; }

  DeviceResult SetLineWidth() override { return Call(); }
  DeviceResult Open() override {
    open_ = false;
    if (Call() != DeviceResult::Ok) return DeviceResult::Gone;
    open_ = true;
    underWay_ = true;
    return DeviceResult::Ok;
  }
  // A step tried again after Failed goes on where it stopped: it is still the
  // same step. Only a device that was lost gets the step again from its start.
  DeviceResult CheckStatus() override {
    if (!open_) return DeviceResult::Gone;
    if (!continuing_) stepStart_ = captured_.Stream.size();
    const DeviceResult r = Call();
    continuing_ = r == DeviceResult::Failed;
    captured_.UnfinishedStepAt = stepStart_;
    return Lose(r);
  }
  DeviceResult WriteByte(std::uint8_t byte) override {
    if (!open_) return DeviceResult::Gone;
    if (const DeviceResult r = Call(); r != DeviceResult::Ok) {
      continuing_ = r == DeviceResult::Failed;
      return Lose(r);
    }
    captured_.Stream.push_back(static_cast<char>(byte));
    return DeviceResult::Ok;
  }
  DeviceResult DeliverHeld() override { return DeviceResult::Ok; }
  DeviceResult Close() override {
    // Every step went out, unless the last one failed and was left (the end
    // command goes on to its close whatever happens).
    if (!continuing_) captured_.UnfinishedStepAt = SIZE_MAX;
    if (!open_) return DeviceResult::Ok;
    if (Call() != DeviceResult::Ok) return DeviceResult::Failed;
    open_ = false;
    underWay_ = false;
    return DeviceResult::Ok;
  }
  void CloseAtOnce() noexcept override { open_ = false; }
  void ResetPort() noexcept override {}
  bool IsOpen() const override { return open_; }
  void EndBy(Clock::time_point) noexcept override {}
  const PrinterFailures& Failures() const override { return failures_; }

 private:
  DeviceResult Call() {
    const auto fault = faults_.find(calls_++);
    return fault == faults_.end() ? DeviceResult::Ok : fault->second;
  }
  DeviceResult Lose(DeviceResult r) {
    if (r != DeviceResult::Gone) return r;
    open_ = false;
    continuing_ = false;
    const std::size_t taken = captured_.Stream.size() - stepStart_;
    if (taken > 0) captured_.Interrupted.push_back({stepStart_, taken});
    stepStart_ = captured_.Stream.size();
    captured_.UnfinishedStepAt = stepStart_;  // the step starts again here
    return r;
  }

  std::map<std::size_t, DeviceResult> faults_;
  CapturedStream captured_;
  std::size_t calls_ = 0;
  std::size_t stepStart_ = 0;
  bool open_ = false;
  bool underWay_ = false;
  bool continuing_ = false;
  PrinterFailures failures_;
};

}  // namespace marletcal::fuzz
