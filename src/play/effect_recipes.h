#pragma once
#include "play/effect_mix.h"

// The interface and reward effects. Each is short, in C major, so effects that
// follow one another during a song never clash.
namespace effect_recipes {

void Click(EffectMix& mix);
void LobbyPlay(EffectMix& mix);
void JewelGet(EffectMix& mix, int size);  // 1, 2 or 3: a handful to a pile
void UseJewelInLobby(EffectMix& mix);
void Revive(EffectMix& mix);
void BonusTimeStart(EffectMix& mix);
void BonusTileGet(EffectMix& mix);
void ResultDefault(EffectMix& mix);
void ResultStar(EffectMix& mix, int stars);    // 1..3
void ResultCrown(EffectMix& mix, int crowns);  // 1..3
void LobbySignal(EffectMix& mix);

}  // namespace effect_recipes
