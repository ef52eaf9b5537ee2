/*
 * Works out the next press from the live round: it looks up the row to clear, takes its first
 * target tile that has notes, and maps a point on it from world to canvas to window pixels.
 */
#include "row_target.h"

#include "engine/render/letterbox.h"
#include "engine/ui/canvas_space.h"
#include "play/board_rebuild.h"
#include "play/game_manager.h"
#include "play/tile.h"
#include "play/tile_row.h"

std::optional<RowTarget> NextRowTarget(int windowWidth, int windowHeight) {
  if (!GameManager::Exists()) return std::nullopt;
  GameManager& game = *GameManager::Inst();
  if (!game.isPlaying || game.isBonusPlaying) return std::nullopt;
  // Row 0 has no row before it, and one that is no longer found holds nothing back.
  if (TileRow* before = game.clearRow > 0 ? game.FindRow(game.clearRow - 1) : nullptr) {
    for (const auto& tile : before->tiles) {
      if (tile->playedNoteIndex.size() < tile->notes.size()) return std::nullopt;
    }
  }
  TileRow* row = game.FindRow(game.clearRow);
  if (!row || !board_rebuild::StandsOnScreen(game, *row)) return std::nullopt;
  for (const auto& tile : row->tiles) {
    if (!tile->isTargetTile || tile->notes.empty()) continue;
    const engine::Vec2 canvas =
        engine::WorldToCanvas(tile->transform().WorldPosition() + engine::Vec2{0, tile->height / 2});
    const engine::Letterbox box = engine::Letterbox::Fit(windowWidth, windowHeight);
    const engine::Vec2 pixel = box.ToTarget(canvas);
    RowTarget target;
    target.row = game.clearRow;
    target.x = static_cast<int>(pixel.x);
    target.y = static_cast<int>(pixel.y);
    // Lanes are quarters of the letterboxed width: with offset 100 and width 400, pixel 350 gives
    // 250 * 4 / 400 = 2.
    target.lane = static_cast<int>((pixel.x - box.offset.x) * 4 / box.canvasSize.x);
    return target;
  }
  return std::nullopt;
}
