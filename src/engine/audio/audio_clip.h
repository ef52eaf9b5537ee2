#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory as the mixer plays it: 48 kHz, stereo, 16-bit, interleaved.
struct AudioClip {
  static constexpr int kSampleRate = 48000;
  static constexpr int kChannels = 2;

  std::string name;
  std::vector<std::int16_t> samples;  // L R L R ...

  std::size_t Frames() const { return samples.size() / kChannels; }
  double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
};

// The clip played `pitch` times faster (2 = an octave up, half as long), by linear
// interpolation. Pitch must be positive and finite.
AudioClip Resampled(const AudioClip& clip, float pitch);

}  // namespace engine
