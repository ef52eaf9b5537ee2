#include "shop/ui_popup_jewel_shop_discount.h"

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/utils.h"
#include "ui/jewel_reward_receiver.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"

void UIPopupJewelShopDiscount::Start() {
  UIPopupJewelShop::Start();
  // Absent, the last bonus reads as a day ago, so the very first opening may pay.
  if (Utils::IsDifferentDay(PrefKeys::LastJewelShopBonus.Get())) canRecvBonusJewel = true;
}

void UIPopupJewelShopDiscount::OnPressShowAd() {
  SoundSFX::Play(SFXIndex::Click);
  PlayerDataManager::Inst()->IncreaseJewel(kFreeJewels, AppEventManager::EarnedBy::Reward_AD);
  auto* reward = dynamic_cast<JewelRewardReceiver*>(PopupManager::Inst()->Open(PopupType::PopupRewardJewel));
  if (reward) reward->SetData(kFreeJewels, JewelRewardReceiver::ByWhere::ETC);
  RefreshJewel();
}
