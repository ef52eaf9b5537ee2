/*
 * Shows the daily bonus popup, pays one claim and hands over to the reward popup. The first claim
 * of the day is paid straight from its button; a later one waits for an advert, whose callback
 * leads into the same claim. Both routes end in one method that pays at most once per popup, and
 * closing by hand is ignored after that.
 */
#include "rewards/ui_popup_daily_bonus.h"

#include <algorithm>
#include <string>

#include "adverts/ad_manager.h"
#include "engine/core/ease.h"
#include "engine/core/tween.h"
#include "play/shown.h"
#include "rewards/daily_bonus.h"
#include "rewards/ui_popup_reward_jewel.h"
#include "shop/in_app_package_data.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"

void UIPopupDailyBonus::Start() {
  // A remaining count of zero or less is treated as 1, so the number shown is never below 1.
  const int remain = std::max(1, DailyBonus::GetDailyBonusRemainCount());
  const bool firstOfDay = remain == DailyBonus::kClaimsPerDay;
  SetShown(ObjButtonClaim, firstOfDay);
  SetShown(ObjButtonViewAD, !firstOfDay);
  SetShown(ObjCloseButton, !firstOfDay);
  if (!firstOfDay) {
    if (engine::Text* text = TextRemainADCount.Get()) text->text = std::to_string(remain);
  }
  rewardJewelCount = DailyBonus::NextRewardJewelCount();
  if (engine::Text* text = TextRewardJewelCount.Get()) text->text = "+" + std::to_string(rewardJewelCount);
  if (engine::GameObject* panel = ObjMainPanel.Get()) {
    // The full scale is read before the panel is shrunk, because it is where the tween must end.
    const engine::Vec2 full = panel->transform().localScale;
    panel->transform().localScale = {0.4f, 0.4f};
    engine::ScaleTo(panel, full, 0.4f).SetEase(engine::Ease::OutBack).SetUnscaled();
  }
}

void UIPopupDailyBonus::OnPressClaim() {
  SoundSFX::Play(SFXIndex::Click);
  Claim(false);
}

void UIPopupDailyBonus::OnPressViewAD() {
  if (claimed_) return;
  waitingForAdvert_ = true;
  // The popup may be gone when the advert ends, so the callback holds a reference it can test, not
  // a bare pointer.
  engine::Ref<UIPopupDailyBonus> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (UIPopupDailyBonus* popup = self.Get()) popup->OnRewardedByAD();
  });
}

void UIPopupDailyBonus::OnRewardedByAD() {
  // The flag is used up here, so a second callback for the same advert pays nothing.
  if (!waitingForAdvert_) return;
  waitingForAdvert_ = false;
  Claim(true);
}

void UIPopupDailyBonus::Claim(bool byAD) {
  if (claimed_) return;
  claimed_ = true;
  // Copied to a local because the member can't be read once the popup has closed.
  const int shown = rewardJewelCount;
  const bool paid = DailyBonus::RecvDailyBonus();
  Popup::OnEventClose();  // this popup is gone from here on
  if (!paid) return;
  if (byAD) InAppPackageData::Inst()->OnEventRewardJewelByWatchAD();
  if (auto* popup = dynamic_cast<UIPopupRewardJewel*>(PopupManager::Inst()->Open(PopupType::PopupRewardJewel))) {
    popup->SetData(shown, UIPopupRewardJewel::ByWhere::DailyBonus);
  }
}

void UIPopupDailyBonus::OnPressCloseButtonByUser() {
  if (claimed_) return;
  SoundSFX::Play(SFXIndex::Click);
  Popup::OnEventClose();
}
