#include "play/tile_art.h"

#include "engine/render/picture.h"
#include "ui/art/pen.h"
#include "ui/art/skin_look.h"
#include "ui/art/tile_painter.h"
#include "ui/ui_art.h"

using engine::Color;
using engine::Picture;
using engine::Vec2;

namespace {

// One row of the board; a long tile is drawn two rows long and stretched to its length,
// so that no length has to be drawn while the round runs.
constexpr Vec2 kTileSize{180, 285};
constexpr Vec2 kLongTileSize{180, 570};

Color Glow(const SkinLook& look) { return art::Lighter(look.top, 0.55f); }

// The effects are drawn at a fixed size and stretched: their shapes are soft enough to scale.
Vec2 PixelsOf(TileArt::Kind kind) {
  switch (kind) {
    case TileArt::Kind::Bar: return {90, 142};
    case TileArt::Kind::SoundSpot: return {40, 40};
    case TileArt::Kind::LongBody: return {45, 142};
    case TileArt::Kind::Track: return {6, 64};
    case TileArt::Kind::Wrong: return kTileSize;
    case TileArt::Kind::Single:
    case TileArt::Kind::Long:
    case TileArt::Kind::Count: break;
  }
  return {1, 1};
}

void PaintBar(Picture& p, const SkinLook& look) {
  const Vec2 size{static_cast<float>(p.width()), static_cast<float>(p.height())};
  const Color glow = Glow(look);
  p.FillRoundedRect({6, 0}, {size.x - 12, size.y}, 14, {art::Alpha(glow, 0.95f), art::Alpha(glow, 0.35f)});
}

void PaintSoundSpot(Picture& p, const SkinLook& look) {
  p.FillCircle({20, 20}, 18, art::Alpha(Glow(look), 0.9f));
  p.FillCircle({20, 20}, 8, Color::White());
}

// Drawn over the long tile and tinted: a glow that fades towards the foot.
void PaintLongBody(Picture& p) {
  p.FillRoundedRect({2, 2}, {41, 138}, 6, {Color::Hex(0xffffff, 0.24f), Color::Hex(0xffffff, 0.0f)});
}

// The plain rail of the sound spots, tinted with the long body; it stretches to any length.
void PaintTrack(Picture& p) { p.FillRoundedRect({1, 0}, {4, 64}, 2, Color::Hex(0xffffff, 0.5f)); }

Picture Draw(TileArt::Kind kind, int skin, int width, int height) {
  Picture p(width, height);
  switch (kind) {
    case TileArt::Kind::Bar: PaintBar(p, LookOfSkin(skin)); break;
    case TileArt::Kind::SoundSpot: PaintSoundSpot(p, LookOfSkin(skin)); break;
    case TileArt::Kind::LongBody: PaintLongBody(p); break;
    case TileArt::Kind::Track: PaintTrack(p); break;
    case TileArt::Kind::Wrong: PaintWrongCell(p); break;
    case TileArt::Kind::Single:
    case TileArt::Kind::Long:
    case TileArt::Kind::Count: break;
  }
  return p;
}

bool SkinNeutral(TileArt::Kind kind) {
  return kind == TileArt::Kind::LongBody || kind == TileArt::Kind::Track || kind == TileArt::Kind::Wrong;
}

}  // namespace

const engine::Sprite& TileArt::Get(Kind kind, int skin) {
  if (kind == Kind::Single) return UIArt::Inst()->Skin(UIArt::SkinPart::SingleTile, skin, kTileSize);
  if (kind == Kind::Long) return UIArt::Inst()->Skin(UIArt::SkinPart::LongTile, skin, kLongTileSize);
  const int number = SkinNeutral(kind) ? 0 : skin;
  return cache_.GetPixels({static_cast<int>(kind), number, 0}, PixelsOf(kind),
                          [kind, number](int width, int height) { return Draw(kind, number, width, height); });
}

void TileArt::OnDestroy() { cache_.Clear(); }
