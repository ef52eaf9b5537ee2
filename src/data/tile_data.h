#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "data/lazy_sprite_list.h"
#include "data/mono_singleton.h"
#include "data/pref_keys.h"
#include "data/tile_sheet.h"
#include "data/tile_sheet_custom_data.h"
#include "engine/ui/sprite.h"

// The tile skin catalogue: every skin of the tile sheet with its lock kind and
// the adverts still to watch, both stored as arrays in skin order.
class TileData : public MonoSingleton<TileData> {
 public:
  using TileLockType = ::TileLockType;
  static constexpr std::string_view KEY_LIST_LOCK = PrefKeys::TileLock.key;
  static constexpr std::string_view KEY_LIST_AD_COUNT = PrefKeys::TileAdCount.key;

  // Art by skin: position = skin number - 1, painted when first shown.
  LazySpriteList listLobbyTileSprite;
  LazySpriteList listSingleTileSprite;

  std::vector<TileSheetCustomData> listTileSheetData;  // position = skin number - 1
  std::map<int, TileSheetCustomData*> dicTileSheetData;
  TileSheet tileDatas;

  // Makes the skin Free and stores every skin's lock kind.
  void SetUnlock(int index);
  // Sets the adverts still to watch and stores every skin's count.
  void SetUnlockForAdCount(int index, int count);
  // The adverts the sheet asks for in all, whatever has been watched; 0 for an unknown skin.
  int GetSheetAdCount(int index) const;
  bool OwnedTile(int index) const;
  int CountOwnedTiles() const;
  // The skin's name from the string table.
  static std::string SkinName(int index);

 protected:
  void Awake() override;

 private:
  TileSheetCustomData* Find(int index);
  void MergeStoredLocks();
  void StoreLocks() const;
  void StoreAdCounts() const;
};
