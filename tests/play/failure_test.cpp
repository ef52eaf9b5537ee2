/*
 * Brings rounds to a failure by a missed row or a wrong touch and checks what follows: one failure
 * sound, a wait of kOfferDelaySeconds, then the continue offer or, after ten continues, the
 * result. The tests step the clock across that wait and call Revive on the offer directly instead
 * of tapping it. A continue rebuilds the board but leaves the round stopped, so PressResume
 * follows Revive wherever a test plays on.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/text.h"
#include "play/failure.h"
#include "rewards/ui_popup_continue_game.h"
#include "round_parts_test.h"

namespace {

class FailureTest : public RoundPartsTest {
 protected:
  // Null while another popup or none is current, so a non-null result also proves that the offer
  // is the current one.
  UIPopupContinueGame* Offer() {
    return popups().CurrentPopupType == PopupType::PopupContinueGame
               ? dynamic_cast<UIPopupContinueGame*>(popups().CurrentPopup.Get())
               : nullptr;
  }
};

TEST_F(FailureTest, AMissedRowSoundsOnceAndOffersAContinueTwoSecondsLater) {
  PlayUntilRowToClear(TestChart{}, 2);
  ASSERT_TRUE(StepUntil([this] { return !game().isPlaying; }, 3));
  EXPECT_EQ(Played("C1"), 1);
  EXPECT_EQ(game().clearRow, 2);
  // The missed row stays below the line while the board slides back: still one failure.
  h().StepSeconds(RoundFailure::kOfferDelaySeconds - 0.1f);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  // The two steps straddle the delay: 0.1 s short of it nothing is open, 0.1 s past it the offer
  // is.
  h().StepSeconds(0.2f);
  ASSERT_NE(Offer(), nullptr);
  EXPECT_EQ(popups().listOpenedPopupObject.size(), 1u);
  EXPECT_EQ(Played("C1"), 1);
}

TEST_F(FailureTest, TwoWrongTouchesInOneFrameAreOneFailure) {
  PlayUntilRowToClear(TestChart{}, 2);
  const std::vector<int> empty = EmptyLanes(2);
  TouchInOneFrame(2, {empty[0], empty[1]});
  EXPECT_FALSE(game().isPlaying);
  EXPECT_EQ(Played("C1"), 1);
  h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.1f);
  EXPECT_NE(Offer(), nullptr);
  EXPECT_EQ(popups().listOpenedPopupObject.size(), 1u);
  EXPECT_EQ(Played("C1"), 1);
}

TEST_F(FailureTest, TheEleventhFailureShowsTheResult) {
  PlayUntilRowToClear(TestChart{}, 1);
  // Ten failures are continued and the eleventh is not: retryCount follows the failure number up
  // to 10, and the last pass leaves the loop before looking for an offer.
  for (int failure = 1; failure <= 11; ++failure) {
    SCOPED_TRACE(failure);
    // Wrongly touched where the row to clear comes into view.
    ASSERT_TRUE(StepUntil([this] {
      const TileRow* row = game().FindRow(game().clearRow);
      return row && board_rebuild::StandsOnScreen(game(), *row);
    }));
    TouchInOneFrame(game().clearRow, {EmptyLanes(game().clearRow)[0]});
    ASSERT_FALSE(game().isPlaying);
    if (failure == 11) break;
    h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.05f);
    UIPopupContinueGame* offer = Offer();
    ASSERT_NE(offer, nullptr);
    offer->Revive(false);
    h().Step();
    EXPECT_EQ(game().retryCount, failure);
    PressResume();
    ASSERT_TRUE(game().isPlaying);
  }
  EXPECT_EQ(game().retryCount, 10);
  h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.05f);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult);
  // The whole list is searched, since an offer left open beneath the result would not show in
  // CurrentPopupType.
  for (const auto& popup : popups().listOpenedPopupObject) EXPECT_NE(popup->popupType, PopupType::PopupContinueGame);
  FinishChange();
  EXPECT_EQ(scenes().CurrentSceneType, SceneType::Lobby);
}

TEST_F(FailureTest, AContinueRebuildsTheBoardAroundTheFailedRow) {
  PlayUntilRowToClear(TestChart{}, 2);
  ASSERT_TRUE(StepUntil([this] { return !game().isPlaying; }, 3));  // row 2 is missed
  h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.05f);
  const int score = game().curScore;
  const int voices = VoicesPlayed();
  ASSERT_NE(Offer(), nullptr);
  Offer()->Revive(false);
  EXPECT_EQ(game().retryCount, 1);

  // Beneath the failed row only the resume row is left, standing at the resume position.
  TileRow* resume = nullptr;
  // Just one row below 2 may remain: a second one trips the assertion and is named, whether it is
  // an old row or another resume row.
  for (TileRow* row : Rows()) {
    if (row->currentRow >= 2) continue;
    ASSERT_EQ(resume, nullptr) << "row " << row->currentRow << " is still on the board";
    resume = row;
  }
  ASSERT_NE(resume, nullptr);
  EXPECT_EQ(resume->currentRow, 0);
  const engine::Vec2 at = resume->transform().WorldPosition();
  const engine::Vec2 expected = game().PosStartButton->transform().WorldPosition();
  EXPECT_NEAR(at.x, expected.x, 0.01f);
  EXPECT_NEAR(at.y, expected.y, 0.01f);
  EXPECT_TRUE(resume->buttonStartNormal->activeSelf());
  EXPECT_FALSE(resume->buttonStartEndless->activeSelf());
  EXPECT_FALSE(resume->buttonStartNormal->Find("TextMode")->activeSelf());

  // The failed row is empty and passes the cursor without score.
  TileRow* failed = game().FindRow(2);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->enabledTileCount, 0);
  for (const auto& tile : failed->tiles) EXPECT_FALSE(tile->isTargetTile);
  // One frame takes the cursor from 2 to 3 before the resume press, because an emptied row needs
  // no touch.
  h().Step();
  EXPECT_EQ(game().clearRow, 3);
  EXPECT_EQ(game().curScore, score);

  // The resume press plays on in the same mode, with the companion voice.
  PressResume();
  EXPECT_TRUE(game().isPlaying);
  EXPECT_EQ(game().gameMode, GameMode::Normal);
  EXPECT_EQ(VoicesPlayed(), voices + 1);
  ExpectPlayableToBonusTime();
  EXPECT_EQ(game().retryCount, 1);
}

TEST_F(FailureTest, AWrongTouchAboveTheCursorGivesUpTheRowsBetween) {
  PlayUntilRowToClear(TestChart{}, 1);
  // The cursor stands at row 1 while row 2 is touched wrongly, so the failure itself moves it to
  // 2. Row 1 keeps its tile until Revive takes the row off the board; the next frame then passes
  // the emptied row 2.
  TouchInOneFrame(2, {EmptyLanes(2)[0]});
  EXPECT_EQ(game().clearRow, 2);
  ASSERT_EQ(game().FindRow(1)->enabledTileCount, 1);  // row 1's tile was never touched
  h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.05f);
  ASSERT_NE(Offer(), nullptr);
  Offer()->Revive(false);
  EXPECT_EQ(game().FindRow(1), nullptr);
  h().Step();
  EXPECT_EQ(game().clearRow, 3);
}

TEST_F(FailureTest, AFailureInBonusTimeIsContinuedAndBonusTimeGoesOn) {
  StartRound(TestChart{});
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
  // Switched off before the wrong touch, so that the player does not clear the row first.
  Player().SetEnabled(false);
  // The last tiles of the first pass are still to be played.
  TileRow* row = game().FindRow(game().clearRow);
  ASSERT_TRUE(row && row->enabledTileCount > 0);
  TouchInOneFrame(game().clearRow, {EmptyLanes(game().clearRow)[0]});
  // Bonus time makes rows as it runs, so an unchanged count after the delay shows that the failure
  // halted it.
  const int madeAtFailure = game().createdNoteRow;
  h().StepSeconds(RoundFailure::kOfferDelaySeconds + 0.05f);
  EXPECT_EQ(game().createdNoteRow, madeAtFailure);  // bonus time stood still
  ASSERT_NE(Offer(), nullptr);
  Offer()->Revive(false);
  EXPECT_TRUE(game().isBonusPlaying);
  PressResume();
  Player().SetEnabled(true);
  ASSERT_TRUE(StepUntil([this] { return game().isRoundOver; }, 30));
  EXPECT_EQ(game().retryCount, 1);
  EXPECT_EQ(Played("C1"), 1);
}

}  // namespace
