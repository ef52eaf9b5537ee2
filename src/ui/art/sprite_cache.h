#pragma once
#include <algorithm>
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
    const Key key = KeyOf(name, pixels);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    if (const engine::Sprite* stored = Unstore(*renderer, key)) return *stored;
    return Hold(*renderer, key, paint(key[3], key[4]));
  }
  // GetPixels's picture painted in `bands` calls, a band of rows each, so that a large
  // one is made ahead over several frames; true once GetPixels holds it.
  // `paint(picture)` paints the whole picture, which is clipped to the band.
  template <class BandPainter>
  bool PaintBand(const Name& name, engine::Vec2 pixels, BandPainter paint, int bands) {
    engine::RenderBackend* renderer = Renderer();
    if (!renderer || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return true;
    const Key key = KeyOf(name, pixels);
    auto band = bands_.find(key);
    if (sprites_.contains(key)) {
      if (band != bands_.end()) bands_.erase(band);  // GetPixels could not wait for it
      return true;
    }
    if (band == bands_.end()) {
      if (Unstore(*renderer, key)) return true;
      band = bands_.emplace(key, Band{engine::Picture(key[3], key[4])}).first;
    }
    engine::Picture& picture = band->second.picture;
    const int calls = std::max(bands, 1);
    const int rows = (picture.height() + calls - 1) / calls;
    const int end = std::min(picture.height(), band->second.rows + rows);
    picture.ClipRows(band->second.rows, end);
    paint(picture);
    band->second.rows = end;
    if (end < picture.height()) return false;
    picture.ClipRows(0, end);
    Hold(*renderer, key, picture);
    bands_.erase(band);
    return true;
  }
  // `size` canvas units in the renderer's pixels; nothing without a renderer.
  engine::Vec2 PixelsOf(engine::Vec2 size);
  // Gives the textures back; call it before the renderer goes.
  void Clear();

 private:
  using Key = std::array<int, 5>;  // the name, then width and height in pixels
  // A picture painted so far: its rows above `rows`.
  struct Band {
    engine::Picture picture;
    int rows = 0;
  };
  static int Side(float pixels);
  static Key KeyOf(const Name& name, engine::Vec2 pixels);
  PictureStore::Key StoreKey(const Key& key) const;
  // The picture kept from an earlier run, uploaded and held; null when there is none.
  const engine::Sprite* Unstore(engine::RenderBackend& renderer, const Key& key);
  // A picture painted now: kept for later runs, uploaded and held.
  const engine::Sprite& Hold(engine::RenderBackend& renderer, const Key& key, const engine::Picture& picture);
  engine::RenderBackend* Renderer();

  std::int64_t painter_;
  static const engine::Sprite kNone;
  engine::RenderBackend* renderer_ = nullptr;
  std::map<Key, engine::Sprite> sprites_;
  std::map<Key, Band> bands_;
};
