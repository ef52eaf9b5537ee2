/*
 * Recognises six vertices that form an axis-aligned, single-coloured rectangle and reduces them to
 * corners, picture part and mirroring. A second step turns the picture part into whole texels for
 * a texture of known size. Both answer with nothing when the shape does not fit, which leaves the
 * choice of another way to draw to the caller.
 */
#include "engine/render/upright_quad.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTexelSlack = 1e-3f;

bool Same(const Vertex& x, const Vertex& y) {
  return x.position.x == y.position.x && x.position.y == y.position.y && x.uv.x == y.uv.x && x.uv.y == y.uv.y &&
         x.color == y.color;
}

// The texel edge at `uv`, or none when it is further than the slack from a whole one: 0.5 of 100
// texels gives 50, 0.5 of 101 is 50.5 and is refused.
std::optional<int> Texel(float uv, int size) {
  const float texel = uv * static_cast<float>(size);
  const float whole = std::round(texel);
  if (std::fabs(texel - whole) > kTexelSlack) return std::nullopt;
  return static_cast<int>(whole);
}

}  // namespace

std::optional<UprightQuad> UprightQuad::Of(std::span<const Vertex> v) {
  // In the order a b c, a c d, entries 3 and 4 repeat a and c, so d is entry 5.
  if (v.size() != 6 || !Same(v[0], v[3]) || !Same(v[2], v[4])) return std::nullopt;
  const Vertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
  // a→b runs along x, b→c along y, and the picture with them.
  const bool upright = a.position.y == b.position.y && c.position.y == d.position.y && a.position.x == d.position.x &&
                       b.position.x == c.position.x && a.uv.y == b.uv.y && c.uv.y == d.uv.y && a.uv.x == d.uv.x &&
                       b.uv.x == c.uv.x;
  if (!upright || !(a.color == b.color) || !(a.color == c.color) || !(a.color == d.color)) {
    return std::nullopt;
  }
  if (a.position.x == b.position.x || a.position.y == d.position.y) return std::nullopt;
  UprightQuad quad;
  quad.min = {std::min(a.position.x, b.position.x), std::min(a.position.y, d.position.y)};
  quad.max = {std::max(a.position.x, b.position.x), std::max(a.position.y, d.position.y)};
  quad.uvMin = {std::min(a.uv.x, b.uv.x), std::min(a.uv.y, d.uv.y)};
  quad.uvMax = {std::max(a.uv.x, b.uv.x), std::max(a.uv.y, d.uv.y)};
  // Mirrored only when position and picture run opposite ways; if both run backwards, the two
  // reversals cancel.
  quad.flipX = (b.position.x < a.position.x) != (b.uv.x < a.uv.x);
  quad.flipY = (d.position.y < a.position.y) != (d.uv.y < a.uv.y);
  quad.color = a.color;
  return quad;
}

std::optional<SDL_Rect> UprightQuad::TexelRect(int width, int height) const {
  const auto left = Texel(uvMin.x, width), top = Texel(uvMin.y, height);
  const auto right = Texel(uvMax.x, width), bottom = Texel(uvMax.y, height);
  if (!left || !top || !right || !bottom || *right <= *left || *bottom <= *top) return std::nullopt;
  // Parts reaching outside the texture, as repeated pictures have, cannot be expressed as a source
  // rectangle.
  if (*left < 0 || *top < 0 || *right > width || *bottom > height) return std::nullopt;
  return SDL_Rect{*left, *top, *right - *left, *bottom - *top};
}

}  // namespace engine
