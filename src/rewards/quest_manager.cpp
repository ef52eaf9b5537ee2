/*
 * Draws one quest per sheet group for the day, counts play towards them and pays jewels for
 * finished ones. At start the sheet is read first, then the stored day decides between a new draw
 * and the saved progress, and the badge comes last because it is worked out from that progress.
 * Later calls pass through today's quest list, where a position is looked up as a quest number in
 * the sheet to find its target and reward. Claims mark and store the flag before any jewels are
 * added.
 */
#include "rewards/quest_manager.h"

#include <algorithm>

#include "analytics/app_event_manager.h"
#include "data/player_data_manager.h"
#include "data/utils.h"
#include "engine/base/log.h"
#include "lobby/banner_manager.h"
#include "lobby/banner_quest_progress.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

void QuestManager::Start() {
  LoadSheet();
  CheckRefreshQuest(false);
  RefreshBadge();
}

void QuestManager::Update() {
  const bool paused = UIManager::Inst()->IsAppPause;
  // Acts on the single frame where the pause ends, so the day is compared once per return and not
  // every frame.
  if (wasPaused_ && !paused) CheckRefreshQuest(true);
  wasPaused_ = paused;
}

void QuestManager::LoadSheet() {
  if (sheetLoaded_) return;
  // Set before loading, so the sheet is read once and later calls leave the records where they
  // are.
  sheetLoaded_ = true;
  dicQuestSheetDatas = QuestSheet::Load().dataArray;
}

// The pointer aims into dicQuestSheetDatas, so it holds only while that vector is unchanged. With
// duplicate numbers the first row wins.
const QuestSheetCustomData* QuestManager::GetQuestSheetCustomData(int questIndex) const {
  auto it = std::find_if(dicQuestSheetDatas.begin(), dicQuestSheetDatas.end(),
                         [questIndex](const QuestSheetCustomData& d) { return d.index == questIndex; });
  return it == dicQuestSheetDatas.end() ? nullptr : &*it;
}

const QuestSheetCustomData* QuestManager::SheetOfQuest(int listIndex) const {
  const auto& quests = todayQuestData.questDatas;
  if (listIndex < 0 || listIndex >= static_cast<int>(quests.size())) return nullptr;
  return GetQuestSheetCustomData(quests[listIndex].index);
}

bool QuestManager::IsComplete(int listIndex) const {
  const QuestSheetCustomData* sheet = SheetOfQuest(listIndex);
  // The null check also covers a bad listIndex, because SheetOfQuest tests the range before
  // questDatas is indexed here. A quest whose number has left the sheet counts as incomplete.
  return sheet && todayQuestData.questDatas[listIndex].progress >= sheet->param1;
}

void QuestManager::CheckRefreshQuest(bool isResume) {
  LoadSheet();
  if (Utils::IsDifferentDay(PrefKeys::LastDailyQuestDate.Get())) {
    SetNewQuest();
    auto* popups = PopupManager::Inst();
    // An open daily popup was filled before the new draw, so it is closed rather than left over
    // replaced quests.
    if (popups->CurrentPopupType == PopupType::PopupDailyQuest && popups->CurrentPopup) popups->Close();
    RefreshBadge();
    return;
  }
  // On a resume within the same day the progress is already in memory, so the stored text is not
  // read over it.
  if (isResume) return;
  // Unreadable progress of today cannot be repaired: today's quests are drawn again.
  if (!LoadStoredProgress()) {
    engine::Debug::LogWarning("DailyQuestProgress is not readable; today's quests are drawn again");
    SetNewQuest();
  }
}

bool QuestManager::LoadStoredProgress() {
  std::optional<TodayQuestData> stored = TodayQuestData::FromJson(PrefKeys::DailyQuestProgress.Get(), kGroupCount);
  if (!stored) return false;
  todayQuestData = std::move(*stored);
  return true;
}

void QuestManager::SetNewQuest() {
  LoadSheet();
  PrefKeys::LastDailyQuestDate.Set(engine::Clock::Now());
  todayQuestData = TodayQuestData{};
  // Groups are drawn in order 1 to 3, so list position 0 holds group 1. FromJson later insists on
  // the same kGroupCount entries.
  for (int group = 1; group <= kGroupCount; ++group) {
    std::vector<std::int32_t> numbers;
    for (const QuestSheetCustomData& row : dicQuestSheetDatas) {
      if (row.type == group) numbers.push_back(row.index);
    }
    // Quest 1 stands in when the sheet has no row for the group, which keeps the list at full
    // length.
    std::int32_t chosen = 1;
    if (!numbers.empty()) {
      std::uniform_int_distribution<std::size_t> pick(0, numbers.size() - 1);
      chosen = numbers[pick(random)];
    }
    todayQuestData.questDatas.push_back(QuestData{chosen, 0, false});
  }
  SaveQuestProgress();
}

void QuestManager::SaveQuestProgress() {
  const std::string json = todayQuestData.ToJson();
  engine::Debug::Log(json);
  PrefKeys::DailyQuestProgress.Set(json);
}

void QuestManager::ClearQuest(QuestClearType clearType, int clearCount) {
  if (clearCount <= 0) return;
  bool firstCompletion = true;
  auto& quests = todayQuestData.questDatas;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    const QuestSheetCustomData* sheet = GetQuestSheetCustomData(quests[i].index);
    QuestData& quest = quests[i];
    // Quests already at their target are passed over, so a completion is announced once and not
    // again by later rounds.
    if (!sheet || sheet->questClearType != clearType || quest.progress >= sheet->param1) continue;
    // The sum is made in 64 bits so a large clearCount cannot overflow, then cut to the target:
    // progress 4 of 5 plus 3 gives 5.
    quest.progress =
        static_cast<std::int32_t>(std::min<std::int64_t>(sheet->param1, std::int64_t{quest.progress} + clearCount));
    if (quest.progress < sheet->param1 || quest.isRecvReward) continue;
    SaveQuestProgress();
    // One call can finish several quests, but only the first opens a banner.
    if (firstCompletion) {
      firstCompletion = false;
      if (auto* banner = dynamic_cast<BannerQuestProgress*>(BannerManager::Inst()->Open(BannerType::QuestProgress))) {
        banner->SetQuestIndex(*sheet, quest.progress);
      }
      ShowBadge(true);
    }
  }
}

void QuestManager::ClearRoundQuests(int tier, GameMode mode) {
  ClearQuest(QuestClearType::PLAY_SONG, 1);
  ClearQuest(mode == GameMode::Endless ? QuestClearType::PLAY_SONG_HARD : QuestClearType::PLAY_SONG_NORMAL, 1);
  // One crown alone (tier 3) advances neither stars nor crowns.
  if (tier >= 0 && tier <= 2) ClearQuest(QuestClearType::GET_SONG_STAR_COUNT, tier + 1);
  // Tier 4 counts as 2 crowns and tier 5 as 3, while tiers 0 to 2 above count as 1 to 3 stars.
  if (tier >= 4) ClearQuest(QuestClearType::GET_SONG_CROWN_COUNT, tier - 2);
}

bool QuestManager::RecvReward(int listIndex) {
  if (!IsComplete(listIndex) || todayQuestData.questDatas[listIndex].isRecvReward) {
    engine::Debug::LogWarning("quest " + std::to_string(listIndex) + " has no reward to claim");
    return false;
  }
  // Marked and stored before paying, so a repeated call fails the check above. SheetOfQuest cannot
  // be null below, since IsComplete has already found the record.
  todayQuestData.questDatas[listIndex].isRecvReward = true;
  SaveQuestProgress();
  PlayerDataManager::Inst()->IncreaseJewel(SheetOfQuest(listIndex)->jewel, AppEventManager::EarnedBy::Daily_Quest);
  RefreshBadge();
  return true;
}

bool QuestManager::RecvAllCompleteReward(bool byAD) {
  const auto& quests = todayQuestData.questDatas;
  // The empty test is needed because all_of is true for an empty list, which would make the reward
  // claimable without quests.
  const bool allClaimed =
      !quests.empty() && std::all_of(quests.begin(), quests.end(), [](const QuestData& q) { return q.isRecvReward; });
  if (!allClaimed || todayQuestData.isAllCompleteRecvReward) {
    engine::Debug::LogWarning("the all-clear reward is not there to claim");
    return false;
  }
  todayQuestData.isAllCompleteRecvReward = true;
  SaveQuestProgress();
  auto* player = PlayerDataManager::Inst();
  const int count = player->dailyQuestAllClearRewardJewelCount;
  using EarnedBy = AppEventManager::EarnedBy;
  player->IncreaseJewel(byAD ? 2 * count : count,
                        byAD ? EarnedBy::Daily_Quest_All_Complete_By_AD : EarnedBy::Daily_Quest_All_Complete);
  // Every quest is claimed by now and so is this reward, so the badge can go off without asking
  // ExistRecvReward.
  ShowBadge(false);
  return true;
}

bool QuestManager::ExistRecvReward() const {
  const auto& quests = todayQuestData.questDatas;
  if (quests.empty()) return false;
  bool allComplete = true;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    const bool complete = IsComplete(static_cast<int>(i));
    if (complete && !quests[i].isRecvReward) return true;
    allComplete = allComplete && complete;
  }
  // Reached only when no finished quest is unclaimed. If all are complete, all are claimed too,
  // and just the all-clear reward can still be waiting.
  return allComplete && !todayQuestData.isAllCompleteRecvReward;
}

void QuestManager::RefreshBadge() { ShowBadge(ExistRecvReward()); }

void QuestManager::ShowBadge(bool shown) {
  if (engine::GameObject* badge = objDailyQuestClearAlarm.Get()) badge->SetActive(shown);
}
