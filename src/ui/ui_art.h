#pragma once
#include <vector>

#include "data/mono_singleton.h"
#include "engine/base/math.h"
#include "engine/core/routine.h"
#include "engine/render/picture.h"
#include "engine/ui/sprite.h"
#include "ui/art/skin_look.h"
#include "ui/art/sprite_cache.h"

class TileData;
class TileGameTexture;

// The game's pictures, drawn by code at the pixel size they are shown (canvas
// size times the target's pixels per unit) and uploaded once per size. The
// palette follows the title art: night blue and purple, white text and a warm accent.
class UIArt : public MonoSingleton<UIArt> {
 public:
  enum class Kind {
    Panel,            // a dialog's rounded card
    PrimaryButton,    // accent pill
    SecondaryButton,  // outlined pill
    CloseButton,      // round button with a cross
    Jewel,            // the gem of the jewel counter and rewards
    BadgeStar,        // round badge with a star
    BadgeNote,        // round badge with a note
    BadgeAlert,       // round badge with an exclamation mark
    Spinner,          // a ring of dots, brightest at the top
    Backdrop,         // night sky with the four lanes: drawn small, shown stretched
    Sky,              // the backdrop's sky alone, for a wide window's sides
    RoundedWhite,     // a plain white rounded card, for tinting
    Ring,             // an accent ring, for count-down gauges
    Star,             // a tier star earned
    StarEmpty,        // a tier star still to earn
    Crown,            // an endless tier crown earned
    CrownEmpty,
    BadgeNew,         // skin and song tags: new, hot, premium
    BadgeHot,
    BadgePremium,
    IconLock,
    IconPlay,
    IconHeart,        // a liked song
    IconHeartEmpty,
    IconGift,         // daily bonus
    IconQuest,        // daily quests
    IconShop,         // jewel shop
    IconSettings,
    IconBack,
    IconAdvert,       // watch an advert
    IconCheck,
    IconClock,        // free jewels by time
    DifficultyNote,   // one note of a song's difficulty mark, white for tinting
    Count,
  };

  // The pictures of one tile skin.
  enum class SkinPart {
    Lobby,          // the collection's card: the skin's companion on its colours
    SingleTile,
    LongTile,       // head at the bottom, body fading upwards; draw it at the tile's full length
    LongTileTrack,  // the rail of the sound spots inside a long tile
    EmptyLane,      // entry 0 or 1 by the skin number, as the board picks it
    BonusTile,
    Count,
  };

  static constexpr engine::Color Night = engine::Color::Hex(0x1d1f4a);
  static constexpr engine::Color Purple = engine::Color::Hex(0x5a3f8c);
  static constexpr engine::Color Accent = engine::Color::Hex(0xffc65c);
  static constexpr engine::Color TextLight = engine::Color::Hex(0xffffff);
  static constexpr engine::Color TextSoft = engine::Color::Hex(0xe8dcff);
  static constexpr engine::Color TextOnAccent = engine::Color::Hex(0x3b2a12);
  static constexpr engine::Color Dim = engine::Color::Hex(0x0b0b1e, 0.62f);
  static constexpr engine::Color DimStacked = engine::Color::Hex(0x0b0b1e, 0.9f);  // over other popups

  // Sizes are canvas units. An empty sprite (plain colour) when nothing can draw it.
  const engine::Sprite& Get(Kind kind, engine::Vec2 size);
  // Get's picture painted a band a frame until held: a large one made ahead (behind the
  // title or a loading fade) without one long frame.
  static engine::Routine PaintAhead(Kind kind, engine::Vec2 size);
  // Skin numbers start at 1; the companion comes from the tile catalogue.
  const engine::Sprite& Skin(SkinPart part, int skin, engine::Vec2 size);
  // A companion character (voice 0..16) on a clear ground.
  const engine::Sprite& Companion(int voice, engine::Vec2 size);
  // The board's background of tier 0, 1 or 2; drawn at most 360 pixels wide and stretched.
  const engine::Sprite& TierBackground(int tier, engine::Vec2 size);

  // The scene data the collection and the board read: one entry per catalogue
  // skin in TileData's lists, painted when first read; the two entries (skins up to 17, from 18) of the
  // empty lane and bonus tile; the three tier backgrounds.
  void FillSkinLists(TileData& data, engine::Vec2 lobbySize, engine::Vec2 tileSize);
  void FillTileGameTexture(TileGameTexture& texture, engine::Vec2 tileSize);
  std::vector<engine::Sprite> TierBackgrounds(engine::Vec2 size);

  // The same pictures without a renderer, at a size in pixels (tools and tests).
  static engine::Picture Draw(Kind kind, int width, int height);
  static engine::Picture DrawSkin(SkinPart part, const SkinLook& look, int width, int height);
  static engine::Picture DrawCompanion(int voice, int width, int height);
  static engine::Picture DrawTierBackground(int tier, int width, int height);

 protected:
  void OnDestroy() override;

 private:
  enum class Family { Kind, Skin, Companion, Tier };

  static void Paint(Kind kind, engine::Picture& p);
  static SpriteCache::Name NameOf(Kind kind);
  engine::Vec2 PixelsOf(Kind kind, engine::Vec2 size);

  SpriteCache cache_{"UIArt"};
};
