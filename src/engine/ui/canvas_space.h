#pragma once
#include "engine/base/math.h"
#include "engine/render/render_backend.h"

namespace engine {

// The world is y up with its origin at the canvas centre; the backend's canvas is
// y down with its origin at the top-left corner.
inline constexpr Affine kWorldToCanvas{1, 0, 0, -1, kCanvasWidth / 2, kCanvasHeight / 2};

constexpr Vec2 WorldToCanvas(Vec2 world) { return kWorldToCanvas.Apply(world); }
constexpr Vec2 CanvasToWorld(Vec2 canvas) { return {canvas.x - kCanvasWidth / 2, kCanvasHeight / 2 - canvas.y}; }

}  // namespace engine
