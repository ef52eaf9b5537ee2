#pragma once
#include <array>

#include "shop/jewel_shop_popup.h"

// A jewel shop with three items, the free-jewel advert and the cat. No flow
// opens it; the shop players see is UIPopupJewelShopDiscount.
class UIPopupJewelShop : public JewelShopPopup {
 public:
  static constexpr int kCatTouchesForBonus = 10;

  std::array<engine::Ref<ItemJewelShop>, 3> itemNormal;
  engine::Ref<engine::GameObject> AnimatorCat;
  int buyingItemIndex = -1;
  bool canRecvBonusJewel = false;
  int catClickCount = 0;
  int BONUS_JEWEL_BY_PRESS_CAT = 10;

  // Grants the item's jewels: every price is free.
  void OnPressPurchaseButton(int index);
  void OnPressCat();
  void OnPressRestorePurchase();
  void OnPressRestorePurchaseOKButton() {}

 protected:
  float EffectDelay(int position) const override;
  bool PaysAtEffectStart() const override { return true; }

 private:
  void PlayCatBody();
};
