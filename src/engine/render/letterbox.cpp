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

}  // namespace engine
