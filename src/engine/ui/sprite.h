#pragma once
#include "engine/base/math.h"
#include "engine/render/render_backend.h"

namespace engine {

// A picture: a texture, or a part of one. uv runs 0..1 over the texture, v down.
struct Sprite {
  TextureId texture = 0;  // 0 = none: the image is plain colour
  Vec2 textureSize;       // pixels
  Vec2 uvMin{0, 0};
  Vec2 uvMax{1, 1};

  // The picture's own size in pixels.
  Vec2 Size() const { return textureSize * (uvMax - uvMin); }
};

}  // namespace engine
