/*
 * Drives RoundModel directly through its calls and reads the outcome from its state and from the
 * events it sends. A round goes through Reset, Start with a mode's policy, Play and BeginPlay;
 * cleared rows then move the cursor, and tier points raise tier, tempo and jewels. Row making runs
 * on a clock whose interval follows the tempo, so a tempo change must also move the clock. The
 * remaining tests cover failure, pause, continue, bonus time and practice, where that state must
 * be kept or put back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/round_model.h"

// The round's rules on their own: no engine, no scene, no managers.
namespace {

// The row interval at the song's own 120 bpm. At another tempo it is 0.25 * 120 / bpm, so 0.2 s at
// 150.
constexpr float kSecondsPerRow = 0.25f;
// Start tempo 120 rising by 10 per star, then rush tempo 150 rising by 5 per crown.
const ChartTempo kChart{120, 10, 150, 5};

// Keeps what the model reports, so that a test can tell an event sent twice or not at all from a
// mere change of state.
struct HeardEvents : RoundEvents {
  std::vector<int> tiers;
  int failures = 0;
  void OnTierUp(int reached) override { tiers.push_back(reached); }
  void OnFailed() override { ++failures; }
};

class RoundModelTest : public testing::Test {
 protected:
  // 1200 is where row placing starts: ten rows of 285 later the position is 1200 + 2850 = 4050.
  RoundModelTest() { model.Reset(kChart, kSecondsPerRow, 1200); }
  // The start button of that mode, pressed on a fresh board.
  void StartIn(GameMode mode) {
    // A failed assertion here leaves only this helper; the calling test still goes on.
    ASSERT_TRUE(model.Start(PolicyFor(mode)));
    model.Play();
    model.BeginPlay(kChart);
  }
  void TierPoint() { model.ClearRows(1, true, kChart); }

  HeardEvents heard;
  RoundModel model{&heard};
  // A live view into the model, so tests see each change without asking again. It must stay
  // declared after model, since members are built in declaration order.
  const RoundState& state = model.state();
};

TEST_F(RoundModelTest, EachModeStartsAtItsTempoAndRisesByItsRule) {
  struct Case {
    GameMode mode;
    float start;
    std::vector<float> afterTierUps;
  };
  for (const Case& c : std::vector<Case>{
           // three stars at the song's tempo, then the crowns at the rush tempo
           {GameMode::Normal, 120, {130, 140, 150, 155, 160, 165}},
           {GameMode::Endless, 150, {155, 160, 165, 170, 175, 180}},
       }) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Built without a listener, so tier-ups must also work when nobody is told of them.
    RoundModel round;
    round.Reset(kChart, kSecondsPerRow, 1200);
    round.Start(PolicyFor(c.mode));
    round.Play();
    round.BeginPlay(kChart);
    EXPECT_EQ(round.state().gameMode, c.mode);
    EXPECT_FLOAT_EQ(round.state().curBPM, c.start);
    EXPECT_FLOAT_EQ(round.state().IntervalOfCreatingTime, kSecondsPerRow * 120 / c.start);
    for (float tempo : c.afterTierUps) {
      round.ClearRows(1, true, kChart);
      EXPECT_FLOAT_EQ(round.state().curBPM, tempo);
      EXPECT_FLOAT_EQ(round.state().IntervalOfCreatingTime, kSecondsPerRow * 120 / tempo);
    }
  }
}

TEST_F(RoundModelTest, TierPointsPayTheirJewelsUpToTheThirdCrown) {
  StartIn(GameMode::Endless);
  for (int i = 0; i < 8; ++i) TierPoint();
  EXPECT_EQ(state.tier, 7);
  EXPECT_EQ(heard.tiers, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "no tier-up shown beyond the third crown";
  // Tiers 0 to 5 pay 27 jewels in all; the seventh and eighth tier points still raise the tier to
  // 7 but add nothing.
  EXPECT_EQ(state.savedJewel, 3 + 4 + 5 + 5 + 5 + 5);
  EXPECT_EQ(state.clearRow, 8);
}

TEST_F(RoundModelTest, ClearedRowsMoveTheCursorAndOnlyTierPointsChangeTheTempo) {
  StartIn(GameMode::Normal);
  model.ClearRows(3, false, kChart);  // a long tile three rows long
  EXPECT_EQ(state.clearRow, 3);
  EXPECT_EQ(state.tier, -1);
  EXPECT_FLOAT_EQ(state.curBPM, 120);
  EXPECT_TRUE(model.IsClearRow(3));
  EXPECT_TRUE(heard.tiers.empty());
}

TEST_F(RoundModelTest, TheClockAsksForARowPerIntervalAndIsRebasedAtATierUp) {
  StartIn(GameMode::Normal);
  for (int i = 0; i < 6; ++i) model.RowMade();
  // Five rows of 0.25 s put the clock at 1.25 s. With six rows made the next is due past 1.5 s:
  // 1.35 is too early, 1.55 is enough.
  model.SetClockAtRow(5);
  EXPECT_FALSE(model.RunClock(0.1f));
  EXPECT_TRUE(model.RunClock(0.2f)) << "past six rows of 0.25 s: the seventh is due";
  // 0.125 s is half of the 0.25 s interval, so the board moves half a row height.
  EXPECT_FLOAT_EQ(model.BoardStep(0.125f, 285), 285.0f / 2);
  TierPoint();  // 130 bpm: the clock stands where six rows end at the new tempo
  EXPECT_FLOAT_EQ(state.currentTime, 6 * kSecondsPerRow * 120 / 130);
  EXPECT_NEAR(model.ChangeIntervalForCurBPM(1.0), 1.0 * 120 / 130, 1e-6);
}

TEST_F(RoundModelTest, AFailureIsToldOnceUntilPlayGoesOn) {
  StartIn(GameMode::Normal);
  model.Fail();
  model.Fail();  // a second wrong touch in the same frame
  EXPECT_EQ(heard.failures, 1);
  EXPECT_TRUE(state.failurePending);
  model.Stop();
  model.Continue();
  // Start refuses a round that has already begun; Play alone brings it back and lifts the pending
  // failure, after which a new one is told again.
  EXPECT_FALSE(model.Start(PolicyFor(GameMode::Normal))) << "the loop runs already";
  model.Play();
  EXPECT_FALSE(state.failurePending);
  model.Fail();
  EXPECT_EQ(heard.failures, 2);
}

TEST_F(RoundModelTest, OnlyTheFirstStartChoosesTheMode) {
  struct Case {
    const char* name;
    void (*between)(RoundModel&);
  };
  for (const Case& c : std::vector<Case>{
           {"after a continue", [](RoundModel& m) { m.Continue(); }},
           {"after a pause", [](RoundModel& m) { m.Pause(); }},
       }) {
    SCOPED_TRACE(c.name);
    RoundModel round;
    round.Reset(kChart, kSecondsPerRow, 1200);
    EXPECT_TRUE(round.Start(PolicyFor(GameMode::Normal)));
    round.Play();
    c.between(round);
    EXPECT_FALSE(round.Start(PolicyFor(GameMode::Endless)));
    round.Play();
    EXPECT_EQ(round.state().gameMode, GameMode::Normal);
    EXPECT_TRUE(round.state().isPlaying);
    EXPECT_FALSE(round.state().isPausing);
  }
}

TEST_F(RoundModelTest, ResumingFromAPauseMakesNoStartSound) {
  StartIn(GameMode::Normal);
  EXPECT_TRUE(model.StartSounds());
  model.Pause();
  EXPECT_FALSE(state.isPlaying);
  EXPECT_FALSE(model.StartSounds());
}

TEST_F(RoundModelTest, BonusTimeGivesRowMakingBackAsItStood) {
  StartIn(GameMode::Normal);
  for (int i = 0; i < 10; ++i) model.PlaceRow(285), model.RowMade();
  TierPoint();
  model.BeginBonus();
  EXPECT_TRUE(state.isBonusPlaying);
  // Taken after the tier point, so it holds the clock already rebased to 130 bpm.
  const RoundModel::RowMaking before{state.currentTime, state.lastTileGeneratedPosition, state.createdNoteRow};
  model.RowMade();
  // Skipping a slot moves the position by one row height and counts a row, while RowMade only
  // counts: hence 12 rows but a single step of 285.
  model.SkipSlot(285);
  EXPECT_EQ(state.createdNoteRow, 12);
  EXPECT_FLOAT_EQ(state.lastTileGeneratedPosition, before.lastTileGeneratedPosition + 285);
  model.EndBonus(before);
  model.ResumeAfterBonus();
  EXPECT_FALSE(state.isBonusPlaying);
  EXPECT_EQ(state.createdNoteRow, 10);
  EXPECT_FLOAT_EQ(state.lastTileGeneratedPosition, 1200 + 10 * 285);
  EXPECT_FLOAT_EQ(state.currentTime, 10 * kSecondsPerRow * 120 / 130);
}

TEST_F(RoundModelTest, AWrongTouchOnALaterRowGivesUpTheRowsBeforeIt) {
  StartIn(GameMode::Normal);
  model.ClearRows(2, false, kChart);
  // The argument is the row to stand at, not a number of rows to add: from 2 the cursor goes to 5,
  // not 7.
  model.GiveUpTo(5);
  EXPECT_EQ(state.clearRow, 5);
}

TEST_F(RoundModelTest, APracticeKeepsItsChosenTempoAndNeitherRaisesTiersNorPays) {
  PracticePolicy practice;
  struct Case {
    int asked;
    int kept;
  };
  // Requests are clamped to 50 to 100 percent, so practice can slow a song down but not speed it
  // up.
  for (const Case c : std::vector<Case>{{30, 50}, {50, 50}, {70, 70}, {100, 100}, {130, 100}}) {
    practice.SetTempoPercent(c.asked);
    EXPECT_EQ(practice.TempoPercent(), c.kept) << c.asked;
  }
  practice.SetTempoPercent(70);
  model.ChooseMode(practice);
  for (int i = 0; i < 6; ++i) model.RowMade();
  // 70 percent of 120 is 84 bpm, and the six rows already made then end at 6 * 0.25 * 120 / 84,
  // about 2.14 s. Without moving the clock, the next row would come at the wrong time.
  model.ApplyStartTempo(kChart);  // chosen before the start: the clock follows the tempo
  EXPECT_FLOAT_EQ(state.curBPM, 84);
  EXPECT_FLOAT_EQ(state.currentTime, 6 * kSecondsPerRow * 120 / 84);
  EXPECT_EQ(state.gameMode, GameMode::Practice);
  model.BeginPlay(kChart);
  for (int i = 0; i < 4; ++i) TierPoint();
  EXPECT_EQ(state.tier, -1);
  EXPECT_EQ(state.savedJewel, 0);
  EXPECT_FLOAT_EQ(state.curBPM, 84);
  EXPECT_EQ(state.clearRow, 4);
  EXPECT_TRUE(heard.tiers.empty());
  EXPECT_FALSE(practice.CanFail());
  EXPECT_FALSE(practice.HasBonusTime());
  EXPECT_FALSE(practice.Pays());
  EXPECT_FALSE(practice.OffersModeChoice());
  EXPECT_TRUE(practice.EndsAfterFirstPass());
}

}  // namespace
