/*
 * Checks what the result screen pays, shows and stores once a round is over. ShowResult ends a
 * made-up round of song 1 through RoundEnd and returns the popup, which the tests then press,
 * close or watch over time. They compare it with the jewel balance, the song's records, the
 * quests' progress, the sounds played and the lobby beneath. Several finish with Restart, so that
 * the last checks read what was stored. The popup pays as it opens, so a test sets balance, best,
 * tier and quests before calling ShowResult.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/app_event_log.h"
#include "analytics/app_event_manager.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "engine/base/settings.h"
#include "engine/core/world.h"
#include "lobby/item_list_music.h"
#include "lobby/ui_lobby.h"
#include "play/round_end.h"
#include "reward_game.h"
#include "rewards/quest_manager.h"
#include "rewards/ui_popup_game_result.h"
#include "round_of.h"
#include "lobby/ui_top_menu.h"
#include "ui/jewel_update.h"
#include "ui/scene_control_manager.h"
#include "ui/simple_popup_manager.h"
#include "ui/sound_sfx.h"

namespace {

class ResultScreenTest : public RewardGameTest {
 protected:
  void SetUp() override {
    EnterLobby();
    song = SongData::Inst()->Find(1);
    ASSERT_NE(song, nullptr);
    // RoundOf gets no song from these tests; the current song is set here, and a test that leaves
    // for the lobby must set it again before another round.
    SongParser::Inst()->curMusic = song;
  }
  // The round's end, the one way to the result: its listeners hear the song's stored
  // best before the result banks the round, then the lobby loads as from the round.
  UIPopupGameResult* ShowResult(int tier, int score, int jewels, GameMode mode = GameMode::Normal) {
    // Without this the lobby would load from the lobby, which puts its entry popups above the
    // result, and the buttons under test would no longer be on top.
    SceneControlManager::Inst()->CurrentSceneType = SceneType::Game;
    RoundEnd::End(RoundOf(tier, score, jewels, 0, mode), false);
    return Opened<UIPopupGameResult>();
  }
  // Today's three quests become the sheet's quests of these conditions with the
  // largest targets, unadvanced.
  void UseQuests(const std::vector<QuestClearType>& types) {
    auto* quests = QuestManager::Inst();
    TodayQuestData today;
    for (QuestClearType type : types) {
      const QuestSheetCustomData* chosen = nullptr;
      for (const QuestSheetCustomData& row : quests->dicQuestSheetDatas) {
        // The strict comparison keeps the first row when two share the largest target.
        if (row.questClearType == type && (!chosen || row.param1 > chosen->param1)) chosen = &row;
      }
      ASSERT_NE(chosen, nullptr);
      // Three is the most progress a test expects of a quest, so a target of at least three leaves
      // room for it.
      ASSERT_GE(chosen->param1, 3);
      today.questDatas.push_back({chosen->index, 0, false});
    }
    ASSERT_EQ(today.questDatas.size(), 3u);
    // The choice is stored before the refresh runs, so the refresh meets these quests and not the
    // ones from before.
    PrefKeys::DailyQuestProgress.Set(today.ToJson());
    quests->CheckRefreshQuest(false);
  }
  std::vector<int> QuestProgress() {
    std::vector<int> out;
    // The order is that of the types given to UseQuests, so a test can compare by position.
    for (const QuestData& q : QuestManager::Inst()->GetTodayQuestData().questDatas) out.push_back(q.progress);
    return out;
  }
  // Collects when any of count consecutive sounds, starting at first, was played. The outer loop
  // runs over the plays, so the times come out in the order of playing, not of sound index.
  std::vector<double> PlayTimes(SFXIndex first, int count) {
    std::vector<double> out;
    for (const auto& play : h().audio().Plays()) {
      for (int j = 0; j < count; ++j) {
        if (play.clipName == SoundSFX::dicString().at(static_cast<SFXIndex>(static_cast<int>(first) + j))) {
          out.push_back(play.seconds);
        }
      }
    }
    return out;
  }

  static int LitIcons(const UIPopupGameResult& result, bool crowns) {
    int count = 0;
    for (int j = 1; j <= 3; ++j) {
      const engine::GameObject* icon = result.gameObject()->Find(
          std::string("MainPanel/") + (crowns ? "IconsCrown" : "IconsStar") + "/Icon" + std::to_string(j));
      // An icon counts as lit once its effect object hangs beneath it; an icon that isn't found
      // counts as unlit.
      count += icon && icon->Find(crowns ? "ResultCrownEffect" : "ResultStarEffect") != nullptr;
    }
    return count;
  }

  // The top menu's jewel counter, beneath the result.
  static std::string CounterShows() { return UITopMenu::Inst()->jewelUpdate->textJewel->text; }

  Music* song = nullptr;
};

TEST_F(ResultScreenTest, TheRoundsJewelsArePaidOnceAndDoubledOnceByAnAdvert) {
  struct Case {
    int jewels;
    bool watchAd;
    int paid;
    const char* shown;
    bool offersAd;
  };
  // The advert adds the round's jewels again, but 25 gains only 10 and becomes 35, while 4 doubles
  // to 8. A round without jewels offers no advert, and pressing the button anyway leaves it at +0.
  // After an advert the offer is gone.
  const Case cases[] = {
      {0, false, 0, "+0", false},   {0, true, 0, "+0", false}, {25, false, 25, "+25", true},
      {25, true, 35, "+35", false}, {4, true, 8, "+8", false},
  };
  // The running balance over all cases: it grows by 0, 0, 25, 35 and 8, so the stored balance at
  // the end is 68 above the start.
  int expected = Jewels();
  for (const Case& c : cases) {
    UIPopupGameResult* result = ShowResult(0, 100, c.jewels);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Jewels(), expected + c.jewels) << "paid as the popup opens";
    result->SetData({RoundOf(0, 100, c.jewels)});  // showing it again pays nothing
    h().Step();
    // The balance has already risen here; only the counter lags, holding the old number until the
    // reward is doubled or the popup closes.
    EXPECT_EQ(CounterShows(), std::to_string(expected)) << "the counter shows the balance before the reward";
    if (c.watchAd) {
      // Two taps in one frame and a shell that answers twice: one advert, one reward.
      result->OnPressDoubleJewelByAD();
      result->OnPressDoubleJewelByAD();
      ScriptedShell::AnswerVideo();
      ScriptedShell::AnswerVideo();
    }
    h().StepSeconds(1);
    expected += c.paid;
    EXPECT_EQ(Jewels(), expected) << c.jewels;
    EXPECT_EQ(result->textRewardJewel->text, c.shown);
    EXPECT_EQ(result->gameObject()->Find("MainPanel/DoubleByAD")->activeSelf(), c.offersAd) << c.jewels;
    // Here expected already includes the case's pay, so without an advert the counter must still
    // be that much behind.
    EXPECT_EQ(CounterShows(), std::to_string(c.watchAd ? expected : expected - c.paid)) << "doubling shows it";
    result->OnEventClose();
    EXPECT_EQ(CounterShows(), std::to_string(expected)) << "closing shows it";
    h().Step();
  }
  Restart();
  EXPECT_EQ(StoredJewels(), expected);
}

TEST_F(ResultScreenTest, TiersLightTheirIconsOneByOneAndStoreTheBest) {
  struct Case {
    int songTier, roundTier;
    int storedTier;
    SFXIndex firstSound;
    int effects;
    bool crowns;
    std::vector<int> questProgress;  // star, crown and endless quests
  };
  // The stored tier is the higher of the song's and the round's. Tiers 0 to 2 light tier + 1 stars
  // and tiers 3 to 5 light tier - 2 crowns, so tier 4 gives two. Star rounds advance only the star
  // quest and crown rounds only the crown quest. The endless quest stays at 0 because these rounds
  // are played in normal mode.
  const Case cases[] = {
      {5, 5, 5, SFXIndex::ResultPopupCrown1, 3, true, {0, 3, 0}},
      {-1, 3, 3, SFXIndex::ResultPopupCrown1, 1, true, {0, 0, 0}},  // one crown: no quest progress
      {4, 4, 4, SFXIndex::ResultPopupCrown1, 2, true, {0, 2, 0}},
      {1, 0, 1, SFXIndex::ResultPopupStar1, 1, false, {1, 0, 0}},
      {-1, 2, 2, SFXIndex::ResultPopupStar1, 3, false, {3, 0, 0}},
      {0, -1, 0, SFXIndex::ResultPopupDefault, 1, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SongData::Inst()->SetTier(1, c.songTier);
    // Set anew for each case, so progress from the case before can't add to this one's.
    UseQuests(
        {QuestClearType::GET_SONG_STAR_COUNT, QuestClearType::GET_SONG_CROWN_COUNT, QuestClearType::PLAY_SONG_HARD});
    // PlayTimes reads the whole record of sounds, so those of the previous case have to go first.
    h().audio().Clear();
    UIPopupGameResult* result = ShowResult(c.roundTier, 50, 0);
    // One icon lights every 0.3 s.
    std::vector<int> lit;
    // The samples fall at 0.15, 0.45 and 0.75 s, midway between the lightings, so a frame's delay
    // can't change a count. Two crowns read as 1, 2, 2.
    for (float at : {0.15f, 0.3f, 0.3f}) {
      h().StepSeconds(at);
      lit.push_back(LitIcons(*result, c.crowns));
    }
    // A round of tier -1 still plays its one default sound, which is why effects is 1 there
    // although no icon lights.
    const int shown = c.roundTier < 0 ? 0 : c.effects;
    EXPECT_EQ(lit, (std::vector<int>{std::min(shown, 1), std::min(shown, 2), shown})) << c.roundTier;
    const std::vector<double> times = PlayTimes(c.firstSound, c.firstSound == SFXIndex::ResultPopupDefault ? 1 : 3);
    ASSERT_EQ(static_cast<int>(times.size()), c.effects) << c.roundTier;
    for (std::size_t j = 1; j < times.size(); ++j) EXPECT_NEAR(times[j] - times[j - 1], 0.3, 0.02);
    EXPECT_EQ(result->ObjIconsCrown->activeSelf(), c.crowns);
    EXPECT_EQ(result->ObjIconsStar->activeSelf(), !c.crowns);
    EXPECT_EQ(SongData::Inst()->Find(1)->tier, c.storedTier);
    EXPECT_EQ(QuestProgress(), c.questProgress) << c.roundTier;
    result->OnEventClose();
    h().Step();
  }
  Restart();
  // The last case left song 1 at tier 0, its round of tier -1 having lowered nothing.
  EXPECT_EQ(PrefKeys::ListTier.Get()[0], 0);
}

// "New Best!" is against the best before the round, which the round's events report
// too; the best shown beside it is the best as it now stands.
TEST_F(ResultScreenTest, TheBestScoreOnlyRises) {
  engine::Settings::Set(AppEventLog::kSetting, true);
  AppEventManager::SetEventLogFolder(h().saveFolder());
  // Reads the log from the start, one JSON object to a line, and keeps the parameters of the last
  // GAME_ENDED event. If there is none the result is null, which equals neither "YES" nor "NO", so
  // the comparison fails instead of passing by chance.
  const auto lastRoundEnded = [this] {
    nlohmann::json found;
    std::ifstream in(h().saveFolder() / AppEventLog::kFileName);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == "GAME_ENDED") found = event["parameters"];
    }
    return found;
  };
  SongData::Inst()->SetHighestScore(1, 500);
  UIPopupGameResult* lower = ShowResult(0, 300, 0);
  EXPECT_FALSE(lower->iconNewBest->activeSelf());
  EXPECT_EQ(lower->textBestScore->text, "最高分 500");
  EXPECT_EQ(SongData::Inst()->Find(1)->highestScore, 500);
  EXPECT_EQ(lastRoundEnded()["IS_HIGH_SCORE"], "NO");
  lower->OnEventClose();
  h().Step();
  UIPopupGameResult* higher = ShowResult(0, 800, 0);
  EXPECT_TRUE(higher->iconNewBest->activeSelf());
  EXPECT_EQ(higher->HighScore, 500) << "the best the round set out to beat";
  EXPECT_EQ(higher->textBestScore->text, "最高分 800") << "the new best beside its badge";
  EXPECT_EQ(lastRoundEnded()["IS_HIGH_SCORE"], "YES") << "the events hear the best from before the round";
  // The score text is read only after a second, unlike the best score, which is checked at once.
  h().StepSeconds(1);
  EXPECT_EQ(higher->textScore->text, "800");
  // The setting and the folder are reached through static calls, not through the fixture, so the
  // test puts them back itself.
  engine::Settings::Set(AppEventLog::kSetting, false);
  AppEventManager::SetEventLogFolder({});
  Restart();
  EXPECT_EQ(PrefKeys::ListHighestScore.Get()[0], 800);
}

TEST_F(ResultScreenTest, EveryRoundAdvancesThePlayQuestsOfItsMode) {
  UseQuests({QuestClearType::PLAY_SONG, QuestClearType::PLAY_SONG_NORMAL, QuestClearType::PLAY_SONG_HARD});
  // The endless round counts for PLAY_SONG and PLAY_SONG_HARD, the two normal ones for PLAY_SONG
  // and PLAY_SONG_NORMAL: 3, 2 and 1. Rounds of tier -1 count too.
  ShowResult(-1, 10, 0, GameMode::Endless)->OnEventClose();
  ShowResult(-1, 10, 0, GameMode::Normal)->OnEventClose();
  ShowResult(-1, 10, 0, GameMode::Normal)->OnEventClose();
  EXPECT_EQ(QuestProgress()[0], 3);
  EXPECT_EQ(QuestProgress()[1], 2);
  EXPECT_EQ(QuestProgress()[2], 1);
}

TEST_F(ResultScreenTest, TheSuggestedSongIsUnlockedOnceForItsJewels) {
  // Thirty jewels: the one locked song of that price, never played, is the suggestion.
  auto* player = PlayerDataManager::Inst();
  // Adds just the difference, so the balance is exactly 30 whatever the lobby started with; the
  // round itself pays nothing to disturb it.
  player->IncreaseJewel(30 - Jewels(), AppEventManager::EarnedBy::ETC);
  UIPopupGameResult* result = ShowResult(0, 10, 0);
  const Music* suggested = SongData::Inst()->Find(result->selectedRecommendSongIndex);
  ASSERT_NE(suggested, nullptr);
  ASSERT_TRUE(suggested->isLocked);
  ASSERT_EQ(suggested->price, 30);
  EXPECT_TRUE(result->btnRecommedSongUnlock->activeSelf());
  EXPECT_FALSE(result->btnRecommedSongPlay->activeSelf());
  // Kept as a plain number because it is still needed after Restart, when the pointer into the old
  // song data can't be relied on.
  const int number = suggested->index;
  // Two taps: the second lands only if the popup is still there.
  engine::Ref<UIPopupGameResult> stillOpen(result);
  result->OnPressButtonRecommendSongUnlockJewel();
  // The guard reads the Ref, not the raw pointer, since the first press may already have destroyed
  // the popup. A balance of 0 shows that the price was taken once.
  if (stillOpen) stillOpen->OnPressButtonRecommendSongUnlockJewel();
  EXPECT_EQ(Jewels(), 0);
  EXPECT_FALSE(SongData::Inst()->Find(number)->isLocked);
  Restart();
  EXPECT_EQ(StoredJewels(), 0);
  EXPECT_FALSE(PrefKeys::ListLock.Get()[number - 1]);
  EXPECT_EQ(PrefKeys::UnlockedSongsCount.Get(), 1);
}

TEST_F(ResultScreenTest, ShortOfJewelsTheSuggestionOpensTheShopAndStaysLocked) {
  auto* player = PlayerDataManager::Inst();
  player->IncreaseJewel(30 - Jewels(), AppEventManager::EarnedBy::ETC);
  UIPopupGameResult* result = ShowResult(0, 10, 0);
  const int number = result->selectedRecommendSongIndex;
  // The jewel goes only after the suggestion is made: with 30 the song is affordable and gets
  // picked, and 29 is then one short of its price. Taken earlier, it could change which song is
  // suggested.
  player->DecreaseJewel(1, AppEventManager::Category::ETC);
  result->OnPressButtonRecommendSongUnlockJewel();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupJewelShopDiscount);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.jewelCategory, AppEventEnums::NeededJewelsForWhat::Unlock_Song);
  EXPECT_EQ(Jewels(), 29);
  EXPECT_TRUE(SongData::Inst()->Find(number)->isLocked);
}

TEST_F(ResultScreenTest, AnAdvertUnlocksAnAdvertSongOnlyWhenItEnds) {
  UIPopupGameResult* result = ShowResult(0, 10, 0);  // 25 jewels buy no song: an advert song is suggested
  const Music* suggested = SongData::Inst()->Find(result->selectedRecommendSongIndex);
  ASSERT_NE(suggested, nullptr);
  ASSERT_TRUE(suggested->isLocked);
  ASSERT_EQ(suggested->price, 0);
  EXPECT_TRUE(result->btnRecommedSongUnlockAd->activeSelf());
  const int number = suggested->index;
  result->OnPressButtonRecommendUnlockAd();
  h().Step();
  EXPECT_TRUE(SongData::Inst()->Find(number)->isLocked);
  ScriptedShell::AnswerVideo();
  // The second answer must change nothing; the count of unlocked songs below stays at 1.
  ScriptedShell::AnswerVideo();
  EXPECT_FALSE(SongData::Inst()->Find(number)->isLocked);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.UnlockedSongsCount, 1);
}

TEST_F(ResultScreenTest, TheLikeIsStoredAndAWaitingRewardOpensTheQuestsOnTheWayOut) {
  UIPopupGameResult* result = ShowResult(0, 10, 0);
  result->ToggleLikeSong->SetIsOn(true);
  EXPECT_TRUE(PrefKeys::ListLike.Get()[0]);
  auto* quests = QuestManager::Inst();
  const QuestSheetCustomData* first = quests->SheetOfQuest(0);
  // Advances the first quest by its whole target at once, which completes it and leaves its reward
  // waiting to be collected.
  quests->ClearQuest(first->questClearType, first->param1);
  ASSERT_TRUE(quests->ExistRecvReward());
  result->OnPressButtonGoToLobby();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupDailyQuest);
  EXPECT_EQ(SongParser::Inst()->curMusic, nullptr);
  // A liked song offers no like toggle.
  SongParser::Inst()->curMusic = song;
  EXPECT_FALSE(ShowResult(0, 10, 0)->ToggleLikeSong->gameObject()->activeSelf());
}

// The lobby lies under the result screen; a like there shows in both its tabs.
TEST_F(ResultScreenTest, ALikeOnTheResultReachesTheLobbyLists) {
  UILobby* lobby = h().world().FindObjectOfType<UILobby>();
  ASSERT_NE(lobby, nullptr);
  // A failed ASSERT in this lambda returns from the lambda alone; the test itself goes on, with
  // the failure recorded.
  auto tapTab = [&](std::size_t tab) {
    h().Tap(lobby->ToggleTabMenu[tab]->gameObject()->transform().WorldPosition());
    ASSERT_TRUE(lobby->ObjListMenus[tab]->activeSelf()) << tab;
  };
  tapTab(1);  // both lists built and up to date
  tapTab(0);
  // The like comes after both lists exist, so the checks below need the lists to be brought up to
  // date, not merely built with the like already set.
  ShowResult(0, 10, 0);
  Settle();
  ASSERT_TRUE(TapOnTop("MainPanel/ToggleLike"));
  ASSERT_TRUE(song->isLike);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonLobby"));
  // Popups still open would lie over the tabs and take the tap that follows.
  CloseAllPopups();
  // Finds the row by the song's index, not by position, as the two tabs list different songs; null
  // means the tab has no row for it.
  auto rowOfSong = [&](std::size_t tab) -> ItemListMusic* {
    std::vector<ItemListMusic*> rows;
    lobby->ObjListMenus[tab]->GetComponentsInChildren(rows);
    for (ItemListMusic* row : rows) {
      if (row->Index() == song->index) return row;
    }
    return nullptr;
  };
  // The first tab was left in front before the round, so its row is read without another tap.
  ItemListMusic* row = rowOfSong(0);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->ToggleLike->isOn()) << "the heart of the all-songs row";
  tapTab(1);
  EXPECT_NE(rowOfSong(1), nullptr) << "the liked tab lists the song";
}

TEST_F(ResultScreenTest, NoRoundAsksForARatingThereIsNoStorePageToRateOn) {
  // The phone asked on the fourth round of a launch; its "Rate Now" would open nothing here.
  for (int round = 3; round <= 5; ++round) {
    // Setting the count directly saves playing the rounds. The range takes in both neighbours of
    // the fourth, so it doesn't matter whether the count is read before or after the round is
    // added.
    AppEventManager::Inst()->m_TempBox.sessionGamePlayCount = round;
    auto* result = ShowResult(0, 10, 0);
    h().Step();
    // A rating popup would make the group block raycasts, so false means that nothing was put in
    // the player's way.
    EXPECT_FALSE(SimplePopupManager::Instance()->Group()->blocksRaycasts) << round;
    result->OnEventClose();
  }
}

}  // namespace
