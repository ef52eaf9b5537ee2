#pragma once
#include "shop/ui_popup_jewel_shop.h"

// The jewel shop players see: every price is free, the free-jewel button pays
// 20 jewels at once, and ten touches of the cat pay a bonus once a day.
class UIPopupJewelShopDiscount : public UIPopupJewelShop {
 public:
  static constexpr int kFreeJewels = 20;

  void OnPressShowAd() override;

 protected:
  void Start() override;
};
