#pragma once
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "data/mono_singleton.h"
#include "data/pref_keys.h"
#include "data/quest_sheet.h"
#include "engine/base/random_seed.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "play/game_mode.h"
#include "rewards/today_quest_data.h"

// Today's three daily quests, one per group of the quest sheet: drawn once per
// local day, advanced by the rounds, claimed for jewels, and stored at once.
class QuestManager : public MonoSingleton<QuestManager> {
 public:
  static constexpr std::string_view KEY_DAILY_QUEST_DATE = PrefKeys::LastDailyQuestDate.key;
  static constexpr int kGroupCount = 3;

  std::vector<QuestSheetCustomData> dicQuestSheetDatas;     // sheet order
  engine::Ref<engine::GameObject> objDailyQuestClearAlarm;  // the lobby badge

  const TodayQuestData& GetTodayQuestData() const { return todayQuestData; }

  // Advances every quest of today with that condition, up to its target.
  void ClearQuest(QuestClearType clearType, int clearCount);
  // What an ended round of that tier (-1 to 5) and mode advances: its plays, stars and crowns.
  void ClearRoundQuests(int tier, GameMode mode);
  // Claims quest `listIndex` (0..2); false, paying nothing, unless it is complete and unclaimed.
  bool RecvReward(int listIndex);
  // Claims the all-clear reward (twice the amount after an advert); false, paying
  // nothing, unless all three are claimed and it is not.
  bool RecvAllCompleteReward(bool byAD);
  bool ExistRecvReward() const;
  // Null when the sheet has no quest `questIndex`.
  const QuestSheetCustomData* GetQuestSheetCustomData(int questIndex) const;
  // The sheet record of today's quest `listIndex`, or null.
  const QuestSheetCustomData* SheetOfQuest(int listIndex) const;
  bool IsComplete(int listIndex) const;
  void CheckRefreshQuest(bool isResume);
  void SetNewQuest();
  void SaveQuestProgress();
  // The badge shown exactly while a reward waits; the lobby calls it when it builds the badge.
  void RefreshBadge();
  // Draws come from this source; a fixed seed gives the same quests again.
  void SetRandomSeed(std::uint32_t seed) { random.seed(seed); }

 protected:
  void Start() override;
  // Watches for the app coming back from the background.
  void Update() override;

 private:
  void LoadSheet();
  bool LoadStoredProgress();
  void ShowBadge(bool shown);

  TodayQuestData todayQuestData;
  std::mt19937 random{engine::NextRandomSeed()};
  bool sheetLoaded_ = false;
  bool wasPaused_ = false;
};
