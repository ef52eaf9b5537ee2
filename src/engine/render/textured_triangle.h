#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

struct TrianglePoint {
  Vec2 position;  // target pixels
  Vec2 texel;     // texels of the picture
  Color color;    // straight tint
};

// The slow path, for turned pictures: an affine-textured triangle, the nearest
// texel at each pixel centre (what SDL's software renderer shows), colours
// blended across it. Pixels on an edge two triangles share are drawn once.
// Null `picture`: plain colour. `row` is reused, so steady frames allocate nothing.
void DrawTriangle(PixelBuffer& target, PixelRect clip, const PixelBuffer* picture, const TrianglePoint (&points)[3],
                  std::vector<std::uint32_t>& row);

}  // namespace engine
