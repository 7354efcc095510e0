#pragma once

#include <chrono>
#include <cstdint>
#include <span>

namespace marletcal {

// Where the bytes of each connection go as they arrive: a connection is
// started, fed in pieces and ended.
class ConnectionSink {
 public:
  virtual ~ConnectionSink() = default;
  virtual void Start() = 0;
  virtual void Data(std::span<const std::uint8_t> bytes) = 0;
  virtual void End() = 0;
  // The printer closed the connection: it brought too little for `idle`.
  virtual void EndIdle(std::chrono::seconds idle) = 0;
};

// Large enough that a read costs little per byte, small enough to be no
// weight: what every source reads at a time.
inline constexpr std::size_t ReadBlockBytes = 256 * 1024;

// A connection is idle while it brings less than this in its idle time: one
// that sends nothing, or a byte now and then, cannot hold the printer.
inline constexpr std::size_t IdleFloorBytes = 1024;

}  // namespace marletcal
