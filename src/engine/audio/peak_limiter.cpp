/*
 * Scans a block for its loudest sample, derives the gain that sample allows, then moves gain_
 * toward it frame by frame while scaling. gain_ carries over between blocks, so blocks must come
 * in stream order.
 */
#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

const double kAttack = std::exp(-1.0 / (PeakLimiter::kAttackSeconds * AudioClip::kSampleRate));
const double kRelease = 1 - std::exp(-1.0 / (PeakLimiter::kReleaseSeconds * AudioClip::kSampleRate));

}  // namespace

void PeakLimiter::Process(std::int16_t* samples, std::size_t count) {
  float peak = 0;
  std::uint64_t clipped = 0;
  for (std::size_t i = 0; i < count; ++i) {
    peak = std::max(peak, std::abs(static_cast<float>(samples[i])));
    if (samples[i] == 32767 || samples[i] == -32768) ++clipped;
  }
  if (clipped > 0) clippedInput_ += clipped;
  // The gain the loudest sample of the block allows: the whole block aims at it.
  peak *= kHeadroom;
  // A peak of 10000 becomes 40000 with the headroom, so the gain allowed is 32000 / 40000 = 0.8.
  const double allowed = peak > kCeiling ? kCeiling / peak : 1.0;
  for (std::size_t frame = 0; frame + AudioClip::kChannels <= count; frame += AudioClip::kChannels) {
    if (gain_ > allowed) {
      gain_ = std::max(allowed, gain_ * kAttack);
    } else {
      gain_ += (allowed - gain_) * kRelease;
      if (allowed - gain_ < 1e-4) gain_ = allowed;  // back to exact scaling
    }
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      const double x = static_cast<double>(samples[frame + c]) * kHeadroom;
      // While gain_ is still gliding down, a sample that would pass the ceiling gets its own lower
      // gain, so the result fits 16 bits.
      const double level = std::abs(x) * gain_ > kCeiling ? kCeiling / std::abs(x) : gain_;
      samples[frame + c] = static_cast<std::int16_t>(std::lround(x * level));
    }
  }
}

}  // namespace engine
