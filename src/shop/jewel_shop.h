#pragma once
#include "analytics/app_event_manager.h"
#include "ui/popup.h"

// The way into the jewel shop: it opens the shop popup, whose closing runs `closeEvent`.
// Callers that come because jewels ran short set the analytics jewelCategory first.
struct JewelShop {
  static Popup* Open(Popup::Action closeEvent = {});
  // Takes `price` jewels for `category`; when the player has too few, takes
  // nothing, notes what they were needed for and opens the shop. True when paid.
  static bool Spend(int price, AppEventManager::Category category, AppEventManager::NeededJewelsForWhat neededFor);
};
