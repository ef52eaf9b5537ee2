/*
 * Handles the cache's dealings with the renderer: uploading stored pictures, converting sizes to
 * pixels and giving textures back. On a miss GetPixels calls Stored and paints when the returned
 * sprite has no texture. The renderer is taken from the engine's services at first need and held
 * until Clear, which destroys textures only through a renderer that is still the engine's.
 */
#include "ui/art/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_cache.h"
#include "engine/runtime/services.h"

const engine::Sprite SpriteCache::kNone;

SpriteCache::SpriteCache(std::string_view painter) : painter_(static_cast<std::int64_t>(engine::Fnv1a(painter))) {}

engine::Sprite SpriteCache::Stored(engine::RenderBackend& renderer, const PictureStore::Key& key) {
  engine::Sprite sprite;
  const PictureStore::Stored* stored = PictureStore::Find(key);
  if (!stored) return sprite;
  sprite.texture = renderer.CreateTexture(stored->width, stored->height, stored->rgba);
  if (sprite.texture) sprite.textureSize = {static_cast<float>(stored->width), static_cast<float>(stored->height)};
  return sprite;
}

int SpriteCache::Side(float pixels) {
  // Clamping comes first, so 0 or a negative size gives 1 pixel and 5000 gives 2048; 2.5 rounds to
  // 3.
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
