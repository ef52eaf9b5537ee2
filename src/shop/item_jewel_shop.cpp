/*
 * Fills one shop item's labels from the values its template set beforehand; each text reference is
 * tested first, since an item may lack some of them.
 */
#include "shop/item_jewel_shop.h"

#include "data/localizing_string_manager.h"
#include "ui/string_format.h"

void ItemJewelShop::Start() {
  auto* strings = LocalizingStringManager::Inst();
  if (engine::Text* count = textJewelCount.Get()) count->text = "+" + std::to_string(jewelCount);
  if (engine::Text* price = textJewelPrice.Get()) strings->SetLangValue(price, kPriceKey);
  if (engine::Text* previous = textPrevDiscountPrice.Get()) strings->SetLangValue(previous, kPriceKey);
  if (engine::Text* more = textJewelMore.Get()) {
    // A bonus of 0 hides the label, and its text is then left alone.
    more->gameObject()->SetActive(morePercent != 0);
    if (morePercent != 0) {
      more->text = StringFormat::Format(strings->GetLangValue("POPUP_JEWEL_SHOP_MORE_JEWEL"),
                                        morePercent);
    }
  }
}
