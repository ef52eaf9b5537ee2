#pragma once
#include <array>

#include "engine/core/ref.h"
#include "engine/platform/input_event.h"

class Tile;
class GameManager;

// The lane keys in a round: a key touches its lane of the row to clear, or of the
// lowest bonus row in bonus time, and lifting it releases a held long tile. A key
// acts only while the round plays, and only where a touch at its lane would
// arrive (LaneKeys::KeyReaching), so nothing over the board passes it.
class LaneKeyPresses {
 public:
  // Key events of the app; others are ignored.
  static void Handle(const engine::InputEvent& event);
  // Whether the lane's key is held down now.
  static bool IsHeld(int lane) { return lane >= 0 && lane < 4 && down_[static_cast<std::size_t>(lane)]; }

 private:
  static Tile* TargetIn(GameManager& game, int lane);
  static inline std::array<engine::Ref<Tile>, 4> held_;
  static inline std::array<bool, 4> down_{};
};
