#pragma once
#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "engine/base/math.h"
#include "engine/render/picture.h"
#include "engine/render/render_backend.h"
#include "engine/ui/picture_sprite.h"
#include "engine/ui/sprite.h"
#include "ui/art/picture_store.h"

// Pictures drawn by code and uploaded once per name and pixel size, for as long
// as the renderer that holds them lives. A picture the PictureStore kept from an
// earlier run is uploaded as stored rather than painted.
class SpriteCache {
 public:
  // The painter's name, which keeps its pictures apart from other painters' in the store.
  explicit SpriteCache(std::string_view painter = "");

  // What a picture shows, as its owner numbers it: say a family, a kind and a number.
  using Name = std::array<int, 3>;
  // Pictures this large would only come from a mistake; they are capped.
  static constexpr int kMaxSide = 2048;

  // Drawn at `size` canvas units times the renderer's pixels per unit.
  template <class Painter>
  const engine::Sprite& Get(const Name& name, engine::Vec2 size, Painter paint) {
    return GetPixels(name, PixelsOf(size), paint);
  }
  // Drawn at `pixels` whatever the screen, for pictures that are shown stretched.
  template <class Painter>
  const engine::Sprite& GetPixels(const Name& name, engine::Vec2 pixels, Painter paint) {
    engine::RenderBackend* renderer = Renderer();
    if (!renderer || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return kNone;
    const int width = Side(pixels.x), height = Side(pixels.y);
    const Key key{name[0], name[1], name[2], width, height};
    auto it = sprites_.find(key);
    if (it == sprites_.end()) {
      const PictureStore::Key stored{painter_, key[0], key[1], key[2], width, height};
      engine::Sprite sprite = Stored(*renderer, stored);
      if (!sprite.texture) {
        const engine::Picture picture = paint(width, height);
        PictureStore::Keep(stored, picture);
        sprite = engine::MakeSprite(*renderer, picture);
      }
      it = sprites_.emplace(key, sprite).first;
    }
    return it->second;
  }
  // `size` canvas units in the renderer's pixels; nothing without a renderer.
  engine::Vec2 PixelsOf(engine::Vec2 size);
  // Gives the textures back; call it before the renderer goes.
  void Clear();

 private:
  using Key = std::array<int, 5>;  // the name, then width and height in pixels
  static int Side(float pixels);
  static engine::Sprite Stored(engine::RenderBackend& renderer, const PictureStore::Key& key);
  engine::RenderBackend* Renderer();

  std::int64_t painter_;
  static const engine::Sprite kNone;
  engine::RenderBackend* renderer_ = nullptr;
  std::map<Key, engine::Sprite> sprites_;
};
