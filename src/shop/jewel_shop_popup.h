#pragma once
#include <vector>

#include "analytics/app_event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "shop/item_jewel_shop.h"
#include "ui/popup.h"

// What the jewel shop popups share: the balance, the free-jewel item, its
// purchase effect and the advert conversion report on closing.
class JewelShopPopup : public Popup {
 public:
  engine::Ref<engine::Text> textCurJewel;
  engine::Ref<ItemJewelShop> itemAd;
  std::vector<engine::Ref<engine::GameObject>> effPurchaseJewel;  // one per item position
  AppEventManager::AdRewardReachedStep adRewardReachedStep = AppEventManager::AdRewardReachedStep::Popup_Opened;

  // The free-jewel button: a rewarded advert whose reward is PurchaseJewelWithAd.
  virtual void OnPressShowAd();
  void PurchaseJewelWithAd();
  void OnEventClose() override;
  void RefreshJewel();

 protected:
  void Start() override;
  engine::Routine PlayEffectPurchaseJewel(int position, int jewels, AppEventManager::EarnedBy earnedBy);
  // How long the item's effect runs before the balance changes.
  virtual float EffectDelay(int position) const = 0;
  // True when the jewels are added as the effect starts, false when after EffectDelay.
  virtual bool PaysAtEffectStart() const = 0;
};
