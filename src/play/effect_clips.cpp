/*
 * Turns a table of recipes into named clips of equal loudness. A recipe is run once at level 1 to
 * be measured, and again at the level found when its clip is synthesized. The results stay in one
 * static library, from which the background job of Register hands clips and groups to the caller's
 * library. Both steps take the clip names from SoundSFX::dicString().
 */
#include "play/effect_clips.h"

#include <string>

#include "play/clip_loudness.h"
#include "play/effect_recipes.h"
#include "play/voice_recipes.h"
#include "ui/sound_sfx.h"

namespace {

using namespace effect_recipes;

struct EffectEntry {
  SFXIndex index;
  EffectRecipe recipe;
};

// Lambdas without captures convert to the plain function pointer EffectRecipe, which is how a
// recipe with a size gets its number.
constexpr EffectEntry kEffects[] = {
    {SFXIndex::Click, Click},
    {SFXIndex::GamePlayInLobby, LobbyPlay},
    {SFXIndex::GetJewelInShop1, [](EffectMix& m) { JewelGet(m, 1); }},
    {SFXIndex::GetJewelInShop2, [](EffectMix& m) { JewelGet(m, 2); }},
    {SFXIndex::GetJewelInShop3, [](EffectMix& m) { JewelGet(m, 3); }},
    {SFXIndex::UseJewelInLobby, UseJewelInLobby},
    {SFXIndex::UseJewelInGame, Revive},
    {SFXIndex::BonusTimeStart, BonusTimeStart},
    {SFXIndex::GetBonusJewel, BonusTileGet},
    {SFXIndex::ResultPopupDefault, ResultDefault},
    {SFXIndex::ResultPopupStar1, [](EffectMix& m) { ResultStar(m, 1); }},
    {SFXIndex::ResultPopupStar2, [](EffectMix& m) { ResultStar(m, 2); }},
    {SFXIndex::ResultPopupStar3, [](EffectMix& m) { ResultStar(m, 3); }},
    {SFXIndex::ResultPopupCrown1, [](EffectMix& m) { ResultCrown(m, 1); }},
    {SFXIndex::ResultPopupCrown2, [](EffectMix& m) { ResultCrown(m, 2); }},
    {SFXIndex::ResultPopupCrown3, [](EffectMix& m) { ResultCrown(m, 3); }},
    {SFXIndex::LobbySignal, LobbySignal},
};

// The level that brings the recipe to the piano's loudness, measured on the mix
// before the limiter, which scales by SynthBuffer::kCeiling.
float LevelFor(EffectRecipe recipe) {
  engine::SynthBuffer trial;
  EffectMix mix(trial, 1);
  recipe(mix);
  const float loudness = Loudness(trial.Samples()) * engine::SynthBuffer::kCeiling;
  // A mix measured at 0.42 gets level 0.5. A silent one keeps level 1, as there is nothing to
  // divide by.
  return loudness > 0 ? EffectClips::kPianoLoudness / loudness : 1;
}

void AddLevelled(engine::ClipLibrary& library, const std::string& name, const char* group, EffectRecipe recipe) {
  const float level = LevelFor(recipe);
  // Recipe and level are captured by value, so the callback does not depend on this call's
  // variables.
  library.AddSynthesized(name, group, [recipe, level](engine::SynthBuffer& buffer) {
    EffectMix mix(buffer, level);
    recipe(mix);
  });
}

// Synthesized once per process: the clips never change, and every engine (each
// test boots its own) takes copies.
const engine::ClipLibrary& Rendered() {
  // The language runs this initializer once even when several threads arrive together; the others
  // wait for it.
  static const engine::ClipLibrary rendered = [] {
    engine::ClipLibrary library;
    const auto& names = SoundSFX::dicString();
    for (const EffectEntry& effect : kEffects) {
      AddLevelled(library, names.at(effect.index), EffectClips::kEffectsGroup, effect.recipe);
    }
    for (int voice = 0; voice < voice_recipes::kVoiceCount; ++voice) {
      // The voices must follow GameStartButton_0 in the enum without gaps, in the order of
      // voice_recipes: voice 3 is GameStartButton_0 + 3.
      const auto index = static_cast<SFXIndex>(static_cast<int>(SFXIndex::GameStartButton_0) + voice);
      AddLevelled(library, names.at(index), EffectClips::kVoicesGroup, voice_recipes::Of(voice));
    }
    return library;
  }();
  return rendered;
}

}  // namespace

void EffectClips::Register(engine::ClipLibrary& library) {
  library.AddInBackground([] {
    std::vector<engine::ClipLibrary::Made> clips;
    for (const auto& [index, name] : SoundSFX::dicString()) {
      // A name without a rendered clip is skipped.
      if (const engine::ClipLibrary::Entry* entry = Rendered().Find(name)) clips.push_back({*entry->clip, entry->group});
    }
    return clips;
  });
}
