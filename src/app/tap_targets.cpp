/*
 * Lists what a tap could hit now by walking the object tree of each loaded scene, parents before
 * children. An object counts if it reacts to a press or click and a raycast at its centre comes
 * back to it.
 */
#include "app/tap_targets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace {

using engine::Component;
using engine::GameObject;

// Whether the object itself reacts to a press or a click, and whether that is a control.
bool Reacts(const GameObject& object, bool& control) {
  bool reacts = false;
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* selectable = dynamic_cast<const engine::Selectable*>(c.get())) {
      // A disabled control takes its whole object out, even if another component there handles
      // presses.
      if (!selectable->IsInteractable()) return false;
      control = true;
    }
    reacts = reacts || dynamic_cast<const engine::PointerDownHandler*>(c.get()) ||
             dynamic_cast<const engine::PointerClickHandler*>(c.get());
  }
  return reacts;
}

void Collect(GameObject& object, const engine::EventSystem& events, std::vector<TapTarget>& out) {
  // An inactive object hides its children too, so the walk stops here.
  if (!object.activeInHierarchy()) return;
  bool control = false;
  if (Reacts(object, control)) {
    const engine::Transform& t = object.transform();
    const engine::Affine toWorld = t.LocalToWorld();
    const engine::Vec2 min = t.RectMin();
    const engine::Vec2 center = toWorld.Apply(min + t.size * 0.5f);
    GameObject* hit = events.Raycast(center);
    // A hit on a child, such as the label on a button, still counts for the parent.
    if (hit && (hit == &object || hit->IsDescendantOf(&object))) {
      // Half the box around the rotated rectangle: 100 by 40 turned by 90 degrees gives 20 and 50.
      const engine::Vec2 half{(std::abs(toWorld.a) * t.size.x + std::abs(toWorld.c) * t.size.y) / 2,
                              (std::abs(toWorld.b) * t.size.x + std::abs(toWorld.d) * t.size.y) / 2};
      out.push_back({&object, object.name(), center, half, control});
    }
  }
  for (const auto& child : object.Children()) Collect(*child, events, out);
}

}  // namespace

std::vector<TapTarget> FindTapTargets(engine::World& world, const engine::EventSystem& events) {
  std::vector<TapTarget> targets;
  if (!events.enabled()) return targets;
  for (const auto& scene : world.Scenes()) {
    if (!scene->unloading()) Collect(*scene->root(), events, targets);
  }
  return targets;
}
