#pragma once
#include <cstdint>

namespace engine {

enum class Waveform { Sine, Triangle, Square, Noise };

// One waveform with a running phase, so its frequency can change every sample without
// clicks. Noise draws a new random value each cycle: its frequency sets brightness.
class Oscillator {
 public:
  explicit Oscillator(Waveform wave, std::uint32_t seed = 1);

  // The next sample at `hz`, in -1..1, for a 48 kHz stream.
  float Next(float hz);

 private:
  float NextNoise();

  Waveform wave_;
  double phase_ = 0;  // 0..1 of a cycle
  std::uint32_t noise_;
  float held_ = 0;
};

}  // namespace engine
