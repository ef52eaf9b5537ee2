#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_renderer.h"

namespace engine {

// The drawn rectangle: maps fractions (0..1 from the lower-left corner) to vertices.
struct Image::Frame {
  Affine toCanvas;
  Vec2 min, size;
  Vec2 uvMin, uvMax;
  Color color;

  Vertex At(float fx, float fy) const {
    Vec2 local{min.x + size.x * fx, min.y + size.y * fy};
    // Texture v runs downwards, local y upwards.
    Vec2 uv{uvMin.x + (uvMax.x - uvMin.x) * fx, uvMax.y + (uvMin.y - uvMax.y) * fy};
    return {toCanvas.Apply(local), color, uv};
  }
};

void Image::Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const {
  float amount = fillAmount > 0 ? std::min(fillAmount, 1.0f) : 0.0f;  // NaN reads as 0
  Color drawn = DrawColor(alpha);
  if (amount <= 0 || drawn.a <= 0) return;
  const Transform& t = transform();
  Frame frame{toCanvas, t.RectMin(), t.size, sprite.uvMin, sprite.uvMax, drawn};
  Vec2 picture = sprite.Size();
  if (preserveAspect && sprite.texture && picture.x > 0 && picture.y > 0 && t.size.x > 0 && t.size.y > 0) {
    float scale = std::min(t.size.x / picture.x, t.size.y / picture.y);
    Vec2 fitted = picture * scale;
    frame.min = frame.min + (t.size - fitted) * t.pivot;
    frame.size = fitted;
  }

  float w = fillMethod == FillMethod::Horizontal ? amount : 1;
  float h = fillMethod == FillMethod::Vertical ? amount : 1;
  if (fillMethod == FillMethod::Radial360 && amount < 1) {
    DrawRadial(renderer, frame, amount);
    return;
  }
  renderer.AddQuad(sprite.texture, {frame.At(0, h), frame.At(w, h), frame.At(w, 0), frame.At(0, 0)});
}

// A fan around the centre: from the top edge's middle, clockwise through the
// corners the sweep has passed, to where the sweep meets the edge.
void Image::DrawRadial(CanvasRenderer& renderer, const Frame& frame, float amount) const {
  constexpr float kPi = 3.14159265358979f;
  auto edgePoint = [&](float angle) {
    float dx = std::sin(angle), dy = std::cos(angle);
    float reach = std::max(std::fabs(dx), std::fabs(dy));
    return frame.At(0.5f + 0.5f * dx / reach, 0.5f + 0.5f * dy / reach);
  };
  float sweep = amount * 2 * kPi;
  Vertex centre = frame.At(0.5f, 0.5f);
  Vertex previous = frame.At(0.5f, 1);
  for (int corner = 0; corner < 4; ++corner) {
    float angle = (corner + 0.5f) * kPi / 2;
    if (angle >= sweep) break;
    Vertex next = edgePoint(angle);
    renderer.AddTriangle(sprite.texture, centre, previous, next);
    previous = next;
  }
  renderer.AddTriangle(sprite.texture, centre, previous, edgePoint(sweep));
}

}  // namespace engine
