#pragma once
#include "engine/base/math.h"

namespace engine {

// How the canvas sits in a target of some pixel size: scaled uniformly to fit,
// centred on whole pixels (so 1:1 pictures stay sharp), the rest black bars.
struct Letterbox {
  Vec2 target{1, 1};  // target size, pixels
  float scale = 1;    // target pixels per canvas unit
  Vec2 offset;        // target position of the canvas origin
  Vec2 canvasSize{1, 1};  // the canvas's extent in the target, pixels

  // Sizes below one pixel (a minimised window) count as one.
  static Letterbox Fit(int width, int height);
  Vec2 ToCanvas(Vec2 targetPoint) const { return (targetPoint - offset) * (1 / scale); }
  Vec2 ToTarget(Vec2 canvasPoint) const { return canvasPoint * scale + offset; }
};

}  // namespace engine
