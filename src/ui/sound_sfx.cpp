/*
 * Maps each effect number to a clip name and passes the request on to the engine's sound manager.
 * The calls by SFXIndex go through ClipOf, which gives null for an index that is not in the map,
 * and Play by index then continues in Play by name. Capped sounds go to the manager at once
 * through PlayCap, or after a wait through PlayCapDelay. A call that cannot play returns an empty
 * source or handle.
 */
#include "ui/sound_sfx.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/runtime/services.h"

// Built on the first call and never changed afterwards, so pointers into it stay valid for the
// rest of the run. The voices are not ordered by animal: GameStartButton_5 is the hamster and
// GameStartButton_10 another cat, so look a clip up here rather than work out its name.
const std::map<SFXIndex, std::string>& SoundSFX::dicString() {
  static const std::map<SFXIndex, std::string> clips = {
      {SFXIndex::Click, "lumo_common_click"},
      {SFXIndex::GamePlayInLobby, "lumo_lobby_play"},
      {SFXIndex::GetJewelInShop1, "lumo_lobby_jewel_get_01"},
      {SFXIndex::GetJewelInShop2, "lumo_lobby_jewel_get_02"},
      {SFXIndex::GetJewelInShop3, "lumo_lobby_jewel_get_03"},
      {SFXIndex::UseJewelInLobby, "lumo_lobby_use_jewel"},
      {SFXIndex::UseJewelInGame, "lumo_ingame_popup_revive"},
      {SFXIndex::BonusTimeStart, "lumo_ingame_bonus_time_start"},
      {SFXIndex::GetBonusJewel, "lumo_ingame_bonus_time_tile_get"},
      {SFXIndex::ResultPopupDefault, "lumo_result_popup_default"},
      {SFXIndex::ResultPopupStar1, "lumo_result_popup_star_01"},
      {SFXIndex::ResultPopupStar2, "lumo_result_popup_star_02"},
      {SFXIndex::ResultPopupStar3, "lumo_result_popup_star_03"},
      {SFXIndex::ResultPopupCrown1, "lumo_result_popup_crown_01"},
      {SFXIndex::ResultPopupCrown2, "lumo_result_popup_crown_02"},
      {SFXIndex::ResultPopupCrown3, "lumo_result_popup_crown_03"},
      {SFXIndex::GameStartButton_0, "lumo_ingame_start_cat"},
      {SFXIndex::GameStartButton_1, "lumo_ingame_start_dog"},
      {SFXIndex::GameStartButton_2, "lumo_ingame_start_cat_2"},
      {SFXIndex::GameStartButton_3, "lumo_ingame_start_cat_3"},
      {SFXIndex::GameStartButton_4, "lumo_ingame_start_cat_4"},
      {SFXIndex::GameStartButton_5, "lumo_ingame_start_hamster"},
      {SFXIndex::GameStartButton_6, "lumo_ingame_start_panda"},
      {SFXIndex::GameStartButton_7, "lumo_ingame_start_rabbit"},
      {SFXIndex::GameStartButton_8, "lumo_ingame_start_shark"},
      {SFXIndex::GameStartButton_9, "lumo_ingame_start_turtle"},
      {SFXIndex::GameStartButton_10, "lumo_ingame_start_cat_5"},
      {SFXIndex::GameStartButton_11, "lumo_ingame_start_cat_6"},
      {SFXIndex::GameStartButton_12, "lumo_ingame_start_cat_7"},
      {SFXIndex::GameStartButton_13, "lumo_ingame_start_dog_2"},
      {SFXIndex::GameStartButton_14, "lumo_ingame_start_dog_3"},
      {SFXIndex::GameStartButton_15, "lumo_ingame_start_cat_8"},
      {SFXIndex::GameStartButton_16, "lumo_ingame_start_bird"},
      {SFXIndex::LobbySignal, "lumo_lobby_signal"},
  };
  return clips;
}

const std::string* SoundSFX::ClipOf(SFXIndex index) {
  const auto found = dicString().find(index);
  if (found != dicString().end()) return &found->second;
  engine::Debug::LogWarning("not set sound index");
  return nullptr;
}

engine::AudioSource SoundSFX::Play(SFXIndex index, bool loop, float delay, EndCallBack endCallBack) {
  const std::string* clip = ClipOf(index);
  // Without a clip the end callback is dropped uncalled, and likewise in the overload below when
  // there is no sound manager.
  if (!clip) return {};
  return Play(*clip, loop, delay, std::move(endCallBack));
}

engine::AudioSource SoundSFX::Play(std::string_view clipName, bool loop, float delay, EndCallBack endCallBack) {
  engine::SoundManager* sound = engine::Services::sound;
  if (!sound) return {};
  return sound->PlaySfx(clipName, loop, delay, engine::SoundManager::kDefault, engine::SoundManager::kDefault,
                        std::move(endCallBack));
}

engine::AudioSource SoundSFX::PlayCap(SFXIndex index, std::string_view cappedId) {
  // Looked up before the manager is checked, so an unknown index is logged even when there is no
  // sound.
  const std::string* clip = ClipOf(index);
  engine::SoundManager* sound = engine::Services::sound;
  if (!clip || !sound) return {};
  const std::string id = cappedId.empty() ? sound->GroupOfClip(*clip) : std::string(cappedId);
  return sound->PlayCappedSfx(*clip, id, engine::SoundManager::kDefault, engine::SoundManager::kDefault);
}

engine::RoutineHandle SoundSFX::PlayCapDelay(engine::Component* owner, float delay, SFXIndex index,
                                             std::string_view cappedId) {
  if (!owner) {
    engine::Debug::LogWarning("SoundSFX: a delayed sound needs a component to wait on");
    return {};
  }
  // The id is copied into a string because the caller's view may be gone by the time the routine
  // resumes.
  return owner->StartRoutine(PlayCapAfter(delay, index, std::string(cappedId)));
}

engine::Routine SoundSFX::PlayCapAfter(float delay, SFXIndex index, std::string cappedId) {
  co_await engine::Seconds{delay};
  // Clip, group and sound manager are looked up only now, so what counts is the state after the
  // wait.
  PlayCap(index, cappedId);
}
