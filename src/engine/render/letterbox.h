#pragma once
#include <array>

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
  // The target pixels a canvas box covers whole, {x0, y0, x1, y1} with x1 and y1 past
  // the end: a layer copied there leaves a pixel it covers only in part (the canvas's
  // edge at a fractional scale) to what lies beneath. Call with drawable coordinates.
  std::array<int, 4> WholePixels(Vec2 canvasMin, Vec2 canvasMax) const;
};

}  // namespace engine
