#include <gtest/gtest.h>

#include "data/player_data_manager.h"
#include "play/auto_player.h"
#include "rewards/quest_manager.h"
#include "round_charts.h"

namespace {

class RoundEndTest : public RoundTest {
 protected:
  // Today's crown quest, made long enough to show every crown a round counts (the shipped
  // ones stop at 3, which any count past 3 also reaches); -1 when today has none.
  int LongCrownQuest() {
    QuestManager& quests = *QuestManager::Inst();
    for (QuestSheetCustomData& sheet : quests.dicQuestSheetDatas) {
      if (sheet.questClearType == QuestClearType::GET_SONG_CROWN_COUNT) sheet.param1 = 30;
    }
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
      quests.SetRandomSeed(seed);
      quests.SetNewQuest();
      for (int i = 0; i < QuestManager::kGroupCount; ++i) {
        const QuestSheetCustomData* sheet = quests.SheetOfQuest(i);
        if (sheet && sheet->questClearType == QuestClearType::GET_SONG_CROWN_COUNT) return i;
      }
    }
    return -1;
  }
  int Progress(int quest) {
    return QuestManager::Inst()->GetTodayQuestData().questDatas[static_cast<std::size_t>(quest)].progress;
  }
};

// Endless tiers go on past the third crown (tier 5), but a round counts three crowns at most.
TEST_F(RoundEndTest, AnEndlessRoundPastTheThirdCrownCountsThreeCrownsForTheQuests) {
  PlayerDataManager::Inst()->IsFirstPlayBySession = false;  // the endless button shows
  EnterRound(ShortSong());
  const int quest = LongCrownQuest();
  ASSERT_GE(quest, 0);
  ASSERT_EQ(Progress(quest), 0);
  auto* player = world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  player->mode = GameMode::Endless;
  ASSERT_TRUE(StepUntil([this] { return game().tier >= 7; }, 120));
  player->SetEnabled(false);  // the next row goes by untouched
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::PopupContinueGame; }, 10));
  h().StepSeconds(0.5f);  // the offer's opening settles
  engine::GameObject* giveUp = popups().CurrentPopup->gameObject()->Find("MainPanel/ButtonGiveUp");
  ASSERT_TRUE(giveUp && giveUp->activeInHierarchy());
  h().Tap(giveUp->transform().WorldPosition());
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::PopupGameResult; }, 10));
  EXPECT_EQ(Progress(quest), 3);
}

}  // namespace
