#pragma once
#include "engine/render/picture.h"
#include "engine/render/render_backend.h"
#include "engine/ui/sprite.h"

namespace engine {

// Uploads a picture drawn by code; an empty sprite (plain colour) when the upload fails.
inline Sprite MakeSprite(RenderBackend& renderer, const Picture& picture) {
  Sprite sprite;
  sprite.texture = renderer.CreateTexture(picture.width(), picture.height(), picture.Pixels());
  if (sprite.texture) sprite.textureSize = {static_cast<float>(picture.width()), static_cast<float>(picture.height())};
  return sprite;
}

}  // namespace engine
