/*
 * Computes axis-aligned boxes and cuts shapes to them. Cut handles any triangle by trimming it
 * against one side after another, while CutUpright moves the corners of an unrotated quad directly
 * and so keeps it a quad. Colours and texture coordinates are interpolated along with positions.
 */
#include "engine/ui/clip_rect.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)}};
}

// One Sutherland–Hodgman pass: keeps the part of the polygon where
// sign × (coordinate − limit) ≤ 0.
int KeepInside(const Vertex* in, int count, Vertex* out, int axis, float limit, float sign) {
  // Negative is inside, positive outside; a sign of -1 turns an upper limit into a lower one.
  auto distance = [&](const Vertex& v) { return sign * ((axis == 0 ? v.position.x : v.position.y) - limit); };
  int written = 0;
  for (int i = 0; i < count; ++i) {
    const Vertex& a = in[i];
    const Vertex& b = in[(i + 1) % count];
    float da = distance(a), db = distance(b);
    if (da <= 0) out[written++] = a;
    // Strict tests keep a corner lying exactly on the limit from being written twice, and keep the
    // divisor nonzero. With da = -2 and db = 6, t is -2 / -8 = 0.25.
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out[written++] = Lerp(a, b, da / (da - db));
  }
  return written;
}

}  // namespace

ClipRect ClipRect::Around(std::span<const Vec2> points) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // No points leave this inverted box, which overlaps nothing.
  ClipRect box{{inf, inf}, {-inf, -inf}};
  for (Vec2 p : points) {
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

// Disjoint boxes give a min beyond max, which callers must treat as empty.
ClipRect ClipRect::Intersect(const ClipRect& o) const {
  return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
}

bool ClipRect::Overlaps(const ClipRect& b) const {
  // Boxes that merely share an edge do not overlap.
  return b.max.x > min.x && b.min.x < max.x && b.max.y > min.y && b.min.y < max.y;
}

bool ClipRect::Contains(const ClipRect& b) const {
  return b.min.x >= min.x && b.max.x <= max.x && b.min.y >= min.y && b.max.y <= max.y;
}

int ClipRect::Cut(const Vertex (&triangle)[3], Vertex (&out)[7]) const {
  Vertex scratch[7];
  std::copy(std::begin(triangle), std::end(triangle), out);
  int count = 3;
  // The passes alternate between the two buffers, since KeepInside cannot write over its input;
  // four passes end in `out`.
  count = KeepInside(out, count, scratch, 0, min.x, -1);
  count = KeepInside(scratch, count, out, 0, max.x, 1);
  count = KeepInside(out, count, scratch, 1, min.y, -1);
  return KeepInside(scratch, count, out, 1, max.y, 1);
}

bool ClipRect::CutUpright(const Vertex (&q)[4], Vertex (&out)[4]) const {
  const Vertex &a = q[0], &b = q[1], &c = q[2], &d = q[3];
  // Expects a to b horizontal and a to d vertical, in either direction. The nonzero width and
  // height keep the divisions below defined.
  const bool upright = a.position.y == b.position.y && c.position.y == d.position.y && a.position.x == d.position.x &&
                       b.position.x == c.position.x && a.position.x != b.position.x && a.position.y != d.position.y;
  if (!upright || !(a.color == b.color) || !(a.color == c.color) || !(a.color == d.color)) return false;
  // Each corner moves onto the box along its edges; uv follows linearly.
  auto along = [](float from, float to, float at) { return (at - from) / (to - from); };
  for (int k = 0; k < 4; ++k) {
    const Vertex& v = q[k];
    // Assumes the quad overlaps the box; otherwise clamping would flatten it onto an edge.
    const Vec2 p{std::clamp(v.position.x, min.x, max.x), std::clamp(v.position.y, min.y, max.y)};
    const float fx = along(a.position.x, b.position.x, p.x), fy = along(a.position.y, d.position.y, p.y);
    // A quad from x = 0 to 100 with u from 0 to 1, cut at x = 25, gets fx = 0.25 and u = 0.25
    // there.
    const Vec2 uv{a.uv.x + (b.uv.x - a.uv.x) * fx, a.uv.y + (d.uv.y - a.uv.y) * fy};
    out[k] = {p, v.color, uv};
  }
  return true;
}

}  // namespace engine
