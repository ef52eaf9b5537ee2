#include <gtest/gtest.h>

#include "rewards/ui_popup_continue_game.h"
#include "round_parts_test.h"
#include "support/game/advert_card.h"
#include "ui/ui_manager.h"

namespace {

// The continue offer's advert is watched in full whatever time was left:
// the count-down waits under the advert, and the continue comes with its end.
class ContinueByAdvertTest : public RoundPartsTest {};

TEST_F(ContinueByAdvertTest, AnAdvertAskedForInTheLastSecondsStillContinuesTheRound) {
  PlayUntilRowToClear(TestChart{}, 2);  // one star: the advert is offered
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::PopupContinueGame; }, 5));
  auto* offer = dynamic_cast<UIPopupContinueGame*>(popups().CurrentPopup.Get());
  ASSERT_NE(offer, nullptr);
  engine::GameObject* button = offer->objReviveForAdButton.Get();
  ASSERT_TRUE(button && button->activeInHierarchy());
  h().StepSeconds(offer->forceQuitTime - 2);  // less time left than the advert lasts
  ASSERT_EQ(offer->textRemainTime->text, "2");
  h().Tap(button->transform().WorldPosition());
  ASSERT_TRUE(testing_support::ShownAdvertCard());
  ASSERT_TRUE(testing_support::CloseTheAdvertCard(h()));

  EXPECT_EQ(game().retryCount, 1);
  EXPECT_FALSE(game().isRoundOver);
  EXPECT_TRUE(UIManager::Inst()->WatchedADInGamePlay);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  TileRow* resume = RowWithResumeButton();
  ASSERT_NE(resume, nullptr);
  h().Tap(resume->buttonStartNormal->transform().WorldPosition());
  EXPECT_TRUE(game().isPlaying);
}

}  // namespace
