#pragma once
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"

namespace engine {
class EventSystem;
class GameObject;
class World;
}  // namespace engine

// Something a tap reaches right now: an active control or touch handler whose
// rectangle's centre hits it (nothing lies over it there).
struct TapTarget {
  engine::Ref<engine::GameObject> object;
  std::string name;         // the object's, kept for when it is gone
  engine::Vec2 center;      // world units
  engine::Vec2 halfExtent;  // of its rectangle, world units, along the world axes
  bool control = false;     // a button or toggle, rather than a bare touch handler (a tile)
};

// Every tap target of the loaded scenes, in draw order; none while the event system is off.
std::vector<TapTarget> FindTapTargets(engine::World& world, const engine::EventSystem& events);
