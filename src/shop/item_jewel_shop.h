#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// One item of the jewel shop; its values are set on the shop's template.
class ItemJewelShop : public engine::Component {
 public:
  // Every price of the shop and its offers reads this string: nothing costs money.
  static constexpr const char* kPriceKey = "POPUP_JEWEL_SHOP_PRICE_FREE";

  engine::Ref<engine::Text> textJewelCount, textJewelPrice, textJewelMore;
  int jewelCount = 0;
  float jewelPrice = 0;  // read by nothing: nothing is sold
  int morePercent = 0;
  engine::Ref<engine::Text> textPrevDiscountPrice;  // may be absent

 protected:
  void Start() override;
};
