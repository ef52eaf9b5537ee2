#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

// Picks the art of the empty lane and of bonus tiles for the chosen skin.
class TileGameTexture : public engine::Component {
 public:
  enum class TileGameTextureType { White = 0, BonusTile = 1 };
  // The first skin that wears the second picture.
  static constexpr int kSecondArtFromSkin = 18;

  // Two pictures each: for skins up to 17, and from 18 on.
  std::vector<engine::Sprite> whiteSprites;
  std::vector<engine::Sprite> bonusTileSprites;

  // Null for an unknown type, or when the scene data holds too few pictures.
  const engine::Sprite* GetSprite(TileGameTextureType textureType) const;
};
