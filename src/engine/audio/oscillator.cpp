/*
 * Produces samples by evaluating the waveform at phase_ and then advancing phase_ by hz / 48000,
 * wrapping it at 1. Noise holds one random value until the phase wraps.
 */
#include "engine/audio/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// Rounds off the square wave's jumps (polyBLEP) so high notes do not alias.
double Blep(double t, double dt) {
  // Just after a rise: at t = 0 the result is -1, which pulls the square's +1 to 0, the middle of
  // the jump, and it fades to 0 at t = dt.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

// Xorshift never leaves 0, so a zero seed is replaced.
Oscillator::Oscillator(Waveform wave, std::uint32_t seed) : wave_(wave), noise_(seed ? seed : 1) {
  held_ = NextNoise();
}

float Oscillator::NextNoise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

float Oscillator::Next(float hz) {
  // The limit of 24000 Hz keeps dt at 0.5 or less, so a single subtraction wraps the phase.
  const double dt = std::clamp(static_cast<double>(hz), 0.0, AudioClip::kSampleRate / 2.0) / AudioClip::kSampleRate;
  double value = 0;
  switch (wave_) {
    case Waveform::Sine:
      value = std::sin(2 * std::numbers::pi * phase_);
      break;
    case Waveform::Triangle:
      value = 1 - 4 * std::abs(phase_ - 0.5);
      break;
    case Waveform::Square:
      value = (phase_ < 0.5 ? 1.0 : -1.0) + Blep(phase_, dt) - Blep(std::fmod(phase_ + 0.5, 1.0), dt);
      break;
    case Waveform::Noise:
      if (phase_ + dt >= 1) held_ = NextNoise();
      value = held_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1) phase_ -= 1;
  return static_cast<float>(value);
}

}  // namespace engine
