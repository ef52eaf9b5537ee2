/*
 * Fills three quest rows from the quest sheets and today's progress, then lets the player claim
 * each reward and the all-clear reward. The texts are written once at the start, while buttons and
 * completion marks are redrawn after each single claim and when the app resumes. Claiming a single
 * quest keeps the popup open; claiming the all-clear reward closes it first and then opens the
 * reward popup. One flag marks that the popup is leaving, and every claim and close checks it.
 */
#include "rewards/ui_popup_daily_quest.h"

#include <string>

#include "adverts/ad_network_manager.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "play/shown.h"
#include "rewards/quest_manager.h"
#include "rewards/ui_popup_reward_jewel.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_manager.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
  if (engine::Text* t = label.Get()) t->text = std::move(text);
}

UIPopupRewardJewel* OpenRewardPopup(int jewels, UIPopupRewardJewel::ByWhere byWhere) {
  auto* popup = dynamic_cast<UIPopupRewardJewel*>(PopupManager::Inst()->Open(PopupType::PopupRewardJewel));
  if (popup) popup->SetData(jewels, byWhere);
  return popup;
}

}  // namespace

void UIPopupDailyQuest::Start() {
  // These must be hidden here, since RefreshView only turns them on.
  for (const auto& o : ObjsActiveByAllComplete) SetShown(o, false);
  SetShown(ObjShareButton, false);
  const auto* quests = QuestManager::Inst();
  const auto* strings = LocalizingStringManager::Inst();
  int completed = 0;
  for (int i = 0; i < NUM_MISSION; ++i) {
    const QuestSheetCustomData* sheet = quests->SheetOfQuest(i);
    // A quest without a sheet keeps its row untouched and adds nothing to the completed count.
    if (!sheet) continue;
    const QuestData& quest = quests->GetTodayQuestData().questDatas[i];
    SetText(TextTitle[i], strings->GetLangValue("QUEST_TITLE_" + sheet->cleartype));
    SetText(TextDesc[i], StringFormat::Format(strings->GetLangValue("QUEST_DESC_" + sheet->cleartype), sheet->param1));
    SetText(TextRewardJewelCount[i], std::to_string(sheet->jewel));
    SetText(TextMissionProgress[i], StringFormat::Format("{0} / {1}", quest.progress, sheet->param1));
    // The share button takes the place of this quest's claim button until RefreshView finds the
    // quest complete or claimed.
    if (sheet->questClearType == QuestClearType::SHARE_WITH_FRIENDS && ObjShareButton && ObjButtonsClaim[i]) {
      ObjShareButton->transform().localPosition = ObjButtonsClaim[i]->transform().localPosition;
      SetShown(ObjShareButton, true);
    }
    // Adds 1 for a complete quest and 0 otherwise, so two complete quests read "2 / 3".
    completed += quests->IsComplete(i);
  }
  SetText(TextAllCompleteRewardJewelCount,
          std::to_string(PlayerDataManager::Inst()->dailyQuestAllClearRewardJewelCount));
  SetText(TextAllMissionProgress, StringFormat::Format("{0} / {1}", completed, NUM_MISSION));
  RefreshView();
}

void UIPopupDailyQuest::Update() {
  const bool paused = UIManager::Inst()->IsAppPause;
  // Runs only on the first frame after a pause ends, not on each unpaused frame.
  if (wasPaused_ && !paused) RefreshView();
  wasPaused_ = paused;
}

void UIPopupDailyQuest::RefreshView() {
  const auto* quests = QuestManager::Inst();
  const TodayQuestData& today = quests->GetTodayQuestData();
  // Starts false for an empty list, so a day without quests doesn't count as all claimed. A
  // missing sheet or one unclaimed quest also makes it false.
  bool allClaimed = !today.questDatas.empty();
  for (int i = 0; i < NUM_MISSION; ++i) {
    const QuestSheetCustomData* sheet = quests->SheetOfQuest(i);
    const bool claimed = sheet && today.questDatas[i].isRecvReward;
    const bool complete = quests->IsComplete(i);
    allClaimed = allClaimed && claimed;
    SetShown(ObjInfoCompleted[i], claimed);
    if (claimed) {
      SetShown(ObjButtonsClaim[i], false);
    } else if (complete) {
      SetShown(ObjButtonsClaim[i], true);
    }
    if (sheet && sheet->questClearType == QuestClearType::SHARE_WITH_FRIENDS && (complete || claimed)) {
      SetShown(ObjShareButton, false);
    }
  }
  SetShown(ObjInfoAllCompleted, false);
  // The all-clear part has two stages: its objects appear once all three rewards are claimed, and
  // the completed mark appears only after the all-clear reward is taken too.
  if (!allClaimed) return;
  for (const auto& o : ObjsActiveByAllComplete) SetShown(o, true);
  if (!today.isAllCompleteRecvReward) return;
  SetShown(ObjInfoAllCompleted, true);
  if (engine::Button* button = ButtonAllCompleteReward.Get()) button->interactable = false;
}

void UIPopupDailyQuest::OnPressRecvRewardQuest(int index) {
  if (leaving_) return;
  auto* quests = QuestManager::Inst();
  // A refused claim changes nothing on screen and opens no reward popup.
  if (!quests->RecvReward(index)) return;
  RefreshView();
  OpenRewardPopup(quests->SheetOfQuest(index)->jewel, UIPopupRewardJewel::ByWhere::RewardDailyQuest);
}

void UIPopupDailyQuest::OnPressRecvRewardAllComplete() {
  // The leaving check comes first, so a press during closing never reaches the quest manager.
  if (leaving_ || !QuestManager::Inst()->RecvAllCompleteReward(false)) return;
  ShowAllClearReward(PlayerDataManager::Inst()->dailyQuestAllClearRewardJewelCount, false);
}

void UIPopupDailyQuest::OnPressRecvRewardAllCompleteByAD() {
  if (leaving_) return;
  engine::Ref<UIPopupDailyQuest> self(this);
  AdNetworkManager::Inst()->ShowRewardVideoAd(
      AppEventManager::AdPlacement::Daily_Quest,
      [self] {
        UIPopupDailyQuest* popup = self.Get();
        // The reward is claimed only when this callback runs, and the state is tested again
        // because the popup may have closed during the advert.
        if (!popup || popup->leaving_ || !QuestManager::Inst()->RecvAllCompleteReward(true)) return;
        // The advert route shows twice the all-clear amount: 30 becomes 60.
        popup->ShowAllClearReward(2 * PlayerDataManager::Inst()->dailyQuestAllClearRewardJewelCount, true);
      },
      {});
}

void UIPopupDailyQuest::ShowAllClearReward(int jewels, bool byAD) {
  // Set before closing, so later presses are ignored. The base close is called directly because
  // this class's own OnEventClose would return at once with the flag set.
  leaving_ = true;
  Popup::OnEventClose();  // this popup is gone from here on
  OpenRewardPopup(jewels, byAD ? UIPopupRewardJewel::ByWhere::ETC : UIPopupRewardJewel::ByWhere::RewardDailyQuest);
}

void UIPopupDailyQuest::OnPressButtonShare() { SoundSFX::Play(SFXIndex::Click); }

void UIPopupDailyQuest::OnEventClose() {
  if (leaving_) return;
  leaving_ = true;
  SoundSFX::Play(SFXIndex::Click);
  Popup::OnEventClose();
}
