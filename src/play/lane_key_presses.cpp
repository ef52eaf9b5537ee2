/*
 * Turns lane keys into the pointer calls a finger would make on a tile. Handle finds the key's
 * lane, asks TargetIn for the tile to press and remembers it, so that lifting the key releases
 * that same tile even if the row to clear has moved on since.
 */
#include "play/lane_key_presses.h"

#include <limits>

#include "play/game_manager.h"
#include "play/lane_keys.h"
#include "play/tile.h"
#include "play/tile_row.h"

Tile* LaneKeyPresses::TargetIn(GameManager& game, int lane) {
  const auto cell = static_cast<std::size_t>(lane);
  if (!game.isBonusPlaying) {
    TileRow* row = game.FindRow(game.clearRow);
    return row && cell < row->tiles.size() ? row->tiles[cell].Get() : nullptr;
  }
  // Bonus rows are never the row to clear: the key takes the lowest bonus tile of its lane.
  Tile* lowest = nullptr;
  float lowestY = std::numeric_limits<float>::max();
  for (const auto& child : game.tileRowContainer->Children()) {
    TileRow* row = child->activeSelf() ? child->GetComponent<TileRow>() : nullptr;
    // Inactive children and rows without bonus tiles are passed over, as is a row too short to
    // have this lane.
    if (!row || !row->isBonusTile || cell >= row->tiles.size()) continue;
    Tile* tile = row->tiles[cell].Get();
    const float y = child->transform().WorldPosition().y;
    if (tile && tile->isTargetTile && y < lowestY) {
      lowest = tile;
      lowestY = y;
    }
  }
  return lowest;
}

void LaneKeyPresses::Handle(const engine::InputEvent& event) {
  using Type = engine::InputEvent::Type;
  if (event.type != Type::KeyDown && event.type != Type::KeyUp) return;
  const std::optional<int> lane = LaneKeys::LaneOf(event.key);
  // Recorded before the check for a manager, so IsHeld stays right with no round present.
  if (lane) down_[static_cast<std::size_t>(*lane)] = event.type == Type::KeyDown;
  if (!lane || !GameManager::Exists()) return;
  GameManager& game = *GameManager::Inst();
  engine::Ref<Tile>& held = held_[static_cast<std::size_t>(*lane)];
  if (event.type == Type::KeyUp) {
    // Comes ahead of the isPlaying check, so a key lifted after play stopped still releases its
    // tile.
    if (Tile* tile = held.Get()) tile->OnPointerUp();
    held.Reset();
    return;
  }
  // A standing board's start and resume buttons take their keys in start_row_keys.
  if (!game.isPlaying || !game.tileRowContainer) return;
  Tile* tile = TargetIn(game, *lane);
  if (tile && LaneKeys::KeyReaching(*tile, *lane) != 0) {
    tile->OnPointerDown();
    held = tile;
  }
}
