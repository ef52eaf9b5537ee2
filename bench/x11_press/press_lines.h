#pragma once
// What the side that plays (the game, or the bare SDL program) tells the injector, one
// line each on stdout:
//   window XID              the X window to press in
//   period FRAMES RATE      the audio period, in frames, and the sample rate
//   target SEQ X Y LANE     where to press next, window pixels and lane; a new SEQ a press
//   note NS                 the first loud sample after silence: CLOCK_MONOTONIC in ns
// The injector is another process: both read the same monotonic clock.
#include <chrono>
#include <cstdint>

inline std::int64_t MonotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
