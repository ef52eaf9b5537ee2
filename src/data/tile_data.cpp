/*
 * Builds the skin list from the tile sheet, lays the player's stored progress over it, and writes
 * that progress back after each change. Awake has to run first, since it sizes listTileSheetData
 * and fills the map of pointers that lookups go through. A setter changes one record, then stores
 * that field for the whole list, and the next start reads it back by position.
 */
#include "data/tile_data.h"

#include <algorithm>

#include "data/localizing_string_manager.h"
#include "engine/base/log.h"

void TileData::Awake() {
  MonoSingleton::Awake();
  tileDatas = TileSheet::Load();
  // Skins are addressed by position, so a skin whose row could not be read keeps
  // its place as one that cannot be obtained.
  const int skins = tileDatas.dataArray.empty() ? 0 : tileDatas.dataArray.back().index;
  // The last row's index becomes the size, so rows must come in ascending index order, from 1.
  // Rows 1, 2 and 4 give four records, and the third stays None.
  listTileSheetData.resize(static_cast<std::size_t>(skins));
  for (int i = 0; i < skins; ++i) listTileSheetData[static_cast<std::size_t>(i)].Index = i + 1;
  for (const TileSheetData& row : tileDatas.dataArray) {
    TileSheetCustomData& skin = listTileSheetData[static_cast<std::size_t>(row.index - 1)];
    skin.LockType = ParseTileLockType(row.locktype).value_or(TileLockType::None);
    skin.Price = row.price;
    skin.Voice = row.voice;
    skin.Tag = row.tag;
    skin.AdCount = row.count;
  }
  // The map points into listTileSheetData, so the vector must not be resized or reordered after
  // this.
  for (TileSheetCustomData& skin : listTileSheetData) dicTileSheetData[skin.Index] = &skin;
  MergeStoredLocks();
}

// Only an unlock survives a restart: a stored 0 makes a skin Free, anything else
// keeps the sheet's kind. A stored advert count other than -1 replaces the sheet's.
void TileData::MergeStoredLocks() {
  const int skins = static_cast<int>(listTileSheetData.size());
  const std::vector<std::int32_t> locks = PrefKeys::TileLock.Get(-1, skins);
  const std::vector<std::int32_t> adCounts = PrefKeys::TileAdCount.Get(-1, skins);
  // Stopping at the shorter list leaves skins without a stored value as the sheet has them.
  for (std::size_t i = 0; i < std::min(locks.size(), listTileSheetData.size()); ++i) {
    if (locks[i] == static_cast<std::int32_t>(TileLockType::Free)) listTileSheetData[i].LockType = TileLockType::Free;
  }
  for (std::size_t i = 0; i < std::min(adCounts.size(), listTileSheetData.size()); ++i) {
    if (adCounts[i] != -1) listTileSheetData[i].AdCount = adCounts[i];
  }
}

TileSheetCustomData* TileData::Find(int index) {
  auto it = dicTileSheetData.find(index);
  if (it != dicTileSheetData.end()) return it->second;
  engine::Debug::LogError("there is no tile skin " + std::to_string(index));
  return nullptr;
}

void TileData::SetUnlock(int index) {
  if (TileSheetCustomData* skin = Find(index)) {
    skin->LockType = TileLockType::Free;
    StoreLocks();
  }
}

void TileData::SetUnlockForAdCount(int index, int count) {
  if (TileSheetCustomData* skin = Find(index)) {
    skin->AdCount = count;
    StoreAdCounts();
  }
}

// Reads the sheet's rows, because a record's AdCount may already hold the stored remainder.
int TileData::GetSheetAdCount(int index) const {
  auto it = std::find_if(tileDatas.dataArray.begin(), tileDatas.dataArray.end(),
                         [index](const TileSheetData& row) { return row.index == index; });
  return it == tileDatas.dataArray.end() ? 0 : it->count;
}

// Looks in the map directly, so an unknown skin gives false without the error Find logs.
bool TileData::OwnedTile(int index) const {
  auto it = dicTileSheetData.find(index);
  return it != dicTileSheetData.end() && it->second->LockType == TileLockType::Free;
}

std::string TileData::SkinName(int index) {
  return LocalizingStringManager::Inst()->GetLangValue("CAT_NAME_" + std::to_string(index));
}

int TileData::CountOwnedTiles() const {
  return static_cast<int>(std::count_if(listTileSheetData.begin(), listTileSheetData.end(),
                                        [](const TileSheetCustomData& s) { return s.LockType == TileLockType::Free; }));
}

// Skins without a row are stored too (None as -1), which keeps value i belonging to skin i + 1, as
// MergeStoredLocks expects.
void TileData::StoreLocks() const {
  std::vector<std::int32_t> values;
  for (const TileSheetCustomData& skin : listTileSheetData) values.push_back(static_cast<std::int32_t>(skin.LockType));
  PrefKeys::TileLock.Set(values);
}

void TileData::StoreAdCounts() const {
  std::vector<std::int32_t> values;
  for (const TileSheetCustomData& skin : listTileSheetData) values.push_back(skin.AdCount);
  PrefKeys::TileAdCount.Set(values);
}
