/*
 * Turns the target tiles of one row into press areas in canvas coordinates, each with its notes
 * and lane key, and hands them to the sound manager in one list. A tile must pass the raycast at
 * its centre and have notes to play, or its lane is left out.
 */
#include "play/touch_notes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/sound_manager.h"
#include "engine/runtime/services.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/event_system.h"
#include "play/lane_keys.h"
#include "play/tile.h"
#include "play/tile_row.h"

namespace {

// A hit on a child of the tile counts too, since the search goes up through the parents.
bool TouchReaches(const engine::EventSystem& events, const Tile& tile, engine::Vec2 world) {
  const engine::GameObject* hit = events.Raycast(world);
  return hit && hit->GetComponentInParent<Tile>() == &tile;
}

}  // namespace

void ArmTouchNotes(const RoundState& round, const TileRow* row) {
  engine::SoundManager* sound = engine::Services::sound;
  const engine::EventSystem* events = engine::EventSystem::Current();
  if (!sound || !events || !events->enabled()) return;
  if (!round.isPlaying || round.isBonusPlaying || round.failurePending) return;
  if (!row) return;
  std::vector<engine::PressNotes::Area> areas;
  for (std::size_t lane = 0; lane < row->tiles.size(); ++lane) {
    const Tile* tile = row->tiles[lane].Get();
    if (!tile || !tile->isTargetTile || tile->isBonusTile) continue;
    const engine::Transform& place = tile->transform();
    const engine::Affine toWorld = place.LocalToWorld();
    const engine::Vec2 low = toWorld.Apply(place.RectMin()), high = toWorld.Apply(place.RectMin() + place.size);
    if (!TouchReaches(*events, *tile, (low + high) * 0.5f)) continue;
    std::vector<std::string> clips = tile->NotesAtTouch();
    if (clips.empty()) continue;
    const engine::Vec2 a = engine::WorldToCanvas(low), b = engine::WorldToCanvas(high);
    // Sorted on each axis, so the corners stay low and high even if the canvas mapping flips one.
    areas.push_back({{std::min(a.x, b.x), std::min(a.y, b.y)},
                     {std::max(a.x, b.x), std::max(a.y, b.y)},
                     std::move(clips),
                     LaneKeys::KeyReaching(*tile, static_cast<int>(lane))});
  }
  // With no lane left, an empty list is still handed over.
  sound->ArmPresses(std::move(areas));
}
