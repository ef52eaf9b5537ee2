/*
 * Checks the easing curves by themselves, then tweens and sequences advanced by world.Frame. The
 * tests start a tween with a helper such as MoveTo, let Run pass time in equal frames, 0.1 s
 * unless told otherwise, and read the transform or a captured value. Tweens belong to the world:
 * they follow its time scale unless set otherwise, and leave its list when they end, are killed or
 * lose their target.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EaseTest, CurvesMatchTheirDefinitions) {
  // Worked from the formulas: InOutCubic is 4t³ in the first half, 4 · 0.25³ = 0.0625, and its
  // mirror image in the second, 1 − 0.0625 = 0.9375. The back curves leave the range 0 to 1, as
  // −0.0375 shows.
  const EaseCase cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      // back-out with 1.70158 overshoots by 10 per cent near t = 0.57
      {Ease::OutBack, 0.57f, 1.0998f},
      {Ease::OutBack, 1.0f, 1.0f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutBack, 0.1f, -0.0375f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBounce, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-3f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBounce, Ease::InOutBounce,
                 Ease::InSine, Ease::OutSine, Ease::InOutSine}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f);
  }
}

class TweenTest : public ::testing::Test {
 protected:
  World world;
  Scene& scene = world.CreateScene("Test");
  GameObject* object = scene.CreateObject("o");
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
};

TEST_F(TweenTest, TellsWhenATweenMovesNext) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  EXPECT_EQ(world.tweens().SecondsToNextChange(), kNever);
  MoveTo(object, {10, 0}, 0.2f).SetDelay(0.3f);
  EXPECT_FLOAT_EQ(world.tweens().SecondsToNextChange(), 0.3f);
  // 0.1 s of the 0.3 s delay is gone; at half speed the other 0.2 s take 0.4 s.
  Run(1);
  EXPECT_FLOAT_EQ(world.tweens().SecondsToNextChange(), 0.2f);
  world.time().timeScale = 0.5f;
  EXPECT_FLOAT_EQ(world.tweens().SecondsToNextChange(), 0.4f);
  world.time().timeScale = 1;
  Run(2);
  EXPECT_EQ(world.tweens().SecondsToNextChange(), 0);  // moving
  // 0.6 s in all, past the 0.3 s delay and 0.2 s of movement.
  Run(3);
  EXPECT_EQ(world.tweens().SecondsToNextChange(), kNever);

  // A hidden object's tween matters only when it ends; an endless one never does.
  object->SetActive(false);
  MoveTo(object, {0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(world.tweens().SecondsToNextChange(), 0.5f);
  ScaleTo(object, {2, 2}, 0.5f).SetLoops(-1, LoopType::Restart);
  EXPECT_FLOAT_EQ(world.tweens().SecondsToNextChange(), 0.5f);
  // The move has ended and the endless scale remains. It reports no change while hidden, and 0
  // once the object is active again.
  Run(6);
  EXPECT_EQ(world.tweens().SecondsToNextChange(), kNever);
  object->SetActive(true);
  EXPECT_EQ(world.tweens().SecondsToNextChange(), 0);
}

TEST_F(TweenTest, ScaleReachesTargetAndCompletesOnce) {
  object->transform().localScale = {0.4f, 0.4f};
  int completed = 0;
  ScaleTo(object, {1, 1}, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
  Run(2);
  // Half way, OutBack is already at about 1.09, so the scale is 0.4 + 0.6 · 1.09 ≈ 1.05. A linear
  // curve would give 0.7.
  EXPECT_GT(object->transform().localScale.x, 0.9f);
  Run(3);
  EXPECT_FLOAT_EQ(object->transform().localScale.x, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(TweenTest, DelayCapturesStartValueWhenItBegins) {
  MoveTo(object, {100, 0}, 1.0f).SetDelay(0.5f);
  Run(3);  // 0.3 s: still waiting
  object->transform().localPosition = {50, 0};
  Run(7);  // 1.0 s: half way from 50
  // 0.5 s into the move, 50 + 0.5 · (100 − 50) = 75. A start value taken at creation, 0, would
  // give 50.
  EXPECT_NEAR(object->transform().localPosition.x, 75, 0.01);
}

TEST_F(TweenTest, TweenDiesWithItsTarget) {
  int completed = 0;
  MoveTo(object, {100, 0}, 1.0f).OnComplete([&] { ++completed; });
  world.Destroy(object);
  Run(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

// A pool's despawn kills the tweens of its object's subtree while a tween of an
// object destroyed at once earlier in the frame is still listed.
TEST_F(TweenTest, KillingTheTweensOfASubtreeLeavesAGoneTargetUntouched) {
  GameObject* gone = scene.CreateObject("gone");
  MoveTo(gone, {100, 0}, 1.0f);
  int completed = 0;
  MoveTo(object, {100, 0}, 1.0f).OnComplete([&] { ++completed; });
  world.DestroyImmediate(gone);
  // Has to pick out the object's tweens without reading through the target pointer of the
  // destroyed one.
  world.tweens().KillTweensIn(object);
  Run(20);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(object->transform().localPosition.x, 0);
  EXPECT_EQ(world.tweens().Count(), 0u);
}

TEST_F(TweenTest, YoyoLoopsAndKill) {
  float value = 0;
  auto handle = TweenFloat(object, object, [&] { return value; }, [&](float v) { value = v; }, 10, 1.0f)
                    .SetLoops(-1, LoopType::Yoyo);
  Run(15);  // 1.5 s: half way back
  EXPECT_NEAR(value, 5, 0.01);
  // A plain Kill leaves the value where it is. It also ends an endless tween whose lambdas refer
  // to the local value.
  handle.Kill();
  Run(5);
  EXPECT_NEAR(value, 5, 0.01);
  EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, AYoyoOfEvenLoopsEndsWhereItBegan) {
  struct Case {
    int loops;
    float end;
  };
  for (const Case c : {Case{2, 0}, Case{4, 0}, Case{1, 10}, Case{3, 10}}) {
    float value = 0;
    int completed = 0;
    TweenFloat(object, object, [&] { return value; }, [&](float v) { value = v; }, 10, 0.25f)
        .SetLoops(c.loops, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // For two loops, 0.5 / 0.07 is cut to 7, and 2 more make 9 frames or 0.63 s, past the end at
    // 0.5 s.
    Run(static_cast<int>(c.loops * 0.25f / 0.07f) + 2, 0.07f);  // frames that miss the loop ends
    EXPECT_FLOAT_EQ(value, c.end) << c.loops;
    EXPECT_EQ(completed, 1) << c.loops;
    EXPECT_EQ(world.tweens().Count(), 0u) << c.loops;
  }
}

TEST_F(TweenTest, KillWithCompleteJumpsToEnd) {
  int completed = 0;
  auto handle = RotateTo(object, 90, 2).OnComplete([&] { ++completed; });
  Run(1);
  // True applies the end value and runs OnComplete, although 1.9 of the 2 s remain.
  handle.Kill(true);
  EXPECT_FLOAT_EQ(object->transform().localRotation, 90);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequenceRunsStepsAndCallbacksInOrder) {
  std::vector<std::string> order;
  Sequence seq = NewSequence(object, object);
  // Timeline: move and scale together from 0 to 0.5 s, a pause to 1.0 s, the callback, then the
  // rotation to 1.5 s. The checks fall at 0.5, 1.1 and 1.7 s.
  seq.Append(MoveTo(object, {10, 0}, 0.5f).OnComplete([&] { order.push_back("move"); }))
      .Join(ScaleTo(object, {2, 2}, 0.5f))
      .AppendInterval(0.5f)
      .AppendCallback([&] { order.push_back("callback"); })
      .Append(RotateTo(object, 45, 0.5f));
  seq.handle().OnComplete([&] { order.push_back("done"); });
  Run(5);
  EXPECT_FLOAT_EQ(object->transform().localPosition.x, 10);
  EXPECT_FLOAT_EQ(object->transform().localScale.x, 2);
  EXPECT_EQ(order, (std::vector<std::string>{"move"}));
  Run(6);
  EXPECT_EQ(order, (std::vector<std::string>{"move", "callback"}));
  Run(6);
  EXPECT_FLOAT_EQ(object->transform().localRotation, 45);
  EXPECT_EQ(order, (std::vector<std::string>{"move", "callback", "done"}));
}

TEST_F(TweenTest, UnscaledTweenRunsWhileGameTimeStands) {
  world.time().timeScale = 0;
  MoveTo(object, {10, 0}, 0.5f).SetUnscaled();
  // The control: on game time, this one does not move.
  MoveTo(scene.CreateObject("p"), {10, 0}, 0.5f);
  Run(6);
  EXPECT_FLOAT_EQ(object->transform().localPosition.x, 10);
  EXPECT_FLOAT_EQ(scene.root()->Find("p")->transform().localPosition.x, 0);
}

}  // namespace
}  // namespace engine
