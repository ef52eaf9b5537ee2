#include <gtest/gtest.h>

#include <vector>

#include "data/player_data_manager.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "play/auto_player.h"
#include "round_charts.h"

namespace {

class GameManagerTest : public RoundTest {
 protected:
  float BoardY() { return game().tileRowContainer->transform().localPosition.y; }

  // The tempo after each tier-up of a perfectly played round, as the player hears it.
  std::vector<float> TemposOfPerfectRound(GameMode mode, float seconds) {
    auto* player = world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->mode = mode;
    std::vector<float> tempos{};
    // Matches subTier before the first tier point, so the starting tempo is recorded once, when
    // the list is still empty, and later ones at each change of subTier. On a timeout the tempos
    // gathered so far are returned.
    int tier = -1;
    StepUntil(
        [&] {
          if (!GameManager::Exists() || game().isRoundOver) return true;
          if (tempos.empty() && game().isPlaying) tempos.push_back(game().curBPM);
          if (game().subTier != tier) {
            tier = game().subTier;
            tempos.push_back(game().curBPM);
          }
          return false;
        },
        seconds);
    return tempos;
  }
};

TEST_F(GameManagerTest, SetUpPlacesTheStartRowAndSixRowsAboveIt) {
  EnterRound(ShortSong());
  // Row 0 stands at 1280 + 4 × 285 = 2420 and row 5 at 3845. The board itself starts six rows
  // down, at -1710, which brings the start row from 2135 to 425.
  constexpr float kRow = 285, kHeight = 1280;
  ASSERT_NE(Row(-1), nullptr);
  EXPECT_FLOAT_EQ(Row(-1)->transform().localPosition.y, kHeight + 3 * kRow);
  for (int row = 0; row < 6; ++row) {
    ASSERT_NE(Row(row), nullptr) << row;
    EXPECT_FLOAT_EQ(Row(row)->transform().localPosition.y, kHeight + (4 + row) * kRow) << row;
  }
  EXPECT_EQ(Row(6), nullptr);
  EXPECT_FLOAT_EQ(BoardY(), -6 * kRow);
  EXPECT_EQ(game().createdNoteRow, 6);
  EXPECT_FALSE(game().isPlaying);
  EXPECT_FLOAT_EQ(game().IntervalOfCreatingTime, 0.25f);
}

TEST_F(GameManagerTest, TheBoardMovesOneRowHeightPerRowInterval) {
  EnterRound(ShortSong());
  PressStart();
  ASSERT_TRUE(game().isPlaying);
  const float before = BoardY();
  const int rowsBefore = game().createdNoteRow;
  const float clock = game().currentTime;
  h().StepSeconds(0.5f);
  // 285 × 120 / 30 = 1140 units per second; a row made every 0.25 s.
  EXPECT_NEAR(before - BoardY(), 570, 1140.0f / 60);
  // A row is made each time the play clock passes the next quarter second: six rows stand made at the
  // start, so the clock passes 1.5 and 1.75 s; the row due at 2 s comes with the next frame, since
  // thirty steps of 1/60 s in float stop just short of 2 s.
  EXPECT_FLOAT_EQ(clock, 1.5f);
  EXPECT_FLOAT_EQ(game().currentTime, 2.0f);
  EXPECT_LT(game().currentTime, 2.0f);
  EXPECT_EQ(game().createdNoteRow - rowsBefore, 2);
}

TEST_F(GameManagerTest, TouchesBeforeTheStartDoNothing) {
  EnterRound(ShortSong());
  const int lane = TargetLane(0);
  TouchLane(0, lane);
  // A wrong lane, wrapping from 3 to 0: before the start it must not count as a failure, just as
  // the right lane must not score.
  TouchLane(0, (lane + 1) % 4);
  EXPECT_EQ(game().curScore, 0);
  EXPECT_EQ(game().clearRow, 0);
  EXPECT_FALSE(game().IsFailurePending());
}

TEST_F(GameManagerTest, TempoRisesAtEveryTierPointOfANormalRound) {
  EnterRound(ShortSong());
  // bpm 120, increment 10: B, B + I, B + 2I, B + 3I.
  EXPECT_EQ(TemposOfPerfectRound(GameMode::Normal, 30), (std::vector<float>{120, 130, 140, 150}));
}

TEST_F(GameManagerTest, EndlessPlaysAtTheRushTempoAndRisesWithoutEnd) {
  // A song whose length is a multiple of a row, so that every pass repeats the first.
  PlayerDataManager::Inst()->IsFirstPlayBySession = false;  // the endless button shows
  EnterRound(ShortSong());
  const auto tempos = TemposOfPerfectRound(GameMode::Endless, 40);
  // Endless goes on adding tempos, so only the first seven are compared: the start and six tier
  // points, which is why tier has reached at least 5.
  ASSERT_GE(tempos.size(), 7u);
  // rush 150, increment 5: 150 from the start, 155, 160, 165 in pass 1, then 170, 175, 180.
  EXPECT_EQ(std::vector<float>(tempos.begin(), tempos.begin() + 7),
            (std::vector<float>{150, 155, 160, 165, 170, 175, 180}));
  EXPECT_GE(game().tier, 5);
  EXPECT_EQ(game().gameMode, GameMode::Endless);
}

TEST_F(GameManagerTest, TierPointsPayTierJewelsAndLogTheTier) {
  struct Case {
    int tier;
    int jewels;
  };
  for (const Case c : std::vector<Case>{{0, 3}, {1, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 0}, {-1, 0}}) {
    EXPECT_EQ(GameManager::GetJewelCountAboutTier(c.tier), c.jewels) << c.tier;
  }
  EnterRound(ShortSong());
  engine::LogCapture log;
  game().model().GiveUpTo(2);  // the cursor on the first tier point
  game().IncreaseClearRow(1);
  EXPECT_EQ(game().tier, 0);
  EXPECT_EQ(game().savedJewel, 3);
  EXPECT_TRUE(log.Contains("TIER : 0"));
  EXPECT_EQ(game().clearRow, 3);
}

// Played through: the third crown is the last tier that pays and lights up.
TEST_F(GameManagerTest, TheThirdCrownPaysAndShowsLaterTiersOnlyRaiseTheTempo) {
  PlayerDataManager::Inst()->IsFirstPlayBySession = false;  // the endless button shows
  EnterRound(ShortSong());
  auto* player = world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  player->mode = GameMode::Endless;
  auto crownEffects = [&] {
    int count = 0;
    for (const auto& crown : game().ObjTierCrown) count += crown && crown->Find("EffCrownOn") != nullptr;
    return count;
  };
  int tier = -1, jewels = 0;
  // A tier never seen stays at -1, so a skipped one fails the comparison below instead of passing
  // as an unpaid 0.
  std::vector<int> paid(8, -1);  // jewels each tier paid as it was reached
  StepUntil(
      [&] {
        if (!GameManager::Exists() || game().isRoundOver) return true;
        if (game().tier != tier) {
          tier = game().tier;
          if (tier >= 0 && tier < static_cast<int>(paid.size())) {
            paid[static_cast<std::size_t>(tier)] = game().savedJewel - jewels;
          }
          if (tier == 5) {
            EXPECT_TRUE(game().UITier->activeSelf());
            for (const auto& crown : game().ObjTierCrown) EXPECT_TRUE(crown->activeSelf());
            EXPECT_NE(game().ObjTierCrown[2]->Find("EffCrownOn"), nullptr);
          }
          if (tier == 6) {
            EXPECT_EQ(crownEffects(), 0);
          }
        }
        // Updated after the tier check, so that there it still holds the amount of the step before
        // and the difference is what the new tier paid.
        jewels = game().savedJewel;
        return tier >= 6;
      },
      90);
  ASSERT_GE(tier, 6);
  EXPECT_EQ(std::vector<int>(paid.begin() + 3, paid.begin() + 7), (std::vector<int>{5, 5, 5, 0}));
  h().Step();
  EXPECT_EQ(crownEffects(), 0) << "no effect for a tier beyond the third crown";
}

TEST_F(GameManagerTest, AFourthTierPointOfANormalRoundSwitchesToTheRushFormula) {
  EnterRound(ShortSong());
  for (int star = 0; star < 3; ++star) game().model().ClearRows(0, true, GameManager::Tempo());  // three stars
  ASSERT_EQ(game().subTier, 2);
  game().model().GiveUpTo(2);
  game().IncreaseClearRow(1);
  EXPECT_FLOAT_EQ(game().curBPM, 150 + 5);  // rushBPM + rushBPMIncrementPerLoop × 1
  EXPECT_NEAR(game().IntervalOfCreatingTime, 0.25f * 120 / 155, 1e-6);
}

TEST_F(GameManagerTest, AStartPressAfterAContinueKeepsTheModeAndTheLoop) {
  EnterRound(ShortSong());
  PressStart(GameMode::Normal);
  h().StepSeconds(0.2f);
  const float clock = game().currentTime;
  game().model().Continue();
  game().OnPressButtonStart(GameMode::Endless);
  h().Step();
  EXPECT_EQ(game().gameMode, GameMode::Normal);
  // One loop only: the clock advanced by one frame, not two.
  EXPECT_NEAR(game().currentTime - clock, 1.0f / 60, 1e-4);
}

}  // namespace
