#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

// The last step of the mix. The mixer sums its channels at 1/kHeadroom of their level,
// so that many ringing notes add up without clipping; this brings the sum back up by
// kHeadroom and, when a chord would pass kCeiling, turns the gain down at once (with a
// 1 ms glide, and never above what keeps each sample under the ceiling) and lets it
// back up over a tenth of a second. Quiet passages pass exactly scaled. Runs on the
// audio thread, one block of interleaved stereo at a time.
class PeakLimiter {
 public:
  static constexpr int kHeadroom = 4;          // 12 dB
  static constexpr float kCeiling = 32000;     // of 32767: a hair under full scale
  static constexpr float kAttackSeconds = 0.001f;
  static constexpr float kReleaseSeconds = 0.1f;

  void Process(std::int16_t* samples, std::size_t count);
  // Samples that came in at full scale, which the sum clipped before this step.
  std::uint64_t ClippedInput() const { return clippedInput_.load(); }

 private:
  double gain_ = 1;  // on top of kHeadroom; double, as its slow release steps fall below a float's precision
  std::atomic<std::uint64_t> clippedInput_{0};
};

}  // namespace engine
