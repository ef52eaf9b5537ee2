/*
 * Opens the jewel shop popup and takes payments in jewels, leading a player who cannot pay to the
 * shop.
 */
#include "shop/jewel_shop.h"

#include "data/app_event_temp_box.h"
#include "data/player_data_manager.h"
#include "ui/popup_manager.h"

Popup* JewelShop::Open(Popup::Action closeEvent) {
  return PopupManager::Inst()->Open(PopupType::PopupJewelShopDiscount, {}, {}, std::move(closeEvent));
}

bool JewelShop::Spend(int price, AppEventManager::Category category, AppEventManager::NeededJewelsForWhat neededFor) {
  if (PlayerDataManager::Inst()->DecreaseJewel(price, category)) return true;
  // Set before Open, so the reason is in place when the shop appears.
  AppEventManager::Inst()->m_TempBox.jewelCategory = neededFor;
  Open();
  return false;
}
