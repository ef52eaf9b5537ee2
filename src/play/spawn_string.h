#pragma once
#include <map>
#include <string>

namespace engine {
class GameObject;
}

// The pooled objects of the game scene.
enum class SpawnStringType : int {
  TileRow = 0,
  ClickTileEffect = 1,
  LongTileSoundSpot = 2,
  ClickBonusTileEffect = 3,
};

// Takes pooled objects by kind from the game scene's pools: rows and sound
// spots from "TilePool", effects from "ObjectPool".
class SpawnString {
 public:
  static constexpr const char* kTilePool = "TilePool";
  static constexpr const char* kObjectPool = "ObjectPool";

  // The object name of every kind.
  static const std::map<SpawnStringType, std::string>& dicSpawnStringType();

  // The object name; an unknown kind logs "not set string type" and gives "".
  static std::string Get(SpawnStringType type);
  // An active instance from the kind's pool, or null (logged) without one.
  static engine::GameObject* Spawn(SpawnStringType type);
  // Back to "ObjectPool", at once or after delay seconds.
  static void Despawn(engine::GameObject* instance);
  static void Despawn(engine::GameObject* instance, float delay);
};
