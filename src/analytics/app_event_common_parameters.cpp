/*
 * Fills an event's parameters from the player's state, the preferences and the run's scratch
 * record. A caller hands over a list of types, and SetParam looks up each key and value in turn.
 * Most values are plain reads, but the jewel balance before the event is used up by reading it, so
 * the order in which events are sent matters. A type that has no value here leaves its key out.
 */
#include "analytics/app_event_common_parameters.h"

#include <algorithm>
#include <chrono>

#include "data/global_setting.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "data/utils.h"

namespace {

std::string YesNo(bool value) { return value ? "YES" : "NO"; }

}  // namespace

void AppEventCommonParameters::SetCommonParamList(AppEventParameters& parameters, AppEventTempBox& box,
                                                  std::span<const ParamType> list, const Music* song) {
  // The list's order is the order in which the values are set, and a type that clears scratch
  // state does so at its place in the list.
  for (ParamType type : list) SetParam(parameters, box, type, song);
}

void AppEventCommonParameters::SetParam(AppEventParameters& parameters, AppEventTempBox& box, ParamType type,
                                        const Music* song) {
  PlayerDataManager* player = PlayerDataManager::Inst();
  const std::string_view key = AppEventCommonParam::Name(type);
  switch (type) {
    case ParamType::PLATFORM:
      parameters.Set(key, GetPlatformName());
      break;
    case ParamType::PLAYER_ID:
      parameters.Set(key, player->GetDeviceID());
      break;
    case ParamType::PLAYER_TOTAL_PLAY_COUNT:
      parameters.Set(key, player->TotalPlayCount);
      break;
    case ParamType::PLAYER_TOTAL_REWARD_AD_COUNT:
      parameters.Set(key, box.RewardAdCount);
      break;
    case ParamType::PLAYER_JEWEL_BALANCE_BEFORE_EVENT:
      // The balance before the last jewel change, reported once; then the balance itself.
      parameters.Set(key, box.jewelBalanceBeforeEvent == -1 ? player->JewelCount.Get() : box.jewelBalanceBeforeEvent);
      // The value -1 marks that no change is waiting. With 100 held here and a balance of 70, this
      // event reports 100 and the next one asking reports 70.
      box.jewelBalanceBeforeEvent = -1;
      break;
    case ParamType::PLAYER_JEWEL_BALANCE_AFTER_EVENT:
      parameters.Set(key, player->JewelCount.Get());
      break;
    case ParamType::PLAYER_DAYS_SINCE_INSTALL:
      parameters.Set(key, GetDurationAfterAccountCreated());
      break;
    case ParamType::DID_PLAYER_EVER_WATCH_REWARD_AD:
      parameters.Set(key, YesNo(PrefKeys::DidPlayerEverWatchRewardAd.Get()));
      break;
    case ParamType::DID_PLAYER_EVER_PAY:
      parameters.Set(key, YesNo(PrefKeys::DidPlayerEverPay.Get()));
      break;
    case ParamType::IS_FIRST_SESSION:
      parameters.Set(key, YesNo(player->IsFirstSession));
      break;
    case ParamType::SESSION_COUNT_PLAY:
      parameters.Set(key, box.sessionGamePlayCount);
      break;
    case ParamType::NEEDED_JEWELS_FOR_WHAT:
      parameters.Set(key, AppEventEnums::GetLogTypeString(AppEventEnums::NameOf(box.jewelCategory)));
      break;
    case ParamType::WHERE:
      // No scene source may be registered yet, and calling an empty function would throw; None
      // then comes out as "Etc".
      parameters.Set(key, GetWhereSceneType(currentScene ? currentScene() : SceneType::None));
      break;
    case ParamType::IS_SOUND_ON:
      // The sound setting is reported for one market and "N/A" for the other; with neither of the
      // two the key is left out.
      if (GlobalSetting::storeMarket == StoreMarket::GooglePlay) parameters.Set(key, YesNo(player->IsOnSoundEffect));
      if (GlobalSetting::storeMarket == StoreMarket::AppStore) parameters.Set(key, "N/A");
      break;
    case ParamType::TILE:
      parameters.Set(key, player->TileIndex.Get());
      break;
    case ParamType::FAVORITE_SONG_TITLE:
      parameters.Set(key, GetFavoriteSongsTitle());
      break;
    case ParamType::COUNT_UNLOCKED_SONGS:
      parameters.Set(key, box.UnlockedSongsCount);
      break;
    case ParamType::PLAY_COUNT_THIS_SONG_BEFORE:
      // The round in progress is taken off the count, so a playCount of 3 is reported as 2.
      // Outside a round there is no song and the key is left out.
      if (song) parameters.Set(key, static_cast<std::int64_t>(song->playCount) - 1);
      break;
    case ParamType::COUNT_UNLOCKED_TILES:
      // Counted afresh from the tile data, whereas the number of unlocked songs is read from the
      // scratch record.
      parameters.Set(key, TileData::Inst()->CountOwnedTiles());
      break;
    default:  // not measured on this platform
      break;
  }
}

std::string AppEventCommonParameters::GetPlatformName() {
  switch (GlobalSetting::storeMarket) {
    case StoreMarket::GooglePlay:
      return "Mobile Android";
    case StoreMarket::AppStore:
      return "Mobile iOS";
    default:
      return "N/A";
  }
}

int AppEventCommonParameters::GetDurationAfterAccountCreated() { return Utils::DaysSinceInstall(); }

std::string AppEventCommonParameters::GetWhereSceneType(SceneType sceneType) {
  switch (sceneType) {
    case SceneType::Lobby:
      return "Lobby";
    case SceneType::Game:
      return "In-game";
    default:
      return "Etc";
  }
}

std::string AppEventCommonParameters::GetFavoriteSongsTitle() {
  const Music* favourite = nullptr;
  for (const Music* music : SongData::Inst()->listMusic) {
    // The strict comparison keeps the earlier song on a tie: play counts 0, 4, 7, 7 choose the
    // third song. A song never played cannot win.
    if (music->playCount > 0 && (!favourite || music->playCount > favourite->playCount)) favourite = music;
  }
  return favourite ? favourite->musicTitle : std::string();
}
