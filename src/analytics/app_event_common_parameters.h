#pragma once
#include <functional>
#include <span>
#include <string>

#include "analytics/app_event_common_param.h"
#include "analytics/app_event_parameters.h"
#include "data/app_event_temp_box.h"
#include "data/scene_type.h"

struct Music;

// Computes the common parameters of the events from the player's state.
struct AppEventCommonParameters {
  using ParamType = AppEventCommonParam::ParamType;

  // `box` is the run's scratch record (AppEventManager::m_TempBox); `song` is the song of
  // the round for the per-song parameters, null outside a round.
  static void SetCommonParamList(AppEventParameters& parameters, AppEventTempBox& box,
                                 std::span<const ParamType> list, const Music* song = nullptr);
  static void SetParam(AppEventParameters& parameters, AppEventTempBox& box, ParamType type,
                       const Music* song = nullptr);

  // "Mobile Android", "Mobile iOS" or "N/A", by store market.
  static std::string GetPlatformName();
  // Whole days since the first start ("WDate"): -1 without it; 0 on its local
  // calendar day, or when it is not in the past.
  static int GetDurationAfterAccountCreated();
  // "Lobby", "In-game" or "Etc".
  static std::string GetWhereSceneType(SceneType sceneType);
  // The scene the player is in, as the scene flow reports it (None until it registers).
  static inline std::function<SceneType()> currentScene;
  // The title of the first song with the highest play count; empty when none was played.
  static std::string GetFavoriteSongsTitle();
};
