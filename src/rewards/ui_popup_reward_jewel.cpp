/*
 * Shows an amount of jewels and leads both ways out, the confirm button and a watched advert, into
 * one coroutine that blocks input, plays the jewel effect and then removes the popup. The advert
 * path first pays the shown amount again. closing_ lets only the first of the two in, and
 * inputBlocked_ records whether this popup still has to give the event system back.
 */
#include "rewards/ui_popup_reward_jewel.h"

#include <string>

#include "adverts/ad_manager.h"
#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "engine/core/ease.h"
#include "engine/core/tween.h"
#include "rewards/daily_bonus.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/ui_manager.h"

void UIPopupRewardJewel::SetData(int count, ByWhere where) {
  recvJewelCount = count;
  byWhere = where;
  if (engine::Text* text = TextRecvedJewelCount.Get()) text->text = "+" + std::to_string(count);
  if (engine::GameObject* button = ObjButtonByAD.Get()) button->SetActive(where == ByWhere::RewardDailyQuest);
}

void UIPopupRewardJewel::Start() {
  if (engine::GameObject* panel = ObjMainPanel.Get()) {
    // Read before the shrink because it is the tween's target; read afterwards, the panel would
    // stay at 0.2.
    const engine::Vec2 full = panel->transform().localScale;
    panel->transform().localScale = {0.2f, 0.2f};
    engine::ScaleTo(panel, full, 0.5f).SetEase(engine::Ease::InOutBack).SetUnscaled();
  }
  SoundSFX::Play(SFXIndex::GetJewelInShop2);
}

void UIPopupRewardJewel::OnDestroy() {
  if (inputBlocked_ && UIManager::Exists()) UIManager::Inst()->EnableEventSystem();
}

void UIPopupRewardJewel::OnEventClose() {
  if (closing_) return;
  SoundSFX::Play(SFXIndex::Click);
  closing_ = true;
  StartRoutine(PlayEffectGetJewel());
}

void UIPopupRewardJewel::OnPressDoubleJewelByAD() {
  if (closing_ || doubled_) return;
  // The advert can outlast the popup, so the callback holds a Ref and does nothing once the popup
  // is gone.
  engine::Ref<UIPopupRewardJewel> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (UIPopupRewardJewel* popup = self.Get()) popup->OnDoubledByAD();
  });
}

void UIPopupRewardJewel::OnDoubledByAD() {
  // Tested again because the confirm button may have been pressed between the request and the
  // reward.
  if (closing_ || doubled_) return;
  doubled_ = true;
  closing_ = true;
  // With 25 jewels shown and already paid, this brings the total to 50.
  PlayerDataManager::Inst()->IncreaseJewel(recvJewelCount, AppEventManager::EarnedBy::ETC);
  StartRoutine(PlayEffectGetJewel());
}

engine::Routine UIPopupRewardJewel::PlayEffectGetJewel() {
  auto* ui = UIManager::Inst();
  ui->DisableEventSystem();
  inputBlocked_ = true;
  if (engine::GameObject* button = ObjButton.Get())
    ui->ShowGetJewelEffect(button->Parent(), button->transform().localPosition);
  co_await engine::SecondsRealtime{0.5f};
  ui->EnableEventSystem();
  inputBlocked_ = false;
  // Copied out now, since no member may be read after the close below.
  const ByWhere where = byWhere;
  Popup::OnEventClose();  // this popup is gone from here on
  if (where != ByWhere::DailyBonus) co_return;
  if (DailyBonus::GetDailyBonusRemainCount() > 0) PopupManager::Inst()->Open(PopupType::PopupDailyBonus);
  PlayerDataManager::Inst()->CheckKorThanksGivingDayPopup();
}
