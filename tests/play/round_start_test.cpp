#include <gtest/gtest.h>

#include <vector>

#include "analytics/app_event_manager.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "round_parts_test.h"
#include "ui/ui_manager.h"

namespace {

class RoundStartTest : public RoundPartsTest {};

TEST_F(RoundStartTest, CountsThePlayOfTheSongAndOfTheSessionAndClearsTheAdvertFlag) {
  Music& song = *SongData::Inst()->Find(1);
  const int songPlays = song.playCount;
  const int sessionPlays = AppEventManager::Inst()->m_TempBox.sessionGamePlayCount;
  UIManager::Inst()->WatchedADInGamePlay = true;  // as a round continued by an advert leaves it
  StartRound(TestChart{}, song);
  EXPECT_EQ(song.playCount, songPlays + 1);
  ASSERT_FALSE(PrefKeys::ListPlayCount.Get().empty());
  EXPECT_EQ(PrefKeys::ListPlayCount.Get()[0], songPlays + 1) << "stored at once";
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.sessionGamePlayCount, sessionPlays + 1);
  EXPECT_FALSE(UIManager::Inst()->WatchedADInGamePlay);
}

// A tile of a bonus row is a bonus tile one time in two on songs not yet
// cleared to three stars, one in four on the others.
struct BonusChance {
  int bestTier;
  double share;
};

class BonusChanceTest : public RoundPartsTest, public ::testing::WithParamInterface<BonusChance> {};

TEST_P(BonusChanceTest, FollowsTheSongsBestTier) {
  chartSong.tier = GetParam().bestTier;
  StartRound(TestChart{});
  constexpr int kRows = 200;
  int placed = 0;
  for (int row = 0; row < kRows; ++row) {
    int bonus = 0;
    ASSERT_NE(game().CreateRow(nullptr, 100 + row, true, &bonus), nullptr);
    placed += bonus;
  }
  // 800 draws: three standard deviations are under 0.055 for either share.
  EXPECT_NEAR(placed / (4.0 * kRows), GetParam().share, 0.055) << placed;
}

INSTANTIATE_TEST_SUITE_P(ByBestTier, BonusChanceTest,
                         ::testing::Values(BonusChance{-1, 0.5}, BonusChance{1, 0.5}, BonusChance{2, 0.25},
                                           BonusChance{5, 0.25}));

// The failure blinking, followed frame by frame from the failure on.
struct Blinks {
  int hides = 0;
  int shows = 0;
  double lastChange = 0;  // seconds after the failure
  bool endsShown = false;
};

class FailureBlinkTest : public RoundPartsTest {
 protected:
  Blinks Follow(const Tile& tile, float seconds) {
    Blinks blinks;
    const double start = world().time().time;
    bool shown = tile.tileImage->enabled();
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      h().Step();
      const bool now = tile.tileImage->enabled();
      if (now == shown) continue;
      (now ? blinks.shows : blinks.hides) += 1;
      blinks.lastChange = world().time().time - start;
      shown = now;
    }
    blinks.endsShown = shown;
    return blinks;
  }
};

TEST_F(FailureBlinkTest, AMissedRowBlinksFiveTimesAndEndsShownAfterTwoSeconds) {
  PlayUntilRowToClear(TestChart{}, 2);
  const int lane = TargetLane(2);
  ASSERT_TRUE(StepUntil([this] { return game().IsFailurePending(); }, 3));
  const Blinks blinks = Follow(TileAt(2, lane), 3);
  EXPECT_EQ(blinks.hides, 5);
  EXPECT_EQ(blinks.shows, 5);
  EXPECT_NEAR(blinks.lastChange, 2.0, 2.0 / 60);
  EXPECT_TRUE(blinks.endsShown);
}

TEST_F(FailureBlinkTest, AWrongCellBlinksFiveTimesAndEndsHiddenAfterTwoSeconds) {
  PlayUntilRowToClear(TestChart{}, 2);
  ASSERT_TRUE(StepUntil([this] { return board_rebuild::StandsOnScreen(game(), *Row(2)); }));
  const int lane = EmptyLanes(2)[0];
  TouchInOneFrame(2, {lane});
  ASSERT_TRUE(game().IsFailurePending());
  const Blinks blinks = Follow(TileAt(2, lane), 3);
  EXPECT_EQ(blinks.hides, 5);
  EXPECT_EQ(blinks.shows, 4);  // shown already when it began
  EXPECT_NEAR(blinks.lastChange, 1.8, 2.0 / 60);  // the fifth hide; its 0.2 s wait ends the 2.0 s
  EXPECT_FALSE(blinks.endsShown);
}

// The developer chart check never swaps the song under a round that plays.
TEST_F(RoundStartTest, TheChartCheckDoesNothingWhilePlaying) {
  PlayUntilRowToClear(TestChart{}, 1);
  Player().SetEnabled(true);
  SongParser& parser = *SongParser::Inst();
  engine::GameObject* check = world().CreateScene("Check").CreateObject("Check");
  parser.inputField = check->AddChild("Input")->AddComponent<engine::Text>();
  parser.feedback = check->AddChild("Feedback")->AddComponent<engine::Text>();
  parser.inputField->text = "amazing_grace";  // a shipped chart
  parser.isTestTool = true;
  const std::vector<double> tierPoints = parser.listUpgradePointOfTier;
  ASSERT_TRUE(game().isPlaying);
  parser.OnValueChanged();
  EXPECT_EQ(parser.feedback->text, "");
  EXPECT_EQ(parser.listUpgradePointOfTier, tierPoints);
  // Standing still, the same check takes the chart.
  Player().SetEnabled(false);
  ASSERT_TRUE(StepUntil([this] { return !game().isPlaying; }, 3));
  parser.OnValueChanged();
  EXPECT_EQ(parser.feedback->text, "굿!");
  EXPECT_NE(parser.listUpgradePointOfTier, tierPoints);
  parser.isTestTool = false;
}

}  // namespace
