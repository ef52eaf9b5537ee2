/*
 * Drives coroutines through a real World and checks when they resume, stop and report their next
 * wake-up. Runner's log collects the stages that its routines reach, so a test advances time with
 * Frame and reads how far the body came. StartRoutine runs the body up to its first wait; from
 * there world.Frame resumes it once the awaited condition holds.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Routine Waits() {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await Seconds{0.5f};
    log.push_back("seconds");
    Until flagged{[this] { return flag; }};
    co_await flagged;
    log.push_back("until");
    co_await Child();
    log.push_back("after child");
  }
  // Captures shared state, as routines awaiting a web request do.
  Routine WaitsOnShared(std::shared_ptr<bool> ready) {
    // A named local lives in the coroutine's frame across the wait, so its copy of the pointer
    // goes when that frame is destroyed.
    Until isReady{[ready] { return *ready; }};
    co_await isReady;
    log.push_back("ready");
  }
  Routine Child() {
    log.push_back("child start");
    co_await NextFrame{};
    log.push_back("child end");
  }
  Routine Instant() {
    log.push_back("instant");
    co_return;
  }
  Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame{};
    }
  }
  // Waits a frame before throwing, so the exception comes out of a resume inside world.Frame and
  // not out of StartRoutine.
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine StopsItself() {
    // Stops the running routine too, but does not unwind it here: the body goes on to its next
    // co_await and is not resumed after that.
    StopAllRoutines();
    log.push_back("still running until the wait");
    co_await NextFrame{};
    log.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  Scene& scene = world.CreateScene("Test");
  GameObject* object = scene.CreateObject("o");
  Runner* runner = object->AddComponent<Runner>();
  void Frame(float dt = 0.1f) { world.Frame(dt); }
};

TEST_F(RoutineTest, EachWaitResumesWhenItsConditionHolds) {
  RoutineHandle handle = runner->StartRoutine(runner->Waits());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"start"}));
  Frame();
  EXPECT_EQ(runner->log.back(), "frame");
  // Seconds counts from the frame that reached it: four frames of 0.1 s leave 0.1 s to go, and the
  // fifth resumes the routine.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(runner->log.back(), "frame");  // 0.4 s of 0.5 s
  Frame();
  EXPECT_EQ(runner->log.back(), "seconds");
  Frame();
  Frame();
  EXPECT_EQ(runner->log.back(), "seconds");
  runner->flag = true;
  // One frame carries the routine past the condition and into Child, which runs at once to its own
  // wait. The next frame ends Child and lets the parent go on without a further frame.
  Frame();
  EXPECT_EQ(runner->log.back(), "child start");
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"start", "frame", "seconds", "until", "child start",
                                                    "child end", "after child"}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, AnAwaitedConditionReleasesItsCapturesOnce) {
  auto ready = std::make_shared<bool>(false);
  runner->StartRoutine(runner->WaitsOnShared(ready));
  Frame();
  EXPECT_GT(ready.use_count(), 1);
  *ready = true;
  Frame();
  EXPECT_EQ(runner->log.back(), "ready");
  // The parameter and the condition's capture both held a reference; with the routine over, the
  // test's own is the one left. A second release would free the bool too early.
  EXPECT_EQ(ready.use_count(), 1);
}

TEST_F(RoutineTest, TellsWhenTheFirstRoutineResumesByItself) {
  constexpr float kNever = std::numeric_limits<float>::infinity();
  EXPECT_EQ(world.routines().SecondsToNextResume(), kNever);
  runner->StartRoutine(runner->WaitsOnShared(std::make_shared<bool>(false)));
  EXPECT_EQ(world.routines().SecondsToNextResume(), kNever);  // a condition: only looking tells
  runner->StartRoutine(runner->Waits());
  EXPECT_EQ(world.routines().SecondsToNextResume(), 0);  // the next frame, the soonest of both
  Frame();
  EXPECT_FLOAT_EQ(world.routines().SecondsToNextResume(), 0.5f);
  Frame();
  EXPECT_FLOAT_EQ(world.routines().SecondsToNextResume(), 0.4f);
  // The answer is in unscaled time: 0.4 s of game time pass in 0.2 s at double speed, and not at
  // all at scale 0.
  world.time().timeScale = 2;
  EXPECT_FLOAT_EQ(world.routines().SecondsToNextResume(), 0.2f);
  world.time().timeScale = 0;
  EXPECT_EQ(world.routines().SecondsToNextResume(), kNever);
  world.time().timeScale = 1;
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(runner->log.back(), "seconds");
  EXPECT_EQ(world.routines().SecondsToNextResume(), kNever);
  runner->flag = true;
  Frame();
  EXPECT_EQ(runner->log.back(), "child start");
  EXPECT_EQ(world.routines().SecondsToNextResume(), 0);  // the child waits a frame
}

TEST_F(RoutineTest, SecondsFollowScaledTime) {
  world.time().timeScale = 0;
  runner->StartRoutine(runner->Waits());
  // NextFrame resumes even with game time standing still; the Seconds wait then gains nothing in
  // 20 frames.
  Frame();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(runner->log.back(), "frame");
}

TEST_F(RoutineTest, FinishedAtOnceLeavesNothingRunning) {
  RoutineHandle handle = runner->StartRoutine(runner->Instant());
  EXPECT_EQ(runner->log, (std::vector<std::string>{"instant"}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopsWithDeactivationDestructionAndHandle) {
  RoutineHandle a = runner->StartRoutine(runner->Forever());
  Frame();
  object->SetActive(false);
  EXPECT_FALSE(a.IsRunning());
  object->SetActive(true);
  RoutineHandle b = runner->StartRoutine(runner->Forever());
  b.Stop();
  EXPECT_FALSE(b.IsRunning());
  RoutineHandle c = runner->StartRoutine(runner->Forever());
  world.Destroy(object);
  // Destruction is checked after a frame, whereas deactivation and Stop end the routine at once.
  Frame();
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
  LogCapture capture;
  object->SetActive(false);
  EXPECT_FALSE(runner->StartRoutine(runner->Forever()).IsRunning());
  EXPECT_TRUE(capture.Contains("cannot start"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  LogCapture capture;
  // The capture still receives the message while quiet is set.
  Debug::SetQuiet(true);
  RoutineHandle bad = runner->StartRoutine(runner->Throws());
  RoutineHandle good = runner->StartRoutine(runner->Forever());
  Frame();
  Debug::SetQuiet(false);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(good.IsRunning());
  EXPECT_TRUE(capture.Contains("boom"));
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtItsNextWait) {
  runner->StartRoutine(runner->StopsItself());
  Frame();
  Frame();
  EXPECT_EQ(runner->log, (std::vector<std::string>{"still running until the wait"}));
}

}  // namespace
}  // namespace engine
