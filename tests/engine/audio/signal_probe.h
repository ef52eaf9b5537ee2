#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::probe {

inline int Peak(const AudioClip& clip, std::size_t firstFrame = 0, std::size_t lastFrame = SIZE_MAX) {
  int peak = 0;
  lastFrame = std::min(lastFrame, clip.Frames());
  for (std::size_t i = firstFrame * AudioClip::kChannels; i < lastFrame * AudioClip::kChannels; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
  }
  return peak;
}

// The fundamental of the left channel over a stretch, by autocorrelation: the lag
// with the strongest self-similarity between 40 Hz and 5 kHz, refined to a fraction.
inline double EstimateHz(const AudioClip& clip, std::size_t firstFrame, std::size_t frames) {
  std::vector<double> x(frames);
  for (std::size_t i = 0; i < frames; ++i) x[i] = clip.samples[(firstFrame + i) * AudioClip::kChannels];
  const std::size_t minLag = AudioClip::kSampleRate / 5000, maxLag = AudioClip::kSampleRate / 40;
  std::vector<double> r(maxLag + 2, 0.0);
  for (std::size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    for (std::size_t i = 0; i + lag < frames; ++i) r[lag] += x[i] * x[i + lag];
    r[lag] /= static_cast<double>(frames - lag);
  }
  // The first peak that comes close to the best one is the period (later ones are its multiples).
  const double best = *std::max_element(r.begin() + minLag, r.begin() + maxLag + 1);
  std::size_t lag = minLag;
  for (std::size_t l = minLag; l <= maxLag; ++l) {
    if (r[l] >= 0.9 * best && r[l] >= r[l - 1] && r[l] >= r[l + 1]) {
      lag = l;
      break;
    }
  }
  const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
  const double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
  return AudioClip::kSampleRate / (static_cast<double>(lag) + shift);
}

}  // namespace engine::probe
