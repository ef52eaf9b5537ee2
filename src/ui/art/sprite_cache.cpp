/*
 * Turns painted pictures into textures and holds each under a key of three name numbers plus width
 * and height in whole pixels. A lookup tries the held sprites, then the PictureStore, and paints
 * only when both fail; what it paints goes to the store and the renderer together. Renderer()
 * picks the engine's renderer on first use and stays with it until Clear().
 */
#include "ui/art/sprite_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_cache.h"
#include "engine/runtime/services.h"

const engine::Sprite SpriteCache::kNone;

SpriteCache::SpriteCache(std::string_view painter) : painter_(static_cast<std::int64_t>(engine::Fnv1a(painter))) {}

SpriteCache::Key SpriteCache::KeyOf(const Name& name, engine::Vec2 pixels) {
  return {name[0], name[1], name[2], Side(pixels.x), Side(pixels.y)};
}

PictureStore::Key SpriteCache::StoreKey(const Key& key) const {
  return {painter_, key[0], key[1], key[2], key[3], key[4]};
}

const engine::Sprite* SpriteCache::Unstore(engine::RenderBackend& renderer, const Key& key) {
  const PictureStore::Stored* stored = PictureStore::Find(StoreKey(key));
  if (!stored) return nullptr;
  engine::Sprite sprite;
  sprite.texture = renderer.CreateTexture(stored->width, stored->height, stored->rgba);
  // Nothing is held after a failed upload, so GetPixels goes on to paint the picture.
  if (!sprite.texture) return nullptr;
  sprite.textureSize = {static_cast<float>(stored->width), static_cast<float>(stored->height)};
  return &sprites_.emplace(key, sprite).first->second;
}

const engine::Sprite& SpriteCache::Hold(engine::RenderBackend& renderer, const Key& key,
                                        const engine::Picture& picture) {
  PictureStore::Keep(StoreKey(key), picture);
  return sprites_.emplace(key, engine::MakeSprite(renderer, picture)).first->second;
}

// Clamps before rounding: 0.3 becomes 1, 99.6 becomes 100 and 5000 becomes 2048, so near-equal
// sizes share a key. Callers turn away NaN first.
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
  // Sprite references handed out from the map end here.
  sprites_.clear();
  bands_.clear();
  renderer_ = nullptr;
}
