#include "play/lane_keys.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <string>

#include "data/player_options.h"
#include "engine/base/log.h"
#include "engine/ui/event_system.h"
#include "play/tile.h"
#include "play/tile_row.h"

namespace {

const PlayerOptions::LaneKeyNames kDefaultKeys{"D", "F", "J", "K"};

// A key stands for a finger at that point: it reaches the control only when a
// touch there would, not through a popup or an advert over the board.
bool TouchReaches(const engine::GameObject& control, engine::Vec2 world) {
  // Without an event system no key gets through. The hit may be a part of the control, such as the
  // picture inside a tile.
  const engine::EventSystem* events = engine::EventSystem::Current();
  const engine::GameObject* hit = events ? events->Raycast(world) : nullptr;
  return hit && hit->IsDescendantOf(&control);
}

// Where a finger lands on a tile: the middle of its first row.
engine::Vec2 TouchPointOf(const Tile& tile) {
  // The height used is one row's, not the whole rectangle's: for a row of 285 the point lies 142.5
  // above the lower edge, however long the tile is.
  const engine::Transform& t = tile.transform();
  const engine::Vec2 corner = t.RectMin();
  return t.LocalToWorld().Apply({corner.x + t.size.x / 2, corner.y + tile.height / 2});
}

}  // namespace

std::array<std::int32_t, 4> LaneKeys::BoundKeys() {
  const PlayerOptions::LaneKeyNames names = PlayerOptions::LaneKeys();
  std::array<std::int32_t, 4> keys{};
  for (std::size_t lane = 0; lane < 4; ++lane) keys[lane] = SDL_GetKeyFromName(names[lane].c_str());
  if (std::all_of(names.begin(), names.end(), [](const std::string& name) { return name.empty(); })) {
    return DefaultKeys();  // none chosen or configured
  }
  if (IsUsable(keys)) return keys;
  // Every lane must have a key of its own: a binding that leaves one without is not
  // mended lane by lane, as the player would not know which key plays where.
  if (names != warnedFor_) {
    warnedFor_ = names;
    engine::Debug::LogWarning("lane keys \"" + names[0] + "\", \"" + names[1] + "\", \"" + names[2] + "\", \"" +
                              names[3] + "\" cannot be used (a key unknown, named twice or kept by the game); " +
                              "the lanes are D F J K");
  }
  return DefaultKeys();
}

std::array<std::int32_t, 4> LaneKeys::DefaultKeys() {
  std::array<std::int32_t, 4> keys{};
  for (std::size_t lane = 0; lane < 4; ++lane) keys[lane] = SDL_GetKeyFromName(kDefaultKeys[lane].c_str());
  return keys;
}

bool LaneKeys::IsUsable(const std::array<std::int32_t, 4>& keys) {
  for (std::size_t lane = 0; lane < keys.size(); ++lane) {
    if (IsReserved(keys[lane]) || std::find(keys.begin(), keys.begin() + lane, keys[lane]) != keys.begin() + lane) {
      return false;
    }
    // Kept by name: a key whose name reads back as another would change once stored.
    if (SDL_GetKeyFromName(SDL_GetKeyName(keys[lane])) != keys[lane]) return false;
  }
  return true;
}

bool LaneKeys::IsReserved(std::int32_t keycode) {
  switch (keycode) {
    case SDLK_ESCAPE:
    case SDLK_F11:
    case SDLK_F12:
    case SDLK_p:
    case SDLK_PAUSE:
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_UNKNOWN:
      return true;
    default:
      return false;
  }
}

LaneKeys::Binding LaneKeys::Bind(int lane, std::int32_t keycode) {
  // A lane outside 0 to 3 is answered with Reserved as well.
  if (lane < 0 || lane >= 4 || IsReserved(keycode)) return Binding::Reserved;
  std::array<std::int32_t, 4> keys = BoundKeys();
  const auto at = static_cast<std::size_t>(lane);
  // The lane's own key is passed over, so binding it again succeeds. With D, F, J, K, giving J to
  // lane 0 is Taken, while S gives S, F, J, K.
  for (std::size_t other = 0; other < keys.size(); ++other) {
    if (other != at && keys[other] == keycode) return Binding::Taken;
  }
  keys[at] = keycode;
  PlayerOptions::LaneKeyNames names;
  // All four names are written, so a default that stood in for an unusable name is now stored as a
  // choice.
  for (std::size_t i = 0; i < keys.size(); ++i) names[i] = SDL_GetKeyName(keys[i]);
  PlayerOptions::SetLaneKeys(names);
  return Binding::Bound;
}

void LaneKeys::ResetBindings() {
  PlayerOptions::SetLaneKeys(kDefaultKeys);
}

std::optional<int> LaneKeys::LaneOf(std::int32_t keycode) {
  const std::array<std::int32_t, 4> keys = BoundKeys();
  // Should two lanes share a key, the lower lane gets it.
  for (std::size_t lane = 0; lane < keys.size(); ++lane) {
    if (keys[lane] == keycode) return static_cast<int>(lane);
  }
  return std::nullopt;
}

std::array<std::string, 4> LaneKeys::KeyNames() {
  const std::array<std::int32_t, 4> keys = BoundKeys();
  std::array<std::string, 4> names;
  for (std::size_t lane = 0; lane < keys.size(); ++lane) names[lane] = SDL_GetKeyName(keys[lane]);
  return names;
}

std::int32_t LaneKeys::KeyReaching(const Tile& tile, int lane) {
  if (lane < 0 || lane >= 4 || !TouchReaches(*tile.gameObject(), TouchPointOf(tile))) return 0;
  return BoundKeys()[static_cast<std::size_t>(lane)];
}
