#pragma once
#include "play/effect_mix.h"

// The companions' voices, one per voice number 0..16, heard when a round
// starts or a skin is touched in the collection.
namespace voice_recipes {

inline constexpr int kVoiceCount = 17;

// The recipe of a voice number (0..16).
EffectRecipe Of(int voice);

}  // namespace voice_recipes
