#include <gtest/gtest.h>

#include "adverts/native_shell.h"
#include "data/pref_keys.h"
#include "engine/base/log.h"
#include "play/lane_keys.h"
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

// In bonus time a key takes the lowest bonus tile of its lane, as a finger there would.
TEST_F(LaneKeysTest, TakeTheLowestBonusTileOfTheirLaneInBonusTime) {
  StartRound(TestChart{});
  int lane = -1;
  Tile* lowest = nullptr;
  // The lowest bonus tile of some lane, once it stands on the screen.
  auto findLowest = [&] {
    for (lane = 0; lane < 4; ++lane) {
      lowest = nullptr;
      float lowestY = 0;
      const TileRow* rowOfLowest = nullptr;
      for (TileRow* row : Rows()) {
        Tile* tile = row->isBonusTile ? row->tiles[static_cast<std::size_t>(lane)].Get() : nullptr;
        const float y = row->transform().WorldPosition().y;
        if (tile && tile->isTargetTile && (!lowest || y < lowestY)) {
          lowest = tile;
          lowestY = y;
          rowOfLowest = row;
        }
      }
      if (lowest && board_rebuild::StandsOnScreen(game(), *rowOfLowest)) return true;
    }
    return false;
  };
  Player().SetEnabled(true);  // the perfect player clears the note rows, and bonus tiles only at its hit line
  ASSERT_TRUE(StepUntil([&] { return game().isBonusPlaying && findLowest(); }, 30)) << "no bonus tile came on the screen";
  Player().SetEnabled(false);
  const int taken = Played("lumo_ingame_bonus_time_tile_get");
  h().Key(kLaneKeys[lane]);
  EXPECT_FALSE(lowest->isTargetTile) << "lane " << lane << "'s lowest bonus tile was not taken";
  EXPECT_EQ(Played("lumo_ingame_bonus_time_tile_get"), taken + 1) << "one tile a press";
}

// A stored binding that leaves some lane without a key of its own plays on D F J K, said once.
class UnusableLaneKeysTest : public LaneKeysTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableLaneKeysTest, FallBackToDFJKWithOneWarning) {
  PrefKeys::LaneKeys.Set(GetParam());
  engine::LogCapture log;
  PlayUntilRowToClear(TestChart{}, 1);
  EXPECT_EQ(LaneKeys::KeyNames(), (std::array<std::string, 4>{"D", "F", "J", "K"}));
  int lane = 0;
  while (lane < 4 && !TileAt(1, lane).isTargetTile) ++lane;
  ASSERT_LT(lane, 4);
  const int score = game().curScore;
  h().Key(kLaneKeys[lane]);
  EXPECT_EQ(game().curScore, score + 1) << "the lane's own key touched its tile";
  EXPECT_EQ(log.Count("cannot be used"), 1) << ::testing::PrintToString(log.Lines());
}

INSTANTIATE_TEST_SUITE_P(Bindings, UnusableLaneKeysTest,
                         ::testing::Values("D\nD\nNoSuchKey\nK\n", "Q\nW\nQ\nR\n", "Q\nW\nE\nNoSuchKey\n",
                                           "Q\nEscape\nE\nR\n",
                                           // a name that is no key's own (half a UTF-8 letter): its
                                           // key would be stored under another name
                                           "D\n\xC1" "D\nF\nJ\n"));

}  // namespace
