/*
 * Triggers the round's short-lived effects by hand and steps the harness clock to see when they
 * appear and go. SetUp enters a round without pressing start, so the tests call the tier, jewel
 * and description effects directly. The tier effect and the description both hide the score text
 * and must give it back when they end. End times are bracketed by a check shortly before and one
 * shortly after.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/description_text.h"
#include "play/jewel_effect.h"
#include "round_parts_test.h"

namespace {

class RoundEffectsTest : public RoundPartsTest {
 protected:
  void SetUp() override { StartRound(TestChart{}); }
  // Starts the tier-up effect through the game's hook, without clearing a tier point, and leaves
  // the routine's handle in upgradeTier.
  void TierUp(int tier) {
    game().upgradeTier = game().StartRoutine(game().hooks.effectUpgradeTier(tier));
  }
  // Reads the object's own active flag, not its parents'; an empty reference counts as hidden.
  bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  // Looks at direct children only and returns the first match, or nullptr, which the tests read as
  // an effect that is gone.
  engine::GameObject* ChildNamed(engine::GameObject& parent, const std::string& name) {
    for (const auto& child : parent.Children()) {
      if (child->name() == name) return child.get();
    }
    return nullptr;
  }
};

TEST_F(RoundEffectsTest, AStarLightsUpAndTheBackgroundTakesItsTier) {
  for (int tier = 0; tier < 3; ++tier) {
    SCOPED_TRACE(tier);
    TierUp(tier);
    EXPECT_TRUE(Shown(game().UITier));
    EXPECT_TRUE(Shown(game().UIJewel));
    EXPECT_FALSE(game().textScore->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(game().ObjTierStar[static_cast<std::size_t>(tier)]));
    EXPECT_NE(ChildNamed(*game().ObjTierStar[static_cast<std::size_t>(tier)], "EffStarOn"), nullptr);
    h().StepSeconds(1.05f);
    EXPECT_EQ(ChildNamed(*game().ObjTierStar[static_cast<std::size_t>(tier)], "EffStarOn"), nullptr);
    const engine::Image& background = *game().ImgBG;
    EXPECT_EQ(background.sprite.texture, game().arraySpriteBG[static_cast<std::size_t>(tier)].texture);
    EXPECT_FLOAT_EQ(background.color.a, 1);  // not left half faded by the tween's last step
    EXPECT_FALSE(game().ImgTierChageEffectBG->gameObject()->activeSelf());
    // The display lasts about 3 s: still up at 1.05 + 1.9 = 2.95 s, gone at 3.05 s.
    h().StepSeconds(1.9f);
    EXPECT_TRUE(Shown(game().UITier));
    h().StepSeconds(0.1f);
    EXPECT_FALSE(Shown(game().UITier));
    EXPECT_FALSE(Shown(game().UIJewel));
    EXPECT_TRUE(game().textScore->gameObject()->activeSelf());
  }
}

TEST_F(RoundEffectsTest, CrownsReplaceTheStarsAndStayShown) {
  for (int tier : {0, 1, 2}) TierUp(tier);
  TierUp(3);
  for (const auto& star : game().ObjTierStar) EXPECT_FALSE(Shown(star));
  EXPECT_TRUE(Shown(game().ObjTierCrown[0]));
  EXPECT_FALSE(Shown(game().ObjTierCrown[1]));
  EXPECT_NE(ChildNamed(*game().ObjTierCrown[0], "EffCrownOn"), nullptr);
  // Tiers from 3 on map to crown tier - 3, so 5 lights crown 2; crown 1 stays dark because tier 4
  // was never triggered.
  TierUp(5);
  EXPECT_TRUE(Shown(game().ObjTierCrown[0]));
  EXPECT_FALSE(Shown(game().ObjTierCrown[1]));
  EXPECT_TRUE(Shown(game().ObjTierCrown[2]));
}

TEST_F(RoundEffectsTest, TheJewelCounterShowsTheRoundsJewelsAndSettles) {
  game().SaveJewel(7);
  game().PlayEffectGetJewel();
  h().StepSeconds(0.05f);
  game().PlayEffectGetJewel();  // a second bonus tile while the first pulse runs
  engine::GameObject& counter = *game().UIJewel;
  EXPECT_EQ(counter.GetComponentInChildren<engine::Text>(true)->text, "7");
  h().StepSeconds(0.1f);
  EXPECT_GT(counter.transform().localScale.x, 1.4f);
  // The second pulse is now 0.25 s old. Had it taken the already enlarged scale as its resting
  // size, the counter would not come back to 1.
  h().StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(counter.transform().localScale.x, 1);
}

TEST_F(RoundEffectsTest, TheJewelPaymentEffectLastsItsTime) {
  game().gameObject()->GetComponent<JewelEffect>()->PlayEffectDecreaseJewel();
  engine::GameObject& canvas = *game().canvasScaler;
  EXPECT_NE(ChildNamed(canvas, "EffDecreaseJewel"), nullptr);
  h().StepSeconds(JewelEffect::kPaymentSeconds - 0.05f);
  EXPECT_NE(ChildNamed(canvas, "EffDecreaseJewel"), nullptr);
  h().StepSeconds(0.1f);
  EXPECT_EQ(ChildNamed(canvas, "EffDecreaseJewel"), nullptr);
}

TEST_F(RoundEffectsTest, ALaterDescriptionKeepsItsFullTime) {
  auto* description = game().gameObject()->GetComponent<DescriptionText>();
  description->Show("奖励时间！");
  EXPECT_FALSE(game().textScore->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(game().UITier));
  h().StepSeconds(2);
  description->Show("无尽模式！");
  // Four seconds after the first text and two after the second: a hide left over from the first
  // would already have cleared the second one.
  h().StepSeconds(2);
  EXPECT_TRUE(game().textDesc->gameObject()->activeSelf());
  EXPECT_EQ(game().textDesc->text, "无尽模式！");
  h().StepSeconds(1.05f);
  EXPECT_FALSE(game().textDesc->gameObject()->activeSelf());
  EXPECT_TRUE(game().textScore->gameObject()->activeSelf());
}

}  // namespace
