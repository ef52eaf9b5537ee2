#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/pixel_blend.h"
#include "engine/render/pixel_buffer.h"

namespace engine {

// An unturned part of a picture, perhaps mirrored, stretched over a rectangle of
// target pixels: the common case, drawn row by row. Unscaled along an axis it
// copies whole texels, so pictures drawn at their size stay sharp; scaled, it is
// filtered linearly when `filtered`, else it takes the nearest texel.
struct UprightCopy {
  double left = 0, top = 0, right = 0, bottom = 0;  // target pixels, left < right, top < bottom
  // The texel edges that meet the rectangle's left, top, right and bottom; a
  // mirrored axis has them swapped.
  double fromU = 0, fromV = 0, toU = 0, toV = 0;
  pixel::Tint tint;
  bool filtered = true;
};

// Rows and sample positions reused from copy to copy, so steady frames allocate nothing.
struct CopyScratch {
  std::vector<pixel::Tap> across;
  std::vector<std::uint32_t> column, row;
};

// `opaque`: the picture has no transparent pixel.
void DrawUpright(PixelBuffer& target, PixelRect clip, const PixelBuffer& picture, bool opaque, const UprightCopy& copy,
                 CopyScratch& scratch);
// A premultiplied colour over the pixels of the rectangle.
void FillUpright(PixelBuffer& target, PixelRect clip, double left, double top, double right, double bottom,
                 std::uint32_t colour);

}  // namespace engine
