/*
 * Repairs the board around the clear-row cursor when play breaks off and is taken up again.
 * RestartGame shows the order: RowToClear finds or makes the row, PlaceResumeRow sets the button
 * beneath it, and EmptyRow then strips its tiles. Resume rows bypass CreateRow, so the model's row
 * numbering and last row position stay as they were.
 */
#include "play/board_rebuild.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "play/game_manager.h"
#include "play/spawn_string.h"
#include "play/tile.h"
#include "play/tile_row.h"

namespace board_rebuild {

TileRow* RowToClear(GameManager& game) {
  const int cursor = game.clearRow;
  if (TileRow* row = game.FindRow(cursor)) return row;
  engine::GameObject* board = game.tileRowContainer.Get();
  if (!board) return nullptr;
  const float rowHeight = game.ShowingTimePerTile;
  // Rows stand one row height apart: the newest, createdNoteRow - 1, at lastTileGeneratedPosition.
  float standsAt = game.lastTileGeneratedPosition + static_cast<float>(cursor - (game.createdNoteRow - 1)) * rowHeight;
  const bool ahead = cursor >= game.createdNoteRow;
  if (!ahead) {
    // Already gone from the board: kept above the reference line, so that it passes the cursor.
    engine::Debug::LogWarning("board rebuild: the row to clear " + std::to_string(cursor) + " has left the board");
    standsAt = std::max(standsAt, -board->transform().localPosition.y);
  }
  const float savedPosition = game.lastTileGeneratedPosition;
  // One height is taken off because placing a row goes up by one height. With rows 300 high, row 9
  // the newest at 3000 and the cursor at 12, standsAt is 3000 + 3 × 300 = 3900, so 3600 is set
  // here.
  game.model().SetLastRowPosition(standsAt - rowHeight);
  // Being empty, it passes the cursor as soon as it is made.
  TileRow* row = game.CreateRow(nullptr, cursor, false);
  if (ahead) {
    game.model().MakeRowsFrom(cursor + 1);
  } else {
    game.model().SetLastRowPosition(savedPosition);
  }
  return row;
}

TileRow* SpawnRowBeneath(GameManager& game, const TileRow& above) {
  engine::GameObject* board = game.tileRowContainer.Get();
  engine::GameObject* made = board ? SpawnString::Spawn(SpawnStringType::TileRow) : nullptr;
  TileRow* row = made ? made->GetComponent<TileRow>() : nullptr;
  if (!row) return nullptr;
  made->SetParent(board);
  made->transform().localScale = {1, 1};
  made->transform().localPosition = {0, above.transform().localPosition.y - game.ShowingTimePerTile};
  made->SetAsLastSibling();
  row->SetData(game.Board(), nullptr, 0, false);
  return row;
}

TileRow* PlaceResumeRow(GameManager& game, const TileRow& above) {
  TileRow* row = SpawnRowBeneath(game, above);
  if (!row) return nullptr;
  // Without a start position the row stays one height beneath `above`.
  if (game.PosStartButton) row->transform().SetWorldPosition(game.PosStartButton->transform().WorldPosition());
  row->SetResumeButton();
  return row;
}

void EmptyRow(TileRow& row) {
  for (const auto& tile : row.tiles) {
    if (!tile) continue;
    tile->ResetTile(nullptr, 0);
    tile->SetBaseData(false);
  }
  row.ResetEnabledTileCount();
}

bool StandsOnScreen(const GameManager& game, const TileRow& row) {
  const engine::GameObject* canvas = game.canvasScaler.Get();
  if (!canvas) return true;
  const engine::Transform& area = canvas->transform();
  // A canvas 1280 high, standing at 640 with its pivot at 0.5, has its top at 640 + 1280 × 0.5 =
  // 1280.
  const float top = area.WorldPosition().y + area.size.y * (1 - area.pivot.y);
  const engine::Transform& place = row.transform();
  const float middle = place.WorldPosition().y + place.size.y * (0.5f - place.pivot.y);
  return middle < top;
}

TileRow* RowWithStartButton(const GameManager& game) {
  const engine::GameObject* board = game.tileRowContainer.Get();
  if (!board) return nullptr;
  for (const auto& child : board->Children()) {
    TileRow* row = child->activeSelf() ? child->GetComponent<TileRow>() : nullptr;
    if (row && row->HasStartButton()) return row;
  }
  return nullptr;
}

}  // namespace board_rebuild
