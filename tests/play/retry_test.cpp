#include <gtest/gtest.h>

#include "charts/song_parser.h"
#include "data/song_data.h"
#include "play/bonus_time.h"
#include "rewards/ui_popup_game_result.h"
#include "round_parts_test.h"
#include "support/game/advert_card.h"

namespace {

// The result's retry button plays the same song again without choosing it anew.
class RetryTest : public RoundPartsTest {
 protected:
  bool ResultShown() { return popups().CurrentPopupType == PopupType::PopupGameResult; }
  // Taps the result's control once its opening has settled.
  void TapOnResult(const char* path) {
    h().StepSeconds(0.6f);
    engine::GameObject* control = popups().CurrentPopup->gameObject()->Find(path);
    ASSERT_TRUE(control && control->activeInHierarchy()) << path;
    h().Tap(control->transform().WorldPosition());
  }
  BonusTime& Bonus() { return *game().gameObject()->GetComponent<BonusTime>(); }
};

TEST_F(RetryTest, ARetriedRoundSeesTheBestTheRoundBeforeStored) {
  Music& song = *SongData::Inst()->Find(1);
  ASSERT_EQ(song.tier, -1);
  StartRound(TestChart{}, song);
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
  EXPECT_EQ(Bonus().settedBonusTileCount, 18) << "a song never cleared to three stars: the long bonus time";
  ASSERT_TRUE(StepUntil([this] { return ResultShown(); }, 30));
  ASSERT_EQ(song.tier, 2) << "three stars stored";
  const int best = song.highestScore;
  ASSERT_GT(best, 0);

  ASSERT_NO_FATAL_FAILURE(TapOnResult("MainPanel/ButtonRetry"));
  EXPECT_FALSE(testing_support::ShownAdvertCard()) << "no interstitial card after a result";
  FinishChange();
  // The retry reads the song as the round before left it: three stars, so the short bonus time.
  ASSERT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
  EXPECT_EQ(Bonus().settedBonusTileCount, 8);
  EXPECT_EQ(SongParser::Inst()->ChosenSong().highestScore, best);
  EXPECT_EQ(song.playCount, 2);
}

}  // namespace
