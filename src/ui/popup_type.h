#pragma once
#include <string_view>

// Every popup of the game; a popup's template is registered under its type's name.
enum class PopupType : int {
  None = -1,
  PopupContinueGame = 0,
  PopupGameResult = 1,
  PopupQuitGame = 2,
  PopupJewelShop = 3,
  PopupGDPR = 4,
  PopupNetworkOffline = 5,
  PopupCredit = 6,
  PopupTutorial = 7,
  PopupSomethingNew = 8,
  PopupJewelShopFree = 9,
  PopupCrossPromotion = 10,
  PopupOutOfAds = 11,
  PopupDailyBonus = 12,
  PopupRewardJewel = 13,
  PopupDailyQuest = 14,
  PopupTileCollection = 15,
  PopupCommonMessage = 16,
  PopupSpecialPack_1 = 17,
  PopupSpecialPack_2 = 18,
  PopupSpecialPack_3 = 19,
  PopupSpecialPack_4 = 20,
  PopupSpecialPack_5 = 21,
  PopupSpecialPack_6 = 22,
  PopupSpecialPack_7 = 23,
  PopupNewSong = 24,
  PopupShareWithFriends = 25,
  PopupCrossPromotion2 = 26,
  PopupJewelShopDiscount = 27,
  PopupKoreaThanksGivingDay = 28,
  PopupKoreaThanksGivingDayReward = 29,
  PopupBuyAdFree = 30,
  PopupBuyVIPPackage = 31,
  PopupSettings = 32,
};

inline constexpr int kPopupTypeCount = 33;  // None excluded

// The type's name ("PopupQuitGame"), which is also its template's name; "None" for None.
std::string_view PopupTypeName(PopupType type);
