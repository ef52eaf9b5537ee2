#include <gtest/gtest.h>

#include <string>

#include "data/pref_keys.h"
#include "data/scene_type.h"
#include "rewards/ui_popup_tutorial.h"
#include "round_parts_test.h"
#include "support/game/advert_card.h"

namespace {

// The first round's tutorial pages by itself for five seconds; a round that
// ends within them must not lose its own popups to it, nor leave it behind.
class TutorialTest : public RoundPartsTest {
 protected:
  // The first round of a new player: the tutorial is over the board.
  void EnterFirstRound() {
    PrefKeys::IsTutorialShown.Set(false);
    EnterRound(TestChart{}.Json());
    ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupTutorial);
  }
  // Nothing the player does reaches the start button under the tutorial; the
  // row's own button starts the round, to see the tutorial outlast a round.
  void StartUnderTheTutorial() {
    TileRow* start = Row(-1);
    ASSERT_NE(start, nullptr);
    start->OnPressButtonGameStart();
    ASSERT_TRUE(game().isPlaying);
  }
  bool Opened(PopupType type) {
    for (const auto& popup : popups().listOpenedPopupObject) {
      if (popup && popup->popupType == type) return true;
    }
    return false;
  }
  // Taps the control of the top popup once its opening has settled.
  void TapOnTop(const std::string& path) {
    h().StepSeconds(0.5f);
    engine::GameObject* control = popups().CurrentPopup->gameObject()->Find(path);
    ASSERT_TRUE(control && control->activeInHierarchy()) << path;
    h().Tap(control->transform().WorldPosition());
  }
  bool InLobby() { return scenes().CurrentSceneType == SceneType::Lobby && !scenes().IsLoadingScene; }
};

enum class RoundEnd { GiveUpButton, BackKey, CountDownRunsOut };

class TutorialRoundEndTest : public TutorialTest, public ::testing::WithParamInterface<RoundEnd> {};

TEST_P(TutorialRoundEndTest, TheResultOverTheLobbyOutlivesTheTutorial) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstRound());
  ASSERT_NO_FATAL_FAILURE(StartUnderTheTutorial());
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::PopupContinueGame; }, 5));
  ASSERT_TRUE(Opened(PopupType::PopupTutorial)) << "the failure came within the tutorial's time";
  switch (GetParam()) {
    case RoundEnd::GiveUpButton:
      ASSERT_NO_FATAL_FAILURE(TapOnTop("MainPanel/ButtonGiveUp"));
      break;
    case RoundEnd::BackKey:
      h().Back();
      break;
    case RoundEnd::CountDownRunsOut:
      break;
  }
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::PopupGameResult && InLobby(); }, 10));
  EXPECT_FALSE(testing_support::ShownAdvertCard()) << "no interstitial card after a failed round";
  h().StepSeconds(2 * UIPopupTutorial::kPageSeconds);
  EXPECT_FALSE(Opened(PopupType::PopupTutorial));
  EXPECT_TRUE(PrefKeys::IsTutorialShown.Get());
  ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult) << "the tutorial took the result with it";
  h().Back();  // the result closes into the lobby, which takes input again
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  EXPECT_EQ(popups().listOpenedPopupObject.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ends, TutorialRoundEndTest,
                         ::testing::Values(RoundEnd::GiveUpButton, RoundEnd::BackKey, RoundEnd::CountDownRunsOut));

TEST_F(TutorialTest, AContinuedRoundResumesOnceTheTutorialHasClosedItself) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstRound());
  ASSERT_NO_FATAL_FAILURE(StartUnderTheTutorial());
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::PopupContinueGame; }, 5));
  ASSERT_NO_FATAL_FAILURE(TapOnTop("MainPanel/ButtonReviveForFree"));
  EXPECT_EQ(game().retryCount, 1);
  ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::None; }, 5));
  EXPECT_TRUE(PrefKeys::IsTutorialShown.Get());
  TileRow* resume = RowWithResumeButton();
  ASSERT_NE(resume, nullptr);
  h().Tap(resume->buttonStartNormal->transform().WorldPosition());
  EXPECT_TRUE(game().isPlaying);
}

}  // namespace
