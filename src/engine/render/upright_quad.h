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

}  // namespace engine
