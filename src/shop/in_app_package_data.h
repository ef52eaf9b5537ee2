#pragma once
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "data/mono_singleton.h"
#include "data/pref_keys.h"
#include "shop/in_app_package_sheet.h"

// The package table and the special-package offers that follow unlocks and
// advert rewards. Nothing is sold: BuySuccessPackage is what a completed
// purchase would run.
class InAppPackageData : public MonoSingleton<InAppPackageData> {
 public:
  static constexpr std::string_view KEY_BUY_PACKAGE_TILE = PrefKeys::BuyPackageTile.key;
  static constexpr std::string_view KEY_BUY_PACKAGE_MUSIC = PrefKeys::BuyPackageMusic.key;
  static constexpr std::string_view KEY_BUY_PACKAGE_JEWEL = PrefKeys::BuyPackageJewel.key;

  bool alreadyBuyPackageTile = false;
  bool alreadyBuyPackageMusic = false;
  bool alreadyBuyPackageJewel = false;
  std::map<int, InAppPackageSheetData> dicPackageSheetData;
  // This run's counts, never stored.
  int tileUnlockCountAtSession = 0;
  int musicUnlockCountAtSession = 0;
  int watchADCountAtSession = 0;

  void Init();
  void OnEventUnlockTile();
  // True when an offer opened; it runs `closeEvent` when it closes. False: the caller runs it.
  bool OnEventUnlockMusic(std::function<void()> closeEvent);
  void OnEventRewardJewelByWatchAD();
  void BuySuccessPackage(int index);
  // The package's row; null (logged) when the table has none.
  const InAppPackageSheetData* Find(int index) const;
  // The songs or skins of the package the player does not have yet: what granting it gives.
  std::vector<int> StillToGrant(const InAppPackageSheetData& package) const;

 protected:
  void Awake() override;

 private:
  void GrantTiles(const std::vector<int>& tiles);
  void GrantSongs(const std::vector<int>& songs);
};
