/*
 * Builds effect clips by adding tones into one growing mono buffer, then converting the sum to
 * 16-bit samples. Add cleans each tone's numbers before sizing the buffer, and sums without
 * limiting; SoftLimit is applied only in ToClip, so the order of tones does not affect the
 * limiting.
 */
#include "engine/audio/synth_buffer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

float SoftLimit(float x) {
  constexpr float kKnee = 0.5f;
  const float magnitude = std::abs(x);
  // The negated test also catches NaN, which becomes 0; infinity goes on to the curve and ends at
  // ±1. An input of 1.0 bends to about 0.88.
  if (!(magnitude > kKnee)) return std::isfinite(x) ? x : 0.0f;
  const float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

float SynthBuffer::Add(const Tone& tone) {
  const float at = std::clamp(Finite(tone.at, 0), 0.0f, kMaxSeconds);
  const float gate = std::clamp(Finite(tone.seconds, 0), 0.0f, kMaxSeconds);
  // Includes the release but stops at the buffer's limit: a tone at 8 s with a 5 s envelope keeps
  // 2 s.
  const float length = std::clamp(Finite(tone.envelope.Length(gate), gate), 0.0f, kMaxSeconds - at);
  const float startHz = std::max(Finite(tone.hz, 0), 0.0f);
  const float endHz = tone.sweepToHz ? std::max(Finite(*tone.sweepToHz, 0), 0.0f) : startHz;
  const float gain = Finite(tone.gain, 0);

  const auto first = static_cast<std::size_t>(std::lround(at * AudioClip::kSampleRate));
  const auto count = static_cast<std::size_t>(std::max(0L, std::lround(length * AudioClip::kSampleRate)));
  if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);

  // The seed advances for every waveform, so inserting a tone changes the seeds of those after it.
  Oscillator oscillator(tone.wave, noiseSeed_++);
  // An exponential glide sounds even across octaves; a sweep to or from 0 Hz glides linearly.
  const bool exponential = startHz > 0 && endHz > 0;
  const float ratio = exponential ? std::log(endHz / startHz) : 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / AudioClip::kSampleRate;
    const float progress = length > 0 ? t / length : 0.0f;
    // Halfway from 880 to 440 Hz this gives about 622 Hz, where a linear glide would give 660.
    const float hz = exponential ? startHz * std::exp(ratio * progress) : startHz + (endHz - startHz) * progress;
    samples_[first + i] += gain * tone.envelope.Level(t, gate) * oscillator.Next(hz);
  }
  return at + gate;
}

AudioClip SynthBuffer::ToClip(std::string name) const {
  AudioClip clip{std::move(name), {}};
  clip.samples.reserve(samples_.size() * AudioClip::kChannels);
  for (float sample : samples_) {
    const auto value = static_cast<std::int16_t>(std::lround(SoftLimit(sample) * kCeiling * 32767.0f));
    clip.samples.insert(clip.samples.end(), AudioClip::kChannels, value);
  }
  return clip;
}

}  // namespace engine
