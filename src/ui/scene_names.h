#pragma once
#include "data/scene_type.h"

// The engine scenes behind the scene types.
struct SceneNames {
  static constexpr const char* FirstLoad = "FirstLoad";
  static constexpr const char* Lobby = "Lobby";
  static constexpr const char* Game = "Game";

  // The engine scene a change to `type` loads; null for the others.
  static constexpr const char* Of(SceneType type) {
    switch (type) {
      case SceneType::Lobby:
        return Lobby;
      case SceneType::Game:
        return Game;
      default:
        return nullptr;
    }
  }
};
