/*
 * Turns a lane key into a press on the waiting row's start buttons. It builds the point a finger
 * on that lane would touch, asks the event system what lies there and calls the row's own handler
 * for the button hit.
 */
#include "play/start_row_keys.h"

#include <optional>

#include "engine/ui/event_system.h"
#include "play/board_rebuild.h"
#include "play/game_manager.h"
#include "play/lane_keys.h"
#include "play/tile.h"
#include "play/tile_row.h"

namespace start_row_keys {
namespace {

// The button's own image or anything on it.
bool Hits(const engine::GameObject* hit, const engine::Ref<engine::GameObject>& button) {
  return hit && button && button->activeInHierarchy() && hit->IsDescendantOf(button.Get());
}

}  // namespace

bool Handle(const engine::InputEvent& event) {
  if (event.type != engine::InputEvent::Type::KeyDown || !GameManager::Exists()) return false;
  const std::optional<int> lane = LaneKeys::LaneOf(event.key);
  GameManager& game = *GameManager::Inst();
  // False leaves the key to other handlers: during play it belongs to the tiles.
  if (!lane || game.isPlaying) return false;
  TileRow* row = board_rebuild::RowWithStartButton(game);
  const auto cell = static_cast<std::size_t>(*lane);
  if (!row || !row->buttonStartNormal || cell >= row->tiles.size() || !row->tiles[cell]) return false;
  const engine::Transform& tile = row->tiles[cell]->transform();
  // Left edge plus half the width is the tile's middle wherever its pivot lies; only x is kept, as
  // the height comes from the button.
  const float laneMiddle = tile.LocalToWorld().Apply({tile.RectMin().x + tile.size.x / 2, 0}).x;
  const engine::Vec2 finger{laneMiddle, row->buttonStartNormal->transform().WorldPosition().y};
  const engine::EventSystem* events = engine::EventSystem::Current();
  const engine::GameObject* hit = events ? events->Raycast(finger) : nullptr;
  if (Hits(hit, row->buttonStartNormal)) {
    row->OnPressButtonGameStart();
  } else if (Hits(hit, row->buttonStartEndless)) {
    row->OnPressButtonGameStartEndlessMode();
  }
  return true;
}

}  // namespace start_row_keys
