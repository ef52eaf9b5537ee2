/*
 * Runs the jewel shop's advert reward: a press shows the video, its callback starts the effect
 * routine, and the routine pays the jewels and refreshes the count. adRewardReachedStep records
 * how far the player got, and closing the popup reports it.
 */
#include "shop/jewel_shop_popup.h"

#include "adverts/ad_network_manager.h"
#include "adverts/irv_manager.h"
#include "data/player_data_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_manager.h"

void JewelShopPopup::Start() {
  adRewardReachedStep = AppEventManager::AdRewardReachedStep::Popup_Opened;
  RefreshJewel();
}

void JewelShopPopup::RefreshJewel() {
  if (engine::Text* label = textCurJewel.Get()) label->text = std::to_string(PlayerDataManager::Inst()->JewelCount.Get());
}

void JewelShopPopup::OnPressShowAd() {
  SoundSFX::Play(SFXIndex::Click);
  // Returns before the step changes, so an offline press is not reported as a click on the advert.
  if (IRVManager::Inst()->OpenOfflinePopupIfOffline()) return;
  adRewardReachedStep = AppEventManager::AdRewardReachedStep::Clicked_ADWatching_Button;
  // The video can outlast the popup, so the callback checks the Ref before using it.
  engine::Ref<JewelShopPopup> self(this);
  AdNetworkManager::Inst()->ShowRewardVideoAd(
      AppEventManager::AdPlacement::Free_Jewel,
      [self] {
        if (JewelShopPopup* shop = self.Get()) shop->PurchaseJewelWithAd();
      },
      {});
}

void JewelShopPopup::PurchaseJewelWithAd() {
  adRewardReachedStep = AppEventManager::AdRewardReachedStep::Completed;
  StartRoutine(PlayEffectPurchaseJewel(0, itemAd ? itemAd->jewelCount : 0, AppEventManager::EarnedBy::Reward_AD));
}

engine::Routine JewelShopPopup::PlayEffectPurchaseJewel(int position, int jewels, AppEventManager::EarnedBy earnedBy) {
  UIManager::Inst()->HideLoading();
  // A position past the list uses the last effect. With an empty list size() - 1 wraps round, but
  // slot is then never used as an index.
  const std::size_t slot = std::min(static_cast<std::size_t>(position), effPurchaseJewel.size() - 1);
  engine::GameObject* effect = effPurchaseJewel.empty() ? nullptr : effPurchaseJewel[slot].Get();
  if (effect) effect->SetActive(true);
  const float delay = EffectDelay(position);
  // The jewels are paid once, either here or after the delay, as PaysAtEffectStart decides.
  if (PaysAtEffectStart()) PlayerDataManager::Inst()->IncreaseJewel(jewels, earnedBy);
  co_await engine::Seconds{delay};
  if (!PaysAtEffectStart()) PlayerDataManager::Inst()->IncreaseJewel(jewels, earnedBy);
  RefreshJewel();
  // Brings the two waits to 2.083 seconds together: a delay of 0.5 leaves 1.583.
  co_await engine::Seconds{2.083f - delay};
  if (effect) effect->SetActive(false);
}

void JewelShopPopup::OnEventClose() {
  // Closing destroys the popup at once: keep what the report needs.
  const AppEventManager::AdRewardReachedStep step = adRewardReachedStep;
  Popup::OnEventClose();
  SoundSFX::Play(SFXIndex::Click);
  AppEventManager::Inst()->SendAppEventAdRewardConversionRate(AppEventManager::AdPlacement::Free_Jewel, step);
}
