/*
 * Derives a skin's card colours, voice and picture set from its number. The one-argument form
 * settles the voice first, from the tile data if it can, and leaves the rest to the other form.
 */
#include "ui/art/skin_look.h"

#include "data/tile_data.h"
#include "data/tile_game_texture.h"
#include "ui/art/companion_look.h"

namespace {

using engine::Color;

struct Pair {
  unsigned top, bottom;
};

// Hand-picked so neighbours in the collection differ; later skins repeat the
// cycle with the dawn set.
constexpr Pair kPalette[kSkinPaletteCount] = {
    {0x4b3f9e, 0x241d5c}, {0x3e6fd6, 0x1f3a8a}, {0xd2528f, 0x7b2459}, {0x2f2b46, 0x121020},
    {0xe9774a, 0x9a3a24}, {0xe0a63a, 0x9a6017}, {0x404a5e, 0x1c2230}, {0xd66fb3, 0x82306f},
    {0x2f8fc4, 0x174f7d}, {0x3e9a6a, 0x1d5a3c}, {0x6c5ccf, 0x392c85}, {0x9a6a4e, 0x553322},
    {0x8a6fe0, 0x4b33a3}, {0x2d3a55, 0x121a2d}, {0xe88a3a, 0xa04d17}, {0x25213a, 0x0d0b18},
    {0xf0b93a, 0xb47414}, {0x3fb7c9, 0x1d6f85}, {0xf08aa6, 0xb0466b}, {0x5f8dff, 0x2f4fc0},
    {0x55c4a0, 0x238063}, {0xb58cff, 0x6e49c8}, {0xff9f6e, 0xc45a34}, {0x7cc0ff, 0x3a74c4},
};

}  // namespace

SkinLook LookOfSkin(int skin, int voice) {
  // Skins count from 1, so skin 1 takes entry 0, and so does skin kSkinPaletteCount + 1. Numbers
  // below 1 also get entry 0, since a negative remainder would index before the array.
  const int n = skin < 1 ? 0 : (skin - 1) % kSkinPaletteCount;
  const Pair pair = kPalette[n];
  SkinLook look;
  look.top = Color::Hex(pair.top);
  look.bottom = Color::Hex(pair.bottom);
  look.glow = Color::Hex(0xffffff, 0.85f);
  look.voice = voice;
  look.pictureSet = skin >= TileGameTexture::kSecondArtFromSkin ? 1 : 0;
  return look;
}

SkinLook LookOfSkin(int skin) {
  // This cycle is the fallback while the tile data does not exist or has no entry for the skin; an
  // entry's Voice replaces it.
  int voice = skin < 1 ? 0 : (skin - 1) % kCompanionCount;
  if (TileData::Exists()) {
    const auto& skins = TileData::Inst()->dicTileSheetData;
    if (auto it = skins.find(skin); it != skins.end()) voice = it->second->Voice;
  }
  return LookOfSkin(skin, voice);
}
