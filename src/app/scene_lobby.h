#pragma once
#include <string_view>

#include "data/pref_keys.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "ui/scene_class.h"

// The root of the lobby scene: what happens each time the lobby is entered.
class SceneLobby : public SceneClass {
 public:
  static constexpr std::string_view KEY_GDPR_NOTICE = PrefKeys::GDPRNotice.key;
  // The run's: the lobby is parked, not rebuilt, between its shows.
  bool OpenPopupUpdatedSong = false;
  int sceneLoadCount = 0;  // lobby shows so far

  engine::Ref<engine::GameObject> uiLobby;  // the lobby screen

  engine::Routine OnSceneShow() override;
  // Builds the popups that the session's first lobby may open, one a frame, so that
  // their pictures are painted behind the title rather than in the lobby's first frame.
  static engine::Routine BuildOpeningPopupsAhead();
  void OnSceneHideStart() override {}
  void CheckGDPRNotice();
  void ShowYinSi();
};
