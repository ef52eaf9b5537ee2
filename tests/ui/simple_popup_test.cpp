/*
 * Checks the question box by opening it over a running lobby, tapping where its buttons are and
 * watching the canvas group that carries its fade. A box is built in a fixed order: CreatePopup,
 * AddButton for each answer, then ShowPopup. Two flags of the group are watched apart:
 * blocksRaycasts shields what lies below, while interactable lets the buttons act.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scene_harness.h"
#include "ui/game_question.h"
#include "ui/simple_popup_manager.h"
#include "ui/ui_art.h"

namespace {

class SimplePopupTest : public SceneTest {
 protected:
  void SetUp() override { EnterLobby(); }

  SimplePopupManager& box() { return *SimplePopupManager::Instance(); }
  engine::CanvasGroup& group() { return *box().Group(); }
  // The panel and the texts are found by child position, so reordering the box's hierarchy breaks
  // these lookups.
  engine::GameObject* Panel() { return box()._canvas->Child(0); }
  // Sends a real tap at the button's place, so the group's flags can stop it; calling the action
  // directly would bypass them.
  void Press(const SimplePopupButton& button) { h().Tap(button.gameObject->transform().WorldPosition()); }
  // The buttons keep references to both counters, which must therefore live as long as a tap can
  // still reach the box.
  void Ask(int& yes, int& no) {
    box().CreatePopup("恢复购买？");
    box().AddButton("是", [&yes] { ++yes; });
    box().AddButton("否", [&no] { ++no; });
    box().ShowPopup();
  }
};

TEST_F(SimplePopupTest, TheBoxShowsItsMessageAndButtonsInOrder) {
  int yes = 0, no = 0;
  Ask(yes, no);
  ASSERT_EQ(box().buttons.size(), 2u);
  EXPECT_EQ(Panel()->Child(0)->Child(0)->GetComponent<engine::Text>()->text, "恢复购买？");
  const auto& first = *box().buttons[0].gameObject;
  const auto& second = *box().buttons[1].gameObject;
  EXPECT_EQ(first.Child(0)->GetComponent<engine::Text>()->text, "是");
  EXPECT_EQ(second.Child(0)->GetComponent<engine::Text>()->text, "否");
  EXPECT_LT(first.transform().localPosition.x, second.transform().localPosition.x);
  EXPECT_EQ(first.GetComponent<engine::Image>()->color, engine::Color::White());
  EXPECT_EQ(Panel()->GetComponent<engine::Image>()->color, engine::Color::Black());
}

TEST_F(SimplePopupTest, ButtonsCannotBePressedWhileTheBoxFadesIn) {
  int yes = 0, no = 0;
  Ask(yes, no);
  // 0.25 s falls inside the fade; the 0.3 s added further down brings it to 0.55 s, past the end.
  h().StepSeconds(0.25f);
  EXPECT_TRUE(group().blocksRaycasts) << "nothing below takes touches";
  EXPECT_FALSE(group().interactable);
  EXPECT_GT(group().alpha, 0.3f);
  EXPECT_LT(group().alpha, 1.0f);
  Press(box().buttons[0]);
  EXPECT_EQ(yes, 0);

  h().StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(group().alpha, 1.0f);
  EXPECT_TRUE(group().interactable);
  Press(box().buttons[0]);
  EXPECT_EQ(yes, 1) << "the action runs in the frame of the press";
  EXPECT_FALSE(group().interactable) << "and the box is already fading out";
  h().StepSeconds(0.55f);
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);
  EXPECT_FALSE(group().blocksRaycasts);
  EXPECT_EQ(no, 0);
}

TEST_F(SimplePopupTest, ANewBoxRemovesThePreviousButtons) {
  int yes = 0, no = 0;
  Ask(yes, no);
  engine::Ref<engine::GameObject> old = box().buttons[0].gameObject;
  box().CreatePopup("再来一次？", engine::Color::Black(), engine::Color::White());
  EXPECT_TRUE(box().buttons.empty());
  box().AddButton("好", [] {});
  box().ShowPopup();
  // CreatePopup empties the list at once, but the old button's object is checked only after a
  // frame, when its destruction has taken effect.
  h().Step();
  EXPECT_FALSE(old);
  EXPECT_EQ(Panel()->GetComponent<engine::Image>()->color, engine::Color::White());
}

TEST_F(SimplePopupTest, HidingAtOnceStopsTheFade) {
  int yes = 0, no = 0;
  Ask(yes, no);
  h().StepSeconds(0.2f);
  box().HidePopupImmediate();
  // A fade still running would have raised alpha to 1 in this time, so the 0 below proves that it
  // was stopped.
  h().StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);
  EXPECT_FALSE(group().interactable);
  EXPECT_FALSE(group().blocksRaycasts);
}

TEST_F(SimplePopupTest, TheGamesQuestionsTakeItsLookAndTheFirstAnswerLeads) {
  int yes = 0;
  AskQuestion("喜欢吗？", {{"好", [&yes] { ++yes; }}, {"以后再说", nullptr}});
  ASSERT_EQ(box().buttons.size(), 2u);
  EXPECT_EQ(Panel()->GetComponent<engine::Image>()->color, UIArt::Night);
  EXPECT_EQ(box().buttons[0].gameObject->GetComponent<engine::Image>()->color, UIArt::Accent);
  EXPECT_EQ(box().buttons[0].gameObject->Child(0)->GetComponent<engine::Text>()->color, UIArt::TextOnAccent);
  EXPECT_EQ(box().buttons[1].gameObject->GetComponent<engine::Image>()->color, UIArt::Purple);
  h().StepSeconds(0.6f);
  Press(box().buttons[1]);
  EXPECT_EQ(yes, 0) << "an answer without an action only closes the box";
  // Lets the first question fade out before the next one uses the same box.
  h().StepSeconds(0.6f);
  AskQuestion("喜欢吗？", {{"好", [&yes] { ++yes; }}});
  h().StepSeconds(0.6f);
  Press(box().buttons[0]);
  EXPECT_EQ(yes, 1);
}

}  // namespace
