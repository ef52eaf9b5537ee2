/*
 * Measures sound as a fraction of full scale, so that synthesized floats and 16-bit clips give
 * comparable numbers. ClipLoudness turns one channel into floats and leaves the measuring to
 * Loudness, while ClipPeak reads the integers directly.
 */
#include "play/clip_loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kWindow = engine::AudioClip::kSampleRate / 10;
constexpr std::size_t kStep = engine::AudioClip::kSampleRate / 100;

}  // namespace

float Loudness(std::span<const float> mono) {
  if (mono.empty()) return 0;
  // Running sums of squares, so every window costs two lookups.
  std::vector<double> sums(mono.size() + 1, 0.0);
  // The samples 0.5, 0.5 give the sums 0, 0.25, 0.5.
  for (std::size_t i = 0; i < mono.size(); ++i) sums[i + 1] = sums[i] + static_cast<double>(mono[i]) * mono[i];
  // A sound shorter than the window is measured whole and divided by its own length.
  const std::size_t window = std::min(kWindow, mono.size());
  double loudest = 0;
  for (std::size_t start = 0; start + window <= mono.size(); start += kStep) {
    loudest = std::max(loudest, sums[start + window] - sums[start]);
  }
  return static_cast<float>(std::sqrt(loudest / static_cast<double>(window)));
}

float ClipLoudness(const engine::AudioClip& clip) {
  std::vector<float> left(clip.Frames());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = clip.samples[i * engine::AudioClip::kChannels] / 32768.0f;
  return Loudness(left);
}

float ClipPeak(const engine::AudioClip& clip) {
  int peak = 0;
  // Widened first, as 32768 does not fit 16 bits.
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / 32768.0f;
}
