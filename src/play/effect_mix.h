#pragma once
#include "engine/audio/synth_buffer.h"

// Where an effect recipe writes its tones: every gain is scaled by one level,
// which brings the finished clip to the piano's loudness.
class EffectMix {
 public:
  EffectMix(engine::SynthBuffer& buffer, float level) : buffer_(buffer), level_(level) {}

  float Add(engine::Tone tone);
  // A bell: a sine with two quiet overtones, struck and fading over `seconds`.
  void Chime(float hz, float at, float seconds, float gain = 0.5f);
  // A soft plucked note.
  void Pluck(float hz, float at, float seconds, float gain = 0.5f);
  // A short breath of noise, `brightness` its colour in Hz.
  void Breath(float brightness, float at, float seconds, float gain = 0.2f);

 private:
  engine::SynthBuffer& buffer_;
  float level_;
};

using EffectRecipe = void (*)(EffectMix&);

// The frequency of a MIDI key (60 = middle C).
float KeyHz(int key);
// A struck envelope: at once to full, then down to silence over `seconds`.
engine::AdsrEnvelope Struck(float seconds);
// A sung envelope: a soft start and end.
engine::AdsrEnvelope Sung(float attack = 0.02f, float release = 0.06f);
