/*
 * Paints the game's interface pictures in code and hands them out as cached sprites. A request
 * names a picture and a size in canvas units; the size becomes pixels, and the cache's paint
 * callback calls the matching Draw function, which makes a Picture and passes it to a painter.
 * Plain kinds, skin parts, companions and tier backgrounds share one cache, kept apart by the
 * family number that starts each cache name. The Draw functions never touch that cache, while
 * PaintAhead works on the same entry that Get reads later.
 */
#include "ui/ui_art.h"

#include "data/tile_data.h"
#include "data/tile_game_texture.h"
#include "ui/art/backdrop_painter.h"
#include "ui/art/button_painter.h"
#include "ui/art/companion_painter.h"
#include "ui/art/difficulty_painter.h"
#include "ui/art/icon_painter.h"
#include "ui/art/skin_card_painter.h"
#include "ui/art/tile_painter.h"
#include "ui/art/trophy_painter.h"

using engine::Picture;
using engine::Vec2;

namespace {

// A smooth gradient loses nothing by stretching: one small picture serves every size.
constexpr Vec2 kBackdropPixels{90, 160};
// The tier skies have stars, so they are drawn finer, yet no wider than this: a round
// sets up three of them, and a full-screen one takes a tenth of a second to paint.
constexpr float kTierSkyMaxWidth = 360;
// A large picture painted ahead takes this many frames, whatever the window's size,
// so that it fits behind a loading fade with the other pictures made there.
constexpr int kAheadBands = 5;

// Fits the painters that take a pen and a lit flag, so one function serves both the earned picture
// (true) and the one still to earn (false).
void Square(Picture& p, void (*paint)(const Pen&, bool), bool lit) { paint(Pen(p, {100, 100}), lit); }

}  // namespace

Picture UIArt::Draw(Kind kind, int width, int height) {
  Picture p(width, height);
  Paint(kind, p);
  return p;
}

void UIArt::Paint(Kind kind, Picture& p) {
  // The pen lays a 100 by 100 space over the whole picture, so the jewel centred at 50, 50 sits in
  // the middle at any pixel size.
  const Pen pen(p, {100, 100});
  switch (kind) {
    case Kind::Panel: PaintPanel(p); break;
    case Kind::PrimaryButton: PaintPill(p, true); break;
    case Kind::SecondaryButton: PaintPill(p, false); break;
    case Kind::CloseButton: PaintCloseButton(p); break;
    case Kind::Jewel: PaintGem(pen, 50, 50, 96, kJewelBlue); break;
    case Kind::BadgeStar: PaintBadge(pen, BadgeMark::Star); break;
    case Kind::BadgeNote: PaintBadge(pen, BadgeMark::Note); break;
    case Kind::BadgeAlert: PaintBadge(pen, BadgeMark::Alert); break;
    case Kind::Spinner: PaintSpinner(p); break;
    case Kind::Backdrop: PaintBackdrop(p); break;
    case Kind::Sky: PaintSky(p); break;
    case Kind::RoundedWhite: PaintRoundedWhite(p); break;
    case Kind::Ring: PaintRing(p); break;
    case Kind::Star: Square(p, PaintStar, true); break;
    case Kind::StarEmpty: Square(p, PaintStar, false); break;
    case Kind::Crown: Square(p, PaintCrown, true); break;
    case Kind::CrownEmpty: Square(p, PaintCrown, false); break;
    case Kind::BadgeNew: PaintBadge(pen, BadgeMark::New); break;
    case Kind::BadgeHot: PaintBadge(pen, BadgeMark::Hot); break;
    case Kind::BadgePremium: PaintBadge(pen, BadgeMark::Premium); break;
    case Kind::IconLock: PaintIcon(pen, IconShape::Lock); break;
    case Kind::IconPlay: PaintIcon(pen, IconShape::Play); break;
    case Kind::IconHeart: PaintIcon(pen, IconShape::Heart); break;
    case Kind::IconHeartEmpty: PaintIcon(pen, IconShape::HeartEmpty); break;
    case Kind::IconGift: PaintIcon(pen, IconShape::Gift); break;
    case Kind::IconQuest: PaintIcon(pen, IconShape::Quest); break;
    case Kind::IconShop: PaintIcon(pen, IconShape::Shop); break;
    case Kind::IconSettings: PaintIcon(pen, IconShape::Settings); break;
    case Kind::IconBack: PaintIcon(pen, IconShape::Back); break;
    case Kind::IconAdvert: PaintIcon(pen, IconShape::Advert); break;
    case Kind::IconCheck: PaintIcon(pen, IconShape::Check); break;
    case Kind::IconClock: PaintIcon(pen, IconShape::Clock); break;
    case Kind::DifficultyNote: PaintDifficultyNote(pen); break;
    // Count only ends the enum and paints nothing. With no default case, a compiler can warn when
    // a new kind has no branch here.
    case Kind::Count: break;
  }
}

// The empty lane and the bonus tile read nothing of the look but its pictureSet. Skin relies on
// this when it shares them between skins; a painter that used more of the look would break that
// sharing.
Picture UIArt::DrawSkin(SkinPart part, const SkinLook& look, int width, int height) {
  Picture p(width, height);
  switch (part) {
    case SkinPart::Lobby: PaintSkinCard(p, look); break;
    case SkinPart::SingleTile: PaintSingleTile(p, look); break;
    case SkinPart::LongTile: PaintLongTile(p, look); break;
    case SkinPart::LongTileTrack: PaintLongTileTrack(p, look); break;
    case SkinPart::EmptyLane: PaintEmptyLane(p, look.pictureSet); break;
    case SkinPart::BonusTile: PaintBonusTile(p, look.pictureSet); break;
    case SkinPart::Count: break;
  }
  return p;
}

Picture UIArt::DrawCompanion(int voice, int width, int height) {
  Picture p(width, height);
  PaintCompanion(Pen(p, {100, 100}), voice, true);
  return p;
}

Picture UIArt::DrawTierBackground(int tier, int width, int height) {
  Picture p(width, height);
  PaintTierBackground(p, tier);
  return p;
}

// The family comes first so that equal numbers cannot clash: CloseButton is kind 3 and gets {0, 3,
// 0}, while companion voice 3 gets {2, 0, 3}.
SpriteCache::Name UIArt::NameOf(Kind kind) { return {static_cast<int>(Family::Kind), static_cast<int>(kind), 0}; }

// The backdrop and the sky ignore the asked size, so each has a single 90 by 160 picture for all
// sizes. Get and PaintAhead must both take their pixels from here, or the picture made ahead would
// not be the one Get looks for.
Vec2 UIArt::PixelsOf(Kind kind, Vec2 size) {
  return kind == Kind::Backdrop || kind == Kind::Sky ? kBackdropPixels : cache_.PixelsOf(size);
}

const engine::Sprite& UIArt::Get(Kind kind, Vec2 size) {
  return cache_.GetPixels(NameOf(kind), PixelsOf(kind, size), [kind](int w, int h) { return Draw(kind, w, h); });
}

// A coroutine that paints one band, waits a frame and tries again until PaintBand reports the
// picture done. Its parameters are values, so they stay valid across the waits, and being static
// it asks for the instance anew on each pass.
engine::Routine UIArt::PaintAhead(Kind kind, Vec2 size) {
  const auto paint = [kind](Picture& p) { Paint(kind, p); };
  while (!Inst()->cache_.PaintBand(NameOf(kind), Inst()->PixelsOf(kind, size), paint, kAheadBands)) {
    co_await engine::NextFrame{};
  }
}

const engine::Sprite& UIArt::Skin(SkinPart part, int skin, Vec2 size) {
  // The empty lane and the bonus tile come in two sets only, so skins share them
  // (cached under the negative numbers -1 and -2).
  const SkinLook look = LookOfSkin(skin);
  const bool shared = part == SkinPart::EmptyLane || part == SkinPart::BonusTile;
  // Set 0 gives -1 and set 1 gives -2, so two skins with the same pictureSet ask for the same
  // cache name. Other parts keep the skin's own number.
  const int number = shared ? -1 - look.pictureSet : skin;
  return cache_.Get({static_cast<int>(Family::Skin), static_cast<int>(part), number}, size,
                    [part, look](int w, int h) { return DrawSkin(part, look, w, h); });
}

const engine::Sprite& UIArt::Companion(int voice, Vec2 size) {
  return cache_.Get({static_cast<int>(Family::Companion), 0, voice}, size,
                    [voice](int w, int h) { return DrawCompanion(voice, w, h); });
}

const engine::Sprite& UIArt::TierBackground(int tier, Vec2 size) {
  Vec2 pixels = cache_.PixelsOf(size);
  // Both sides shrink by the same factor, which keeps the shape: 720 by 1280 pixels becomes 360 by
  // 640. Smaller sizes stay as they are.
  if (pixels.x > kTierSkyMaxWidth) pixels = pixels * (kTierSkyMaxWidth / pixels.x);
  // The size is in pixels already, so this must be GetPixels; Get takes canvas units, as the other
  // calls show.
  return cache_.GetPixels({static_cast<int>(Family::Tier), 0, tier}, pixels,
                          [tier](int w, int h) { return DrawTierBackground(tier, w, h); });
}

// Sets up the two lists without painting here: each gets its length and a function that paints the
// entry at a given position.
void UIArt::FillSkinLists(TileData& data, Vec2 lobbySize, Vec2 tileSize) {
  std::vector<int> skins;
  for (const TileSheetCustomData& skin : data.listTileSheetData) skins.push_back(skin.Index);
  // A list position is not a skin number, so the catalogue's Index values are kept to translate
  // it. The functions hold copies of that vector and of the size, because they are called after
  // this method has returned.
  const auto painter = [skins](SkinPart part, Vec2 size) {
    return [skins, part, size](std::size_t position) { return Inst()->Skin(part, skins[position], size); };
  };
  data.listLobbyTileSprite.Assign(skins.size(), painter(SkinPart::Lobby, lobbySize));
  data.listSingleTileSprite.Assign(skins.size(), painter(SkinPart::SingleTile, tileSize));
}

void UIArt::FillTileGameTexture(TileGameTexture& texture, Vec2 tileSize) {
  // Emptying the lists first keeps them at two entries when this is called again.
  texture.whiteSprites.clear();
  texture.bonusTileSprites.clear();
  // One skin stands for each art set, and the order counts: entry 0 is for the lower skins, entry
  // 1 for those from kSecondArtFromSkin on.
  for (int skin : {1, TileGameTexture::kSecondArtFromSkin}) {
    texture.whiteSprites.push_back(Skin(SkinPart::EmptyLane, skin, tileSize));
    texture.bonusTileSprites.push_back(Skin(SkinPart::BonusTile, skin, tileSize));
  }
}

std::vector<engine::Sprite> UIArt::TierBackgrounds(Vec2 size) {
  std::vector<engine::Sprite> sprites;
  // Paints all the tiers now, unlike the skin lists. The index in the result is the tier number.
  for (int tier = 0; tier < kTierBackgroundCount; ++tier) sprites.push_back(TierBackground(tier, size));
  return sprites;
}

void UIArt::OnDestroy() { cache_.Clear(); }
