#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

#include "data/pref_keys.h"
#include "rewards/ui_popup_tutorial.h"
#include "round_parts_test.h"

namespace {

// The round starts when the player means it: a click on a start button, or a
// key of a lane that button stands over; keys beside the buttons do nothing.
class StartRowTest : public RoundPartsTest {
 protected:
  // The very first round: the tutorial, then the start row with Start alone.
  void EnterFirstRoundAfterTheTutorial() {
    PrefKeys::IsTutorialShown.Set(false);
    EnterRound(TestChart{}.Json());
    ASSERT_EQ(popups().CurrentPopupType, PopupType::PopupTutorial);
    tutorialTexts_.clear();
    for (const auto& text : dynamic_cast<UIPopupTutorial&>(*popups().CurrentPopup).textPages) {
      tutorialTexts_.push_back(text ? text->text : "");
    }
    ASSERT_TRUE(StepUntil([this] { return popups().CurrentPopupType == PopupType::None; }, 6));
  }
  std::vector<std::string> tutorialTexts_;
};

TEST_F(StartRowTest, TheFirstRoundWaitsForAKeyUnderStart) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstRoundAfterTheTutorial());
  TileRow* start = Row(-1);
  ASSERT_NE(start, nullptr);
  EXPECT_FALSE(start->buttonStartEndless->activeSelf()) << "a first round offers Start alone";
  h().StepSeconds(5);
  h().Key(SDLK_j);
  h().Key(SDLK_k);
  h().StepSeconds(1);
  EXPECT_FALSE(game().isPlaying) << "the keys beside Start leave the row alone";
  EXPECT_FALSE(game().IsFailurePending());
  EXPECT_TRUE(start->buttonStartNormal->activeSelf());
  EXPECT_EQ(Played("C1"), 0);
  h().Key(SDLK_f);
  EXPECT_TRUE(game().isPlaying);
  EXPECT_EQ(game().gameMode, GameMode::Normal);
}

TEST_F(StartRowTest, TheTutorialNamesTheLaneKeysAndTheKeysThatStart) {
  ASSERT_NO_FATAL_FAILURE(EnterFirstRoundAfterTheTutorial());
  ASSERT_EQ(tutorialTexts_.size(), 2u);
  EXPECT_NE(tutorialTexts_[0].find("D F J K"), std::string::npos) << tutorialTexts_[0];
  // The second page names the two keys under Start, and no others.
  const std::string& second = tutorialTexts_[1];
  EXPECT_NE(second.find('D'), std::string::npos) << second;
  EXPECT_NE(second.find('F'), std::string::npos) << second;
  EXPECT_EQ(second.find_first_of("JK{"), std::string::npos) << second;
}

// Each button's caps are the keys of the lanes it stands over, and those keys press it.
TEST_F(StartRowTest, EachLaneKeyPressesTheButtonOverItsLane) {
  struct Case {
    std::int32_t key;
    GameMode mode;
  } cases[] = {{SDLK_d, GameMode::Normal}, {SDLK_f, GameMode::Normal},
               {SDLK_j, GameMode::Endless}, {SDLK_k, GameMode::Endless}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    StartRound(TestChart{});
    TileRow* start = Row(-1);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->buttonStartEndless->activeSelf());
    const engine::GameObject* button =
        c.mode == GameMode::Normal ? start->buttonStartNormal.Get() : start->buttonStartEndless.Get();
    std::vector<engine::Text*> caps;
    button->Find("LaneKeys")->GetComponentsInChildren(caps, true);
    std::vector<std::string> shown;
    for (const engine::Text* cap : caps) shown.push_back(cap->text);
    EXPECT_EQ(shown, (c.mode == GameMode::Normal ? std::vector<std::string>{"D", "F"}
                                                 : std::vector<std::string>{"J", "K"}));
    h().Key(c.key);
    ASSERT_TRUE(game().isPlaying);
    EXPECT_EQ(game().gameMode, c.mode);
  }
}

}  // namespace
