/*
 * Maps a popup type to the name its template is registered under, using the enum value as the
 * index into a table.
 */
#include "ui/popup_type.h"

namespace {

// The order must match the enum values, as in index 2 for PopupQuitGame. A name too many fails to
// compile, but one too few leaves an empty name at the end.
constexpr std::string_view kNames[kPopupTypeCount] = {
    "PopupContinueGame",     "PopupGameResult",    "PopupQuitGame",
    "PopupJewelShop",        "PopupGDPR",          "PopupNetworkOffline",
    "PopupCredit",           "PopupTutorial",      "PopupSomethingNew",
    "PopupJewelShopFree",    "PopupCrossPromotion", "PopupOutOfAds",
    "PopupDailyBonus",       "PopupRewardJewel",   "PopupDailyQuest",
    "PopupTileCollection",   "PopupCommonMessage", "PopupSpecialPack_1",
    "PopupSpecialPack_2",    "PopupSpecialPack_3", "PopupSpecialPack_4",
    "PopupSpecialPack_5",    "PopupSpecialPack_6", "PopupSpecialPack_7",
    "PopupNewSong",          "PopupShareWithFriends", "PopupCrossPromotion2",
    "PopupJewelShopDiscount", "PopupKoreaThanksGivingDay", "PopupKoreaThanksGivingDayReward",
    "PopupBuyAdFree",        "PopupBuyVIPPackage", "PopupSettings",
};

}  // namespace

std::string_view PopupTypeName(PopupType type) {
  // The check also covers None, whose -1 would index before the table.
  const int index = static_cast<int>(type);
  return index >= 0 && index < kPopupTypeCount ? kNames[index] : std::string_view("None");
}
