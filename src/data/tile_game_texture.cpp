/*
 * Looks up one of two pictures by the player's current TileIndex, read afresh on each call, so a
 * new skin shows at the next lookup.
 */
#include "data/tile_game_texture.h"

#include "data/player_data_manager.h"

const engine::Sprite* TileGameTexture::GetSprite(TileGameTextureType textureType) const {
  const std::vector<engine::Sprite>* sprites = nullptr;
  if (textureType == TileGameTextureType::White) sprites = &whiteSprites;
  if (textureType == TileGameTextureType::BonusTile) sprites = &bonusTileSprites;
  if (!sprites) return nullptr;
  const std::size_t entry = PlayerDataManager::Inst()->TileIndex >= kSecondArtFromSkin ? 1 : 0;
  return entry < sprites->size() ? &(*sprites)[entry] : nullptr;
}
