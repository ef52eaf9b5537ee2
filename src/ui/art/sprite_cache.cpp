#include "ui/art/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/services.h"

const engine::Sprite SpriteCache::kNone;

int SpriteCache::Side(float pixels) {
  return static_cast<int>(std::lround(std::clamp(pixels, 1.0f, static_cast<float>(kMaxSide))));
}

engine::Vec2 SpriteCache::PixelsOf(engine::Vec2 size) {
  const engine::RenderBackend* renderer = Renderer();
  return renderer ? size * std::clamp(renderer->PixelsPerUnit(), 0.25f, 4.0f) : engine::Vec2{};
}

engine::RenderBackend* SpriteCache::Renderer() {
  if (!renderer_) renderer_ = engine::Services::renderer;
  return renderer_;
}

void SpriteCache::Clear() {
  // The renderer outlives the world only while it is still the engine's.
  if (renderer_ && renderer_ == engine::Services::renderer) {
    for (const auto& [key, sprite] : sprites_) {
      if (sprite.texture) renderer_->DestroyTexture(sprite.texture);
    }
  }
  sprites_.clear();
  renderer_ = nullptr;
}
