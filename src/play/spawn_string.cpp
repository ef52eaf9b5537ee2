/*
 * Maps each kind of pooled object to a name and a pool, then takes instances from that pool or
 * gives them back. Pools are looked up by name at each spawn and despawn, so no pointer to one is
 * kept between calls; when a pool is missing, a warning is logged and the call does nothing more.
 */
#include "play/spawn_string.h"

#include "engine/base/log.h"
#include "engine/core/object_pool.h"

namespace {

engine::ObjectPool* FindPool(const char* poolName) {
  engine::ObjectPool* pool = engine::ObjectPool::Find(poolName);
  if (!pool) engine::Debug::LogWarning(std::string("SpawnString: no pool ") + poolName);
  return pool;
}

}  // namespace

const std::map<SpawnStringType, std::string>& SpawnString::dicSpawnStringType() {
  static const std::map<SpawnStringType, std::string> names = {
      {SpawnStringType::TileRow, "TileRow"},
      {SpawnStringType::ClickTileEffect, "face_eff"},
      {SpawnStringType::LongTileSoundSpot, "sound_spot"},
      {SpawnStringType::ClickBonusTileEffect, "BonusTile_eff"},
  };
  return names;
}

std::string SpawnString::Get(SpawnStringType type) {
  const auto found = dicSpawnStringType().find(type);
  if (found != dicSpawnStringType().end()) return found->second;
  engine::Debug::LogWarning("not set string type");
  return {};
}

engine::GameObject* SpawnString::Spawn(SpawnStringType type) {
  const bool onTiles = type == SpawnStringType::TileRow || type == SpawnStringType::LongTileSoundSpot;
  engine::ObjectPool* pool = FindPool(onTiles ? kTilePool : kObjectPool);
  return pool ? pool->Spawn(Get(type)) : nullptr;
}

void SpawnString::Despawn(engine::GameObject* instance) {
  // Sound spots come from the other pool, so they do not go back through here:
  // Tile::ReturnSoundSpots hands them to "TilePool" itself.
  if (engine::ObjectPool* pool = FindPool(kObjectPool)) pool->Despawn(instance);
}

void SpawnString::Despawn(engine::GameObject* instance, float delay) {
  if (engine::ObjectPool* pool = FindPool(kObjectPool)) pool->Despawn(instance, delay);
}
