#include "play/tile_art.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "data/tile_data.h"
#include "engine/render/picture.h"
#include "engine/runtime/services.h"
#include "engine/ui/picture_sprite.h"

using engine::Color;
using engine::Picture;
using engine::Vec2;

namespace {

struct SkinColors {
  Color top;
  Color bottom;
  Color glow;
};

// The night-blue first skin, then one hue per skin.
constexpr std::array<SkinColors, 8> kPalette{{
    {Color::Hex(0x2b2d6e), Color::Hex(0x0d0e2b), Color::Hex(0x8f8cff)},
    {Color::Hex(0x6b2f7c), Color::Hex(0x24102e), Color::Hex(0xff9be8)},
    {Color::Hex(0x1f5e6e), Color::Hex(0x0a2129), Color::Hex(0x7ff3ff)},
    {Color::Hex(0x7c4a1f), Color::Hex(0x2e1a0a), Color::Hex(0xffc65c)},
    {Color::Hex(0x2f6b3a), Color::Hex(0x0d2612), Color::Hex(0x9dff8f)},
    {Color::Hex(0x7c1f3a), Color::Hex(0x2e0a14), Color::Hex(0xff8fa8)},
    {Color::Hex(0x3a3a3a), Color::Hex(0x0a0a0a), Color::Hex(0xffffff)},
    {Color::Hex(0x1f3a7c), Color::Hex(0x0a142e), Color::Hex(0x8fc2ff)},
}};

// Drawn at a fixed size and stretched: the shapes are soft enough to scale.
constexpr int kTileWidth = 180;
constexpr int kTileHeight = 285;

// Night sky darkening to the lanes' foot, warmer at every star.
constexpr std::array<std::array<Color, 2>, 4> kBackgrounds{{
    {Color::Hex(0x1d1f4a), Color::Hex(0x5a3f8c)},
    {Color::Hex(0x23306b), Color::Hex(0x3f7a9c)},
    {Color::Hex(0x4a2f6b), Color::Hex(0xb0588c)},
    {Color::Hex(0x6b3a2f), Color::Hex(0xd69a4a)},
}};

Picture DrawSingle(const SkinColors& c) {
  Picture p(kTileWidth, kTileHeight);
  const Vec2 size{kTileWidth, kTileHeight};
  p.FillRoundedRect({3, 3}, size - Vec2{6, 6}, 16, {c.top, c.bottom});
  p.StrokeRoundedRect({4, 4}, size - Vec2{8, 8}, 15, 2.5f, Color{c.glow.r, c.glow.g, c.glow.b, 0.55f});
  p.FillRoundedRect({18, 14}, {kTileWidth - 36, 10}, 5, Color::Hex(0xffffff, 0.18f));
  return p;
}

Picture DrawLong(const SkinColors& c) {
  Picture p(kTileWidth, kTileHeight * 2);
  const Vec2 size{kTileWidth, kTileHeight * 2};
  p.FillRoundedRect({3, 3}, size - Vec2{6, 6}, 20, {c.bottom, c.top});
  p.StrokeRoundedRect({4, 4}, size - Vec2{8, 8}, 19, 2.5f, Color{c.glow.r, c.glow.g, c.glow.b, 0.45f});
  // The press point at the foot of the tile.
  p.FillCircle({kTileWidth / 2.0f, size.y - 70}, 26, Color{c.glow.r, c.glow.g, c.glow.b, 0.9f});
  p.FillCircle({kTileWidth / 2.0f, size.y - 70}, 14, Color::Hex(0xffffff));
  return p;
}

// The lane under a tile: a faint strip with its edge lines.
Picture DrawWhite() {
  Picture p(kTileWidth / 4, kTileHeight / 4);
  p.Clear(Color::Hex(0xffffff, 0.04f));
  p.StrokeLine({0.5f, 0}, {0.5f, kTileHeight / 4.0f}, 1, Color::Hex(0xffffff, 0.20f));
  return p;
}

Picture DrawBonus() {
  Picture p(kTileWidth, kTileHeight);
  const Vec2 size{kTileWidth, kTileHeight};
  p.FillRoundedRect({3, 3}, size - Vec2{6, 6}, 16, {Color::Hex(0xffe29a), Color::Hex(0xff9f2e)});
  const Vec2 gem[] = {{90, 200}, {44, 130}, {62, 96}, {118, 96}, {136, 130}};
  p.FillPolygon(gem, {Color::Hex(0x9ff3ff), Color::Hex(0x3c7dff)});
  p.FillCircle({74, 112}, 7, Color::Hex(0xffffff, 0.9f));
  return p;
}

Picture DrawBar(const SkinColors& c) {
  Picture p(kTileWidth / 2, kTileHeight / 2);
  p.FillRoundedRect({6, 0}, {kTileWidth / 2.0f - 12, kTileHeight / 2.0f}, 14,
                    {Color{c.glow.r, c.glow.g, c.glow.b, 0.95f}, Color{c.glow.r, c.glow.g, c.glow.b, 0.35f}});
  return p;
}

// Drawn over the long tile and tinted: a glow that fades towards the foot.
Picture DrawLongBody() {
  Picture p(45, 142);
  p.FillRoundedRect({2, 2}, {41, 138}, 6, {Color::Hex(0xffffff, 0.24f), Color::Hex(0xffffff, 0.0f)});
  return p;
}

Picture DrawTrack() {
  Picture p(6, 64);
  p.FillRoundedRect({1, 0}, {4, 64}, 2, Color::Hex(0xffffff, 0.5f));
  return p;
}

Picture DrawSoundSpot(const SkinColors& c) {
  Picture p(40, 40);
  p.FillCircle({20, 20}, 18, Color{c.glow.r, c.glow.g, c.glow.b, 0.9f});
  p.FillCircle({20, 20}, 8, Color::Hex(0xffffff));
  return p;
}

Picture DrawMark(bool crown) {
  Picture p(64, 64);
  if (crown) {
    const Vec2 outline[] = {{6, 54}, {6, 18}, {20, 34}, {32, 10}, {44, 34}, {58, 18}, {58, 54}};
    p.FillPolygon(outline, {Color::Hex(0xffe7a0), Color::Hex(0xffaa2e)});
  } else {
    p.FillStar({32, 33}, 29, 12, {Color::Hex(0xffe7a0), Color::Hex(0xffaa2e)});
  }
  return p;
}

Picture DrawBackground(const std::array<Color, 2>& colors) {
  Picture p(90, 160);
  p.FillRoundedRect({0, 0}, {90, 160}, 0, {colors[0], colors[1]});
  for (int lane = 1; lane < 4; ++lane) {
    const float x = lane * 90.0f / 4;
    p.StrokeLine({x, 0}, {x, 160}, 0.6f, Color::Hex(0xffffff, 0.16f));
  }
  return p;
}

Picture Draw(TileArt::Kind kind, std::size_t entry) {
  const SkinColors& c = kPalette[entry % kPalette.size()];
  switch (kind) {
    case TileArt::Kind::Single: return DrawSingle(c);
    case TileArt::Kind::Long: return DrawLong(c);
    case TileArt::Kind::White: return DrawWhite();
    case TileArt::Kind::Bonus: return DrawBonus();
    case TileArt::Kind::Bar: return DrawBar(c);
    case TileArt::Kind::SoundSpot: return DrawSoundSpot(c);
    case TileArt::Kind::Star: return DrawMark(false);
    case TileArt::Kind::Crown: return DrawMark(true);
    case TileArt::Kind::LongBody: return DrawLongBody();
    case TileArt::Kind::Track: return DrawTrack();
    case TileArt::Kind::Background: return DrawBackground(kBackgrounds[entry % kBackgrounds.size()]);
    case TileArt::Kind::Count: break;
  }
  return Picture(1, 1);
}

bool SkinNeutral(TileArt::Kind kind) {
  return kind == TileArt::Kind::White || kind == TileArt::Kind::Bonus || kind == TileArt::Kind::Star ||
         kind == TileArt::Kind::Crown || kind == TileArt::Kind::LongBody || kind == TileArt::Kind::Track;
}

}  // namespace

const engine::Sprite* TileArt::CatalogueArt(Kind kind, int skin) const {
  if (!TileData::Exists() || skin < 1) return nullptr;
  const TileData& data = *TileData::Inst();
  const std::vector<engine::Sprite>* list = kind == Kind::Single ? &data.listSingleTileSprite
                                            : kind == Kind::Long ? &data.listLongTileSprite
                                                                 : nullptr;
  const auto entry = static_cast<std::size_t>(skin - 1);
  if (!list || entry >= list->size() || !(*list)[entry].texture) return nullptr;
  return &(*list)[entry];
}

const engine::Sprite& TileArt::Get(Kind kind, int skin) {
  if (const engine::Sprite* own = CatalogueArt(kind, skin)) return *own;
  return Cached(kind, SkinNeutral(kind) || skin < 1 ? 0 : (skin - 1) % static_cast<int>(kPalette.size()));
}

const engine::Sprite& TileArt::Background(int tier) {
  return Cached(Kind::Background, std::clamp(tier + 1, 0, static_cast<int>(kBackgrounds.size()) - 1));
}

const engine::Sprite& TileArt::Cached(Kind kind, int entry) {
  static const engine::Sprite kNone;
  if (!renderer_) renderer_ = engine::Services::renderer;
  if (!renderer_) return kNone;
  const auto key = std::make_pair(static_cast<int>(kind), entry);
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(key, engine::MakeSprite(*renderer_, Draw(kind, static_cast<std::size_t>(entry)))).first;
  }
  return it->second;
}

void TileArt::OnDestroy() {
  // The renderer outlives the world only while it is still the engine's.
  if (renderer_ && renderer_ == engine::Services::renderer) {
    for (const auto& [key, sprite] : cache_) {
      if (sprite.texture) renderer_->DestroyTexture(sprite.texture);
    }
  }
  cache_.clear();
}
