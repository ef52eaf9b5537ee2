#pragma once
#include "engine/audio/clip_library.h"

// Every sound effect of SoundSFX and the seventeen companion voices, synthesized
// and added to the library under their clip names: effects to the "effects"
// group, voices to "voices". Each is brought to the piano notes' loudness. They are
// made in the background, behind the title; the library has them when it is next used.
class EffectClips {
 public:
  static constexpr const char* kEffectsGroup = "effects";
  static constexpr const char* kVoicesGroup = "voices";
  // The loudness (see ClipLoudness) of the piano notes around the middle of the
  // keyboard, as rendered from the SoundFont at their common peak.
  static constexpr float kPianoLoudness = 0.21f;

  static void Register(engine::ClipLibrary& library);
};
