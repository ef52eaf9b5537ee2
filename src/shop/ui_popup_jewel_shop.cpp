/*
 * Handles the presses of the jewel shop: buying an item, touching the cat and asking to restore
 * purchases. A purchase passes the offline check and then hands over to the base class's effect
 * routine, which takes the amount to pay and its source. The cat pays its bonus directly, but only
 * while canRecvBonusJewel is set; it starts false, and the discount shop's Start sets it when the
 * last bonus fell on another day.
 */
#include "shop/ui_popup_jewel_shop.h"

#include "adverts/irv_manager.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/core/tween.h"
#include "ui/jewel_reward_receiver.h"
#include "ui/popup_manager.h"
#include "ui/simple_popup_manager.h"
#include "ui/sound_sfx.h"

void UIPopupJewelShop::OnPressPurchaseButton(int index) {
  SoundSFX::Play(SFXIndex::Click);
  if (IRVManager::Inst()->OpenOfflinePopupIfOffline()) return;
  buyingItemIndex = index;
  // Nothing costs money: the item's jewels are the player's at once, with its effect.
  const ItemJewelShop* item = index >= 0 && index < static_cast<int>(itemNormal.size()) ? itemNormal[index].Get() : nullptr;
  if (item) StartRoutine(PlayEffectPurchaseJewel(index, item->jewelCount, AppEventManager::EarnedBy::ETC));
}

// Positions 0 and 1 give 1.0, position 2 gives 1.083 and later ones 1.417.
float UIPopupJewelShop::EffectDelay(int position) const {
  if (position == 2) return 1.083f;
  return position > 2 ? 1.417f : 1.0f;
}

void UIPopupJewelShop::PlayCatBody() {
  engine::GameObject* cat = AnimatorCat.Get();
  if (!cat) return;
  // A quick second touch can catch the cat half squashed; the reset makes each squash start from
  // full size. Two yoyo loops go out and back.
  cat->transform().localScale = {1, 1};
  engine::ScaleTo(cat, {1.12f, 0.9f}, 0.12f).SetLoops(2, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuad);
}

void UIPopupJewelShop::OnPressCat() {
  SoundSFX::Play(SFXIndex::GameStartButton_0);
  PlayCatBody();
  if (!canRecvBonusJewel) return;
  // Touches count only while the bonus is open, and exactly the tenth one goes on to pay.
  if (++catClickCount != kCatTouchesForBonus) return;
  canRecvBonusJewel = false;
  // The saved time is what the discount shop's Start compares, so it closes the bonus for the rest
  // of the day.
  PrefKeys::LastJewelShopBonus.Set(engine::Clock::Now());
  PlayerDataManager::Inst()->IncreaseJewel(BONUS_JEWEL_BY_PRESS_CAT, AppEventManager::EarnedBy::Jewel_Shop_Touch_Cat);
  auto* reward = dynamic_cast<JewelRewardReceiver*>(PopupManager::Inst()->Open(PopupType::PopupRewardJewel));
  if (reward) reward->SetData(BONUS_JEWEL_BY_PRESS_CAT, JewelRewardReceiver::ByWhere::ETC);
  RefreshJewel();
}

void UIPopupJewelShop::OnPressRestorePurchase() {
  SimplePopupManager* box = SimplePopupManager::Instance();
  if (!box) return;
  box->CreatePopup(LocalizingStringManager::Inst()->GetLangValue("ASK_POPUP_IOS_RESTORE_PURCHASE_MESSAGE"));
  // The answer comes later, when the shop may be gone, so the button holds a Ref and tests it.
  engine::Ref<UIPopupJewelShop> self(this);
  box->AddButton("Yes", [self] {
    if (UIPopupJewelShop* shop = self.Get()) shop->OnPressRestorePurchaseOKButton();
  });
  box->AddButton("No", [] { engine::Debug::Log("clicked on no"); });
  box->ShowPopup();
}
