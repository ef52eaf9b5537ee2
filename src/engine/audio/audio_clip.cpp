/*
 * Resamples by stepping `pitch` source frames per output frame and blending the two neighbouring
 * frames, each channel on its own.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip Resampled(const AudioClip& clip, float pitch) {
  AudioClip out{clip.name, {}};
  const std::size_t frames = clip.Frames();
  // Written as !(pitch > 0) so that NaN is caught too; an empty clip must leave here, as frames -
  // 1 would wrap.
  if (frames == 0 || !(pitch > 0) || !std::isfinite(pitch)) return clip;
  // Ends at or before the last source frame: 5 frames at pitch 2 give 4 / 2 + 1 = 3, read at 0, 2
  // and 4.
  const std::size_t outFrames = static_cast<std::size_t>(static_cast<double>(frames - 1) / pitch) + 1;
  out.samples.resize(outFrames * AudioClip::kChannels);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * pitch;
    const std::size_t a = std::min(static_cast<std::size_t>(at), frames - 1);
    const std::size_t b = std::min(a + 1, frames - 1);
    const double t = at - static_cast<double>(a);
    for (int c = 0; c < AudioClip::kChannels; ++c) {
      const double x = clip.samples[a * AudioClip::kChannels + c];
      const double y = clip.samples[b * AudioClip::kChannels + c];
      out.samples[i * AudioClip::kChannels + c] = static_cast<std::int16_t>(std::lround(x + (y - x) * t));
    }
  }
  return out;
}

}  // namespace engine
