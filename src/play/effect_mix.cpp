/*
 * Builds bell, pluck and breath sounds from single tones. The helpers all end in EffectMix::Add,
 * the one place where the level is applied, so the gains within a recipe keep their proportions at
 * any level.
 */
#include "play/effect_mix.h"

#include <cmath>

using engine::Tone;
using engine::Waveform;

namespace {

// Held just past its decay, so the struck envelope runs its whole course.
Tone Strike(Waveform wave, float hz, float at, float seconds, float gain) {
  return Tone(wave, hz).At(at).For(seconds + 0.003f).Shape(Struck(seconds)).Gain(gain);
}

}  // namespace

float EffectMix::Add(Tone tone) {
  tone.gain *= level_;
  return buffer_.Add(tone);
}

void EffectMix::Chime(float hz, float at, float seconds, float gain) {
  Add(Strike(Waveform::Sine, hz, at, seconds, gain));
  Add(Strike(Waveform::Sine, hz * 2.0f, at, seconds * 0.5f, gain * 0.3f));
  // Slightly off the third harmonic, like a bell, and the first partial to die away.
  Add(Strike(Waveform::Sine, hz * 3.01f, at, seconds * 0.3f, gain * 0.12f));
}

void EffectMix::Pluck(float hz, float at, float seconds, float gain) {
  Add(Strike(Waveform::Triangle, hz, at, seconds, gain));
  Add(Strike(Waveform::Sine, hz * 2.0f, at, seconds * 0.4f, gain * 0.25f));
}

void EffectMix::Breath(float brightness, float at, float seconds, float gain) {
  // Hold and release together fill `seconds`: 0.35 s is 0.21 s held and 0.14 s fading.
  Add(Tone(Waveform::Noise, brightness).At(at).For(seconds * 0.6f).Shape({0.01f, seconds * 0.3f, 0.5f, seconds * 0.4f})
          .Gain(gain));
}

float KeyHz(int key) { return 440.0f * std::pow(2.0f, static_cast<float>(key - 69) / 12.0f); }

// The attack equals the extra time Strike holds a tone; change both together.
engine::AdsrEnvelope Struck(float seconds) { return {0.003f, seconds, 0.0f, 0.02f}; }

engine::AdsrEnvelope Sung(float attack, float release) { return {attack, 0.05f, 0.85f, release}; }
