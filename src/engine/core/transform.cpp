/*
 * Builds an affine matrix from local scale, rotation and position, and walks up the parents to
 * reach world space. Setting a world position and testing a point go back through the inverse; a
 * matrix without one leaves the position as it was, or covers nothing.
 */
#include "engine/core/transform.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

Affine Transform::LocalMatrix() const {
  float r = localRotation * 3.14159265358979f / 180.f;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y,
          localPosition.x, localPosition.y};
}

Affine Transform::LocalToWorld() const {
  Affine m = LocalMatrix();
  for (GameObject* p = owner ? owner->Parent() : nullptr; p; p = p->Parent()) {
    // The parent's matrix goes on the left, so a point passes through the nearest object first and
    // the root last.
    m = p->transform().LocalMatrix() * m;
  }
  return m;
}

Vec2 Transform::WorldPosition() const { return LocalToWorld().Apply({0, 0}); }

void Transform::SetWorldPosition(Vec2 world) {
  GameObject* parent = owner ? owner->Parent() : nullptr;
  if (!parent) {
    localPosition = world;
    return;
  }
  Affine toWorld = parent->transform().LocalToWorld();
  if (toWorld.Invertible()) localPosition = toWorld.Inverse().Apply(world);
}

bool Transform::ContainsWorldPoint(Vec2 world) const {
  Affine toWorld = LocalToWorld();
  if (!toWorld.Invertible()) return false;  // scaled to nothing: covers no point
  Vec2 local = toWorld.Inverse().Apply(world);
  Vec2 min = RectMin();
  // Size 100 with pivot 0.5 covers -50 to 50, both edges included.
  return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x &&
         local.y <= min.y + size.y;
}

}  // namespace engine
