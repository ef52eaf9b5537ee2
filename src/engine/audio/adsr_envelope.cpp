/*
 * Follows the attack and decay lines while the tone is held, then scales the level reached at the
 * gate down to zero.
 */
#include "engine/audio/adsr_envelope.h"

#include <algorithm>

namespace engine {
namespace {

float Held(const AdsrEnvelope& e, float t) {
  // For t from 0 up, the strict tests skip a zero-length attack or decay, so neither divides by
  // zero.
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.decay) return 1 - (1 - e.sustain) * (t / e.decay);
  return e.sustain;
}

}  // namespace

float AdsrEnvelope::Level(float t, float gate) const {
  if (t < 0) return 0;
  if (t < gate) return Held(*this, t);
  if (t >= gate + release) return 0;
  return Held(*this, gate) * (1 - (t - gate) / release);
}

}  // namespace engine
