#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/adsr_envelope.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/oscillator.h"

namespace engine {

// One partial of an effect: a waveform shaped by an envelope, starting `at` seconds
// into the clip, held for `seconds`, optionally gliding to another pitch. The setters
// chain, so a step of a recipe reads as one line:
//   buffer.Add(Tone(Waveform::Square, 880).For(0.05f).Gain(0.3f).SweepTo(440));
struct Tone {
  explicit Tone(Waveform wave = Waveform::Sine, float hz = 440) : wave(wave), hz(hz) {}
  Tone& At(float startSeconds) { at = startSeconds; return *this; }
  Tone& For(float gateSeconds) { seconds = gateSeconds; return *this; }
  Tone& Shape(AdsrEnvelope adsr) { envelope = adsr; return *this; }
  Tone& Gain(float level) { gain = level; return *this; }
  Tone& SweepTo(float endHz) { sweepToHz = endHz; return *this; }

  Waveform wave;
  float hz;
  std::optional<float> sweepToHz;  // reached when the release ends; the glide is exponential
  float at = 0;
  float seconds = 0.1f;
  AdsrEnvelope envelope;
  float gain = 0.5f;
};

// A mono mix that effect recipes write tones into; it grows to fit them.
class SynthBuffer {
 public:
  static constexpr float kMaxSeconds = 10;  // tones past this are cut
  static constexpr float kCeiling = 0.9f;   // of full scale, where the limiter levels off

  // Mixes the tone in and returns when its gate closes, where a following step of a
  // sequence starts.
  float Add(const Tone& tone);

  double Seconds() const { return static_cast<double>(samples_.size()) / AudioClip::kSampleRate; }
  const std::vector<float>& Samples() const { return samples_; }

  // The mix soft-limited below kCeiling (loud sums bend rather than clip), as a
  // stereo clip.
  AudioClip ToClip(std::string name) const;

 private:
  std::vector<float> samples_;
  std::uint32_t noiseSeed_ = 1;  // each noise tone has its own stream, the same every run
};

// Soft limiter: unchanged below half scale, then bending smoothly towards ±1.
float SoftLimit(float x);

// An effect clip made by code: it writes tones into the buffer it is given.
using SynthRecipe = std::function<void(SynthBuffer&)>;

}  // namespace engine
