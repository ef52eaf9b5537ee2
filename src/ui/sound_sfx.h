#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

// The game's sound effects; the companion voices of the tile skins are
// GameStartButton_0 + the skin's voice number.
enum class SFXIndex : int {
  Click = 0,
  GamePlayInLobby = 1,
  GetJewelInShop1 = 2,
  GetJewelInShop2 = 3,
  GetJewelInShop3 = 4,
  UseJewelInLobby = 5,
  UseJewelInGame = 6,
  BonusTimeStart = 7,
  GetBonusJewel = 8,
  ResultPopupDefault = 9,
  ResultPopupStar1 = 10,
  ResultPopupStar2 = 11,
  ResultPopupStar3 = 12,
  ResultPopupCrown1 = 13,
  ResultPopupCrown2 = 14,
  ResultPopupCrown3 = 15,
  GameStartButton_0 = 16,
  GameStartButton_1 = 17,
  GameStartButton_2 = 18,
  GameStartButton_3 = 19,
  GameStartButton_4 = 20,
  GameStartButton_5 = 21,
  GameStartButton_6 = 22,
  GameStartButton_7 = 23,
  GameStartButton_8 = 24,
  GameStartButton_9 = 25,
  GameStartButton_10 = 26,
  GameStartButton_11 = 27,
  GameStartButton_12 = 28,
  GameStartButton_13 = 29,
  GameStartButton_14 = 30,
  GameStartButton_15 = 31,
  GameStartButton_16 = 32,
  LobbySignal = 33,
};

// Plays effects by SFXIndex and notes by clip name through the engine's sound
// manager. Without a sound manager nothing plays and none is returned.
class SoundSFX {
 public:
  using EndCallBack = engine::SoundManager::EndCallback;

  // The clip name of every effect.
  static const std::map<SFXIndex, std::string>& dicString();

  // An unknown index logs "not set sound index" and plays nothing.
  static engine::AudioSource Play(SFXIndex index, bool loop = false, float delay = 0, EndCallBack endCallBack = nullptr);
  static engine::AudioSource Play(std::string_view clipName, bool loop = false, float delay = 0,
                                  EndCallBack endCallBack = nullptr);
  // At most the manager's cap of sounds under cappedId play at once; an empty
  // cappedId means the clip's sound group.
  static engine::AudioSource PlayCap(SFXIndex index, std::string_view cappedId = {});
  // PlayCap after delay seconds, run by (and stopped with) owner.
  static engine::RoutineHandle PlayCapDelay(engine::Component* owner, float delay, SFXIndex index,
                                            std::string_view cappedId = {});

 private:
  static const std::string* ClipOf(SFXIndex index);
  static engine::Routine PlayCapAfter(float delay, SFXIndex index, std::string cappedId);
};
