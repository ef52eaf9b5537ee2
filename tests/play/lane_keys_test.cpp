/*
 * Checks that the lane keys leave a round alone while something lies over the board. The
 * parameterised test enters a round under the tutorial popup or an advert card, presses all four
 * keys, then takes the cover away and sees one key start the round. The other test puts the card
 * over a round already being played and expects score, cursor and failure state to stay as they
 * were.
 */
#include <gtest/gtest.h>

#include "adverts/native_shell.h"
#include "data/pref_keys.h"
#include "round_parts_test.h"
#include "support/game/advert_card.h"

namespace {

constexpr char kLaneKeys[] = "dfjk";

// Lane keys are fingers on the lanes: what covers the board keeps them off it.
class LaneKeysTest : public RoundPartsTest {
 protected:
  void PressEveryLaneKey() {
    for (int lane = 0; lane < 4; ++lane) h().Key(kLaneKeys[lane]);
  }
  // The shell's rewarded advert card, over everything.
  void ShowAdvertCard() {
    NativeShell::CurrentActivity()->CallActivityMethod("GameVideo");
    h().Step();
    ASSERT_TRUE(testing_support::ShownAdvertCard());
  }
};

enum class Cover { Tutorial, AdvertCard };

class LaneKeysUnderCoverTest : public LaneKeysTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(LaneKeysUnderCoverTest, DoNotPressTheStartButtonUntilTheBoardShows) {
  // Set before the round is entered; the fixture stored true, so the tutorial case has to take
  // that back to get its popup.
  PrefKeys::IsTutorialShown.Set(GetParam() != Cover::Tutorial);
  EnterRound(TestChart{}.Json());
  if (GetParam() == Cover::AdvertCard) {
    ASSERT_NO_FATAL_FAILURE(ShowAdvertCard());
  }
  ASSERT_EQ(popups().CurrentPopupType == PopupType::PopupTutorial, GetParam() == Cover::Tutorial);

  PressEveryLaneKey();
  // Half a second gives a start or failure that comes with a delay time to show.
  h().StepSeconds(0.5f);
  EXPECT_FALSE(game().isPlaying);
  EXPECT_FALSE(game().IsFailurePending());
  EXPECT_EQ(Played("C1"), 0) << "no key reached a lane either";

  if (GetParam() == Cover::Tutorial) {
    ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::None; }, 6));
  } else {
    ASSERT_TRUE(testing_support::CloseTheAdvertCard(h()));
  }
  // The same kind of press now starts the round, so the silence before was the cover's doing.
  h().Key(kLaneKeys[1]);
  EXPECT_TRUE(game().isPlaying);
}

INSTANTIATE_TEST_SUITE_P(Covers, LaneKeysUnderCoverTest, ::testing::Values(Cover::Tutorial, Cover::AdvertCard));

TEST_F(LaneKeysTest, DoNotTouchTilesUnderAnAdvertCard) {
  PlayUntilRowToClear(TestChart{}, 1);
  ASSERT_NO_FATAL_FAILURE(ShowAdvertCard());
  // Read once the card is up, so the frame run to show it cannot count as a change.
  const int score = game().curScore;
  PressEveryLaneKey();  // the target and the empty lanes of the row to clear
  EXPECT_EQ(game().curScore, score);
  EXPECT_EQ(game().clearRow, 1);
  EXPECT_FALSE(game().IsFailurePending());
}

}  // namespace
