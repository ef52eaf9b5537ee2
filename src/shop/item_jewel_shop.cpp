/*
 * Fills the item's labels once at start, skipping those not set; a jewelCount of 50 shows as
 * "+50".
 */
#include "shop/item_jewel_shop.h"

#include "data/localizing_string_manager.h"
#include "ui/string_format.h"

void ItemJewelShop::Start() {
  if (engine::Text* count = textJewelCount.Get()) count->text = "+" + std::to_string(jewelCount);
  if (engine::Text* price = textJewelPrice.Get()) price->text = kPriceText;
  if (engine::Text* previous = textPrevDiscountPrice.Get()) previous->text = kPriceText;
  if (engine::Text* more = textJewelMore.Get()) {
    // With no bonus the whole label object is hidden, so no "0" line appears.
    more->gameObject()->SetActive(morePercent != 0);
    if (morePercent != 0) {
      more->text = StringFormat::Format(LocalizingStringManager::Inst()->GetLangValue("POPUP_JEWEL_SHOP_MORE_JEWEL"),
                                        morePercent);
    }
  }
}
