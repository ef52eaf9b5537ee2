#pragma once
#include <SDL2/SDL.h>

#include <optional>
#include <span>

#include "engine/render/render_backend.h"

namespace engine {

// Two triangles (a b c, a c d) that make an unturned rectangle of one colour, its
// picture unturned too (perhaps mirrored): what a plain copy draws, far faster in
// software than triangles.
struct UprightQuad {
  Vec2 min, max;        // canvas units
  Vec2 uvMin, uvMax;    // the picture's part, 0..1
  bool flipX = false, flipY = false;
  Color color;

  static std::optional<UprightQuad> Of(std::span<const Vertex> six);
  // The part in texels of a width × height texture; none unless it falls on whole texels.
  std::optional<SDL_Rect> TexelRect(int width, int height) const;
};

// Walks a triangle list in order: each upright quad goes to `quad` (which returns
// false to have it drawn as its two triangles after all), every other triangle to
// `triangle`, as the span of its three corners.
template <class QuadDraw, class TriangleDraw>
void ForEachShape(std::span<const Vertex> vertices, QuadDraw quad, TriangleDraw triangle) {
  const std::size_t count = vertices.size() - vertices.size() % 3;
  for (std::size_t i = 0; i < count;) {
    if (i + 6 <= count) {
      if (std::optional<UprightQuad> upright = UprightQuad::Of(vertices.subspan(i, 6))) {
        if (quad(*upright)) {
          i += 6;
          continue;
        }
      }
    }
    triangle(vertices.subspan(i).template first<3>());
    i += 3;
  }
}

}  // namespace engine
