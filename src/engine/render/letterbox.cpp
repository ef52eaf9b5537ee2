/*
 * Works out how the canvas is scaled and centred in a target, and which target pixels a canvas box
 * covers whole.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>


namespace engine {

Letterbox Letterbox::Fit(int width, int height) {
  Letterbox box;
  box.target = {static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))};
  box.scale = std::min(box.target.x / kCanvasWidth, box.target.y / kCanvasHeight);
  box.canvasSize = Vec2{kCanvasWidth, kCanvasHeight} * box.scale;
  box.offset = {std::floor((box.target.x - box.canvasSize.x) / 2),
                std::floor((box.target.y - box.canvasSize.y) / 2)};
  return box;
}

// Rounds inwards: edges at 10.3 and 20.7 give 11 and 20, so pixels 11 to 19. The slack lets an
// edge at 10.01 still count as 10.
std::array<int, 4> Letterbox::WholePixels(Vec2 canvasMin, Vec2 canvasMax) const {
  constexpr float kSlack = 1.0f / 64;  // what float arithmetic loses on an exact edge
  const Vec2 from = ToTarget(canvasMin), to = ToTarget(canvasMax);
  return {static_cast<int>(std::ceil(from.x - kSlack)), static_cast<int>(std::ceil(from.y - kSlack)),
          static_cast<int>(std::floor(to.x + kSlack)), static_cast<int>(std::floor(to.y + kSlack))};
}

}  // namespace engine
