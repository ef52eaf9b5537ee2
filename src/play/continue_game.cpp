#include "play/continue_game.h"

#include <vector>

#include "engine/core/object_pool.h"
#include "play/board_rebuild.h"
#include "play/game_manager.h"
#include "play/spawn_string.h"
#include "play/tile_row.h"

namespace {

// Rows beneath the cursor, untouched tiles included (a wrong touch on a later row).
void GiveUpRowsBelow(GameManager& game, int row) {
  engine::GameObject* board = game.tileRowContainer.Get();
  engine::ObjectPool* pool = engine::ObjectPool::Find(SpawnString::kTilePool);
  if (!board || !pool) return;
  std::vector<engine::GameObject*> givenUp;
  for (const auto& child : board->Children()) {
    const TileRow* tileRow = child->GetComponent<TileRow>();
    if (child->activeSelf() && tileRow && tileRow->currentRow < row) givenUp.push_back(child.get());
  }
  for (engine::GameObject* object : givenUp) pool->Despawn(object);
}

}  // namespace

void RestartGame(GameManager& game) {
  game.model().Continue();
  const int rowToClear = game.clearRow;  // a stand-in made for it passes the cursor at once
  TileRow* cursor = board_rebuild::RowToClear(game);
  GiveUpRowsBelow(game, rowToClear);
  if (!cursor) return;
  board_rebuild::PlaceResumeRow(game, *cursor);
  board_rebuild::EmptyRow(*cursor);
}
