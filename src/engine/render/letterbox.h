#pragma once
#include "engine/base/math.h"
#include "engine/render/render_backend.h"

namespace engine {

// How the canvas sits in a target of some pixel size: scaled uniformly to fit,
// centred on whole pixels (so 1:1 pictures stay sharp). The rest of the target
// shows the canvas's plane beyond its edges: black unless something draws there.
struct Letterbox {
  Vec2 target{1, 1};  // target size, pixels
  float scale = 1;    // target pixels per canvas unit
  Vec2 offset;        // target position of the canvas origin
  Vec2 canvasSize{1, 1};  // the canvas's extent in the target, pixels

  // Sizes below one pixel (a minimised window) count as one.
  static Letterbox Fit(int width, int height);
  Vec2 ToCanvas(Vec2 targetPoint) const { return (targetPoint - offset) * (1 / scale); }
  Vec2 ToTarget(Vec2 canvasPoint) const { return canvasPoint * scale + offset; }
  // The whole target in canvas units: the canvas, and in a wider target its sides.
  CanvasArea Shown() const { return {ToCanvas({0, 0}), ToCanvas(target)}; }
};

}  // namespace engine
