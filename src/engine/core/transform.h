#pragma once
#include "engine/base/math.h"

namespace engine {

class GameObject;

// Placement of an object relative to its parent's pivot: y up, degrees
// counter-clockwise, like the canvas of a phone game engine. Every object is
// also a rectangle of `size` around its `pivot` (0..1 within the rectangle).
struct Transform {
  Vec2 localPosition;
  float localRotation = 0;
  Vec2 localScale{1, 1};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // Local point to the parent's space.
  Affine LocalMatrix() const;
  // Local point to world (canvas centre origin, y up).
  Affine LocalToWorld() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 world);
  // The rectangle in local units: lower-left corner and size.
  Vec2 RectMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
  bool ContainsWorldPoint(Vec2 world) const;

  GameObject* owner = nullptr;
};

}  // namespace engine
