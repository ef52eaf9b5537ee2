#pragma once

namespace engine {

// Attack, decay and release in seconds and a sustain level 0..1, all straight lines.
// A tone held for `gate` seconds is released from whatever level it reached.
struct AdsrEnvelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;

  // The level at `t` seconds after the start of a tone held for `gate` seconds.
  float Level(float t, float gate) const;
  // How long such a tone sounds.
  float Length(float gate) const { return gate + release; }
};

}  // namespace engine
