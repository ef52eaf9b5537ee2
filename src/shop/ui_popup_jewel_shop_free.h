#pragma once
#include "shop/jewel_shop_popup.h"

// A shop of the free-jewel advert alone. No flow opens it.
class UIPopupJewelShopFree : public JewelShopPopup {
 protected:
  float EffectDelay(int position) const override {
    if (position == 2) return 1.083f;
    return position == 3 ? 1.417f : 1.0f;
  }
  bool PaysAtEffectStart() const override { return false; }
};
