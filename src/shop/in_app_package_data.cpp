/*
 * Keeps the package table and decides when a special offer pops up. Init loads the rows and the
 * three stored purchase flags; the OnEvent methods count events and return early once their
 * category has been bought, and the music and jewel ones can open an offer. BuySuccessPackage is
 * the other end: it grants what StillToGrant lists, adds the jewels and sets the flag that
 * silences that category. Each flag lives in a member and in PrefKeys, and the two must change
 * together.
 */
#include "shop/in_app_package_data.h"

#include <algorithm>

#include "analytics/app_event_manager.h"
#include "analytics/song_unlock_record.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "engine/base/log.h"
#include "ui/popup_manager.h"
#include "ui/song_lists.h"

using EarnedBy = AppEventManager::EarnedBy;

void InAppPackageData::Awake() {
  MonoSingleton::Awake();
  Init();
}

void InAppPackageData::Init() {
  // Cleared first, so a repeated Init keeps no rows the table has lost; the session counts are
  // left as they are.
  dicPackageSheetData.clear();
  for (const InAppPackageSheetData& row : InAppPackageSheet::Load().dataArray) dicPackageSheetData[row.index] = row;
  engine::Debug::Log("InAppPackageSheet: " + std::to_string(dicPackageSheetData.size()) + " packages");
  alreadyBuyPackageTile = PrefKeys::BuyPackageTile.Get();
  alreadyBuyPackageMusic = PrefKeys::BuyPackageMusic.Get();
  alreadyBuyPackageJewel = PrefKeys::BuyPackageJewel.Get();
}

// The pointer leads into dicPackageSheetData, so a later Init makes it invalid.
const InAppPackageSheetData* InAppPackageData::Find(int index) const {
  auto it = dicPackageSheetData.find(index);
  if (it != dicPackageSheetData.end()) return &it->second;
  engine::Debug::LogError("InAppPackageSheet has no package " + std::to_string(index));
  return nullptr;
}

std::vector<int> InAppPackageData::StillToGrant(const InAppPackageSheetData& package) const {
  std::vector<int> left;
  // Song numbers the catalogue does not know are left out along with songs already unlocked; a
  // "jewel" package gives an empty list.
  for (int n : package.rewardlist) {
    if (package.category == "music") {
      const Music* song = SongData::Inst()->Find(n);
      if (song && song->isLocked) left.push_back(n);
    } else if (package.category == "tile" && !TileData::Inst()->OwnedTile(n)) {
      left.push_back(n);
    }
  }
  return left;
}

void InAppPackageData::OnEventUnlockTile() {
  if (alreadyBuyPackageTile) return;
  if (++tileUnlockCountAtSession % 2 != 0) return;
  const TileData* tiles = TileData::Inst();
  const auto& rows = tiles->tileDatas.dataArray;
  const auto unlocked = std::count_if(rows.begin(), rows.end(), [tiles](const TileSheetData& row) {
    return row.locktype != "Free" && tiles->OwnedTile(row.index);
  });
  engine::Debug::Log("Tile Unlock count = " + std::to_string(unlocked));
}

bool InAppPackageData::OnEventUnlockMusic(std::function<void()> closeEvent) {
  if (alreadyBuyPackageMusic) return false;
  // The count rises before the test, so the 2nd, 4th and 6th calls go on; calls made after the
  // purchase are not counted.
  if (++musicUnlockCountAtSession % 2 != 0) return false;
  SongData* songs = SongData::Inst();
  const auto& rows = songs->SongDatas().dataArray;
  const auto unlocked = std::count_if(rows.begin(), rows.end(), [songs](const SongSheetData& row) {
    const auto it = songs->dicMusic.find(row.index);
    // Only rows the sheet marks as locked count, so songs that are free from the start do not move
    // the player towards a later offer.
    return row.locked == 1 && it != songs->dicMusic.end() && !it->second.isLocked;
  });
  // Offer n (PopupSpecialPack_n) holds package n.
  const int number = unlocked <= 10 ? 4 : unlocked <= 20 ? 5 : 6;
  // Relies on PopupSpecialPack_1 to PopupSpecialPack_6 having consecutive values: 12 unlocked
  // songs give number 5, and the first type plus 4 is PopupSpecialPack_5.
  const PopupType offer = static_cast<PopupType>(static_cast<int>(PopupType::PopupSpecialPack_1) + number - 1);
  // An offer of songs the player already has would grant nothing.
  const InAppPackageSheetData* package = Find(number);
  if (!package || StillToGrant(*package).empty()) return false;
  // No offer on screen: the caller goes on at once.
  return PopupManager::Inst()->Open(offer, {}, {}, std::move(closeEvent)) != nullptr;
}

void InAppPackageData::OnEventRewardJewelByWatchAD() {
  if (alreadyBuyPackageJewel) return;
  // Goes off at the 3rd, 6th and 9th reward of the run, and so on.
  if (++watchADCountAtSession % 3 == 0) PopupManager::Inst()->Open(PopupType::PopupSpecialPack_7);
}

void InAppPackageData::BuySuccessPackage(int index) {
  const InAppPackageSheetData* package = Find(index);
  if (!package) return;
  PlayerDataManager* player = PlayerDataManager::Inst();
  if (package->category == "tile") {
    // The jewels below do not depend on this list: they are added even when the player already
    // owns every tile of the package.
    GrantTiles(StillToGrant(*package));
    if (package->jewel > 0) player->IncreaseJewel(package->jewel, EarnedBy::Tile_Package);
    alreadyBuyPackageTile = true;
    PrefKeys::BuyPackageTile.Set(true);
  } else if (package->category == "music") {
    GrantSongs(StillToGrant(*package));
    if (package->jewel > 0) player->IncreaseJewel(package->jewel, EarnedBy::Music_Package);
    // Comes after the grants, so the lists are refreshed with the new songs already unlocked.
    SongLists::RefreshAll();
    alreadyBuyPackageMusic = true;
    PrefKeys::BuyPackageMusic.Set(true);
  } else if (package->category == "jewel") {
    alreadyBuyPackageJewel = true;
    PrefKeys::BuyPackageJewel.Set(true);
    player->IncreaseJewel(package->jewel, EarnedBy::Jewel_Package);
  }
}

void InAppPackageData::GrantTiles(const std::vector<int>& tiles) {
  for (int n : tiles) {
    const std::string name = LocalizingStringManager::Inst()->GetLangValue("CAT_NAME_" + std::to_string(n));
    AppEventManager::Inst()->SendAppEventTileUnlocked("Package", 0, name, n);
    TileData::Inst()->SetUnlock(n);
  }
}

void InAppPackageData::GrantSongs(const std::vector<int>& songs) {
  SongData* catalogue = SongData::Inst();
  for (int n : songs) {
    // The unlock is recorded before SetLock, from the song as it was while still locked.
    if (const Music* song = catalogue->Find(n)) RecordSongUnlock(*song, "Package", 0);
    catalogue->SetLock(n, false);
  }
}
