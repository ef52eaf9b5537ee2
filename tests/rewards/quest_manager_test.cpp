/*
 * Checks the quest rules on the stored data, without opening the quest popup: drawing, progress,
 * claims, change of date and unreadable saves. Run starts the store anew from the preferences, so
 * a second Run in a test shows what had really been saved. Tests prepare the clock or the
 * preference keys first, call Run, advance quests with ClearQuest and read back the progress or
 * the balance.
 */
#include "rewards/quest_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "reward_store.h"
#include "ui/ui_manager.h"

namespace {

using Type = QuestClearType;

// Gives short access to the quests and the balance. The managers are looked up at each call, so
// nothing is held across a Run.
class QuestManagerTest : public RewardStoreTest {
 protected:
  QuestManager& quests() { return *QuestManager::Inst(); }
  std::vector<int> Progress() {
    std::vector<int> out;
    for (const QuestData& q : quests().GetTodayQuestData().questDatas) out.push_back(q.progress);
    return out;
  }
  int Jewels() { return PlayerDataManager::Inst()->JewelCount; }
  // The counts are the targets of the three quests that a draw gives here: 2 songs, 3 stars and 3
  // crowns.
  void CompleteAll() {
    quests().ClearQuest(Type::PLAY_SONG, 2);
    quests().ClearQuest(Type::GET_SONG_STAR_COUNT, 3);
    quests().ClearQuest(Type::GET_SONG_CROWN_COUNT, 3);
  }
};

TEST_F(QuestManagerTest, FirstStartDrawsOneQuestPerGroupAndStoresThemAtOnce) {
  Run();
  const auto& today = quests().GetTodayQuestData();
  ASSERT_EQ(today.questDatas.size(), 3u);
  // Compares the whole text, so a change of field name or order, which would make existing saves
  // unreadable, fails here.
  EXPECT_EQ(PrefKeys::DailyQuestProgress.Get(),
            R"({"questDatas":[{"index":1,"progress":0,"isRecvReward":false},)"
            R"({"index":2,"progress":0,"isRecvReward":false},)"
            R"({"index":3,"progress":0,"isRecvReward":false}],"isAllCompleteRecvReward":false})");
  EXPECT_FALSE(quests().ExistRecvReward());
  // The sheet's clear type is read without regard to case.
  EXPECT_EQ(quests().SheetOfQuest(1)->questClearType, Type::GET_SONG_STAR_COUNT);
}

// Progress is capped at the target, zero and negative counts change nothing, and a type that is
// not among today's quests is ignored. Three single plays against a target of 2 end at 2.
TEST_F(QuestManagerTest, ProgressStopsAtTheTarget) {
  struct Case {
    Type type;
    std::vector<int> counts;
    std::vector<int> progress;
  };
  const Case cases[] = {
      {Type::PLAY_SONG, {1}, {1, 0, 0}},
      {Type::PLAY_SONG, {1, 1, 1}, {2, 0, 0}},
      {Type::GET_SONG_STAR_COUNT, {1, 3}, {0, 3, 0}},  // 1 + 3 stops at 3, not 4
      {Type::GET_SONG_CROWN_COUNT, {3, 3}, {0, 0, 3}},
      {Type::GET_SONG_CROWN_COUNT, {0, -2}, {0, 0, 0}},
      {Type::SHARE_WITH_FRIENDS, {5}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SetClock({2026, 12, 22, 10, 0, 0});
    // Dates the last draw to the day before, so Run draws fresh quests and no progress carries
    // over from the previous case.
    PrefKeys::LastDailyQuestDate.Set(engine::FromLocal({2026, 12, 21, 10, 0, 0}));
    Run();
    for (int count : c.counts) quests().ClearQuest(c.type, count);
    EXPECT_EQ(Progress(), c.progress) << static_cast<int>(c.type);
  }
}

TEST_F(QuestManagerTest, CompletionsAreStoredAtOnceAndPartialProgressWithTheNextSave) {
  Run();
  quests().ClearQuest(Type::GET_SONG_STAR_COUNT, 1);
  Run();
  // The single star was held in memory only and is lost, as nothing saved it before the second
  // Run.
  EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
  // One round completing two quests: both are kept.
  quests().ClearQuest(Type::PLAY_SONG, 2);
  quests().ClearQuest(Type::GET_SONG_CROWN_COUNT, 3);
  EXPECT_TRUE(quests().ExistRecvReward());
  Run();
  // No explicit save was made: completing a quest stores it, and the second completion must not
  // undo the first.
  EXPECT_EQ(Progress(), (std::vector<int>{2, 0, 3}));
  EXPECT_TRUE(quests().ExistRecvReward());
}

TEST_F(QuestManagerTest, EveryClaimPaysOnceAndIsStored) {
  Run();
  const int before = Jewels();
  EXPECT_FALSE(quests().RecvReward(0));  // not complete yet
  CompleteAll();
  EXPECT_TRUE(quests().RecvReward(0));
  EXPECT_FALSE(quests().RecvReward(0));
  // An index beyond the three quests is refused and pays nothing.
  EXPECT_FALSE(quests().RecvReward(7));
  EXPECT_EQ(Jewels(), before + 10);
  EXPECT_FALSE(quests().RecvAllCompleteReward(false));  // two quests still unclaimed
  Run();
  EXPECT_EQ(Jewels(), before + 10);
  EXPECT_TRUE(quests().GetTodayQuestData().questDatas[0].isRecvReward);
  EXPECT_TRUE(quests().RecvReward(1));
  EXPECT_TRUE(quests().RecvReward(2));
  // All three claimed: the all-clear reward waits.
  EXPECT_TRUE(quests().ExistRecvReward());
  EXPECT_TRUE(quests().RecvAllCompleteReward(true));
  EXPECT_FALSE(quests().RecvAllCompleteReward(true));
  // Once the all-clear is claimed, neither form of the call pays again.
  EXPECT_FALSE(quests().RecvAllCompleteReward(false));
  EXPECT_FALSE(quests().ExistRecvReward());
  Run();
  // The quests pay 10, 20 and 30, and the all-clear claimed with true pays 60, so the balance
  // grows by 120 in all.
  EXPECT_EQ(Jewels(), before + 10 + 20 + 30 + 60);
  EXPECT_TRUE(quests().GetTodayQuestData().isAllCompleteRecvReward);
}

TEST_F(QuestManagerTest, NewQuestsOnlyOnALaterLocalDate) {
  struct Case {
    engine::CalendarTime drawn, now;
    bool newQuests;
  };
  const Case cases[] = {
      {{2026, 12, 22, 23, 59, 59}, {2026, 12, 23, 0, 0, 1}, true},   // local midnight
      {{2026, 12, 22, 0, 0, 1}, {2026, 12, 22, 23, 59, 59}, false},  // same day
      {{2026, 12, 22, 10, 0, 0}, {2026, 12, 22, 9, 0, 0}, false},    // clock moved back
      {{2026, 12, 22, 10, 0, 0}, {2026, 12, 21, 12, 0, 0}, false},   // back to yesterday
      {{2026, 12, 31, 22, 0, 0}, {2027, 1, 1, 8, 0, 0}, true},
  };
  for (const Case& c : cases) {
    // Sets the last draw far back so that the draw at c.drawn surely happens. Case one ends with
    // the 23rd stored; without this line, case two's draw on the 22nd would look like a clock
    // moved back.
    PrefKeys::LastDailyQuestDate.Set(engine::FromLocal({2000, 1, 1, 0, 0, 0}));
    SetClock(c.drawn);
    Run();
    quests().ClearQuest(Type::PLAY_SONG, 2);
    SetClock(c.now);
    Run();
    // The quest was completed at 2, so 2 means the quests were kept and 0 that new ones were
    // drawn.
    EXPECT_EQ(Progress()[0], c.newQuests ? 0 : 2) << c.now.day << " " << c.now.hour;
  }
}

// There is no second Run: the running game must notice the new date when the pause ends.
TEST_F(QuestManagerTest, ComingBackAfterMidnightDrawsNewQuests) {
  SetClock({2026, 12, 22, 23, 50, 0});
  Run();
  quests().ClearQuest(Type::PLAY_SONG, 2);
  UIManager::Inst()->OnApplicationPause(true);
  h().Step();
  SetClock({2026, 12, 23, 0, 10, 0});
  UIManager::Inst()->OnApplicationPause(false);
  h().Step();
  EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(engine::ToLocal(PrefKeys::LastDailyQuestDate.Get()).day, 23);
}

TEST_F(QuestManagerTest, UnreadableProgressOfTodayDrawsNewQuests) {
  const std::string stored[] = {
      "",
      "not json",
      "{}",
      R"({"questDatas":[],"isAllCompleteRecvReward":false})",
      R"({"questDatas":[{"index":1,"progress":0,"isRecvReward":false}],"isAllCompleteRecvReward":false})",
      R"({"questDatas":[{"index":1,"progress":-4,"isRecvReward":false},{"index":2,"progress":0,"isRecvReward":false},)"
      R"({"index":3,"progress":0,"isRecvReward":false}],"isAllCompleteRecvReward":false})",
      R"({"questDatas":[{"index":1,"progress":1,"isRecvReward":"yes"},{"index":2,"progress":0,"isRecvReward":false},)"
      R"({"index":3,"progress":0,"isRecvReward":false}],"isAllCompleteRecvReward":false})",
  };
  for (const std::string& text : stored) {
    // Leaves a readable save with today's date, so the text set next is the sole reason for a new
    // draw.
    Run();
    PrefKeys::DailyQuestProgress.Set(text);
    Run();
    // One bad field discards the whole save: the last text holds a progress of 1, yet the result
    // is 0.
    EXPECT_EQ(Progress(), (std::vector<int>{0, 0, 0})) << text;
    // The new draw must also replace the bad text in the preferences at once, in a form that reads
    // back as three quests.
    EXPECT_TRUE(TodayQuestData::FromJson(PrefKeys::DailyQuestProgress.Get(), 3).has_value()) << text;
  }
}

}  // namespace
