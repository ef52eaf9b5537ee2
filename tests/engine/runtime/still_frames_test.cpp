#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/platform/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/image.h"
#include "support/headless_engine.h"

namespace engine {
namespace {

using testing_support::HeadlessEngine;

// Turns its image red after a while of game time, as a screen's delayed reveal does.
class LateTint : public Component {
 public:
  Image* image = nullptr;
  Routine TintAfter(float seconds) {
    co_await Seconds{seconds};
    image->color = {1, 0, 0, 1};
  }
};

// An image that counts the walks over the tree that reach it.
class CountedImage : public Image {
 public:
  mutable int walks = 0;
  void Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const override {
    ++walks;
    Image::Draw(renderer, toCanvas, alpha);
  }
};

// One image in the middle of the canvas, run through the engine's own loop.
class StillFramesTest : public ::testing::Test {
 protected:
  StillFramesTest() {
    box_ = h_.world().CreateScene("Test").CreateObject("Box");
    box_->transform().size = {200, 100};
    image_ = box_->AddComponent<Image>();
  }
  // Pictures drawn while Run steps `frames` fixed frames.
  std::int64_t DrawnIn(std::int64_t frames) {
    const std::int64_t before = h_.engine().FramesDrawn();
    h_.engine().Run(frames);
    return h_.engine().FramesDrawn() - before;
  }
  void Inject(InputEvent::Type type, Vec2 world = {}) {
    InputEvent event;
    event.type = type;
    event.position = WorldToCanvas(world);
    h_.engine().Inject(event);
  }

  HeadlessEngine h_;
  GameObject* box_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(StillFramesTest, AStillPictureIsDrawnOnce) {
  EXPECT_EQ(DrawnIn(10), 1);
  EXPECT_EQ(DrawnIn(10), 0);
}

TEST_F(StillFramesTest, InputThatChangesThePictureDrawsTheNextFrame) {
  h_.engine().SetAppEventHandler([&](const InputEvent&) { image_->color = {0, 0, 1, 1}; });
  int clicks = 0;
  box_->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  DrawnIn(1);

  Inject(InputEvent::Type::KeyDown);
  EXPECT_EQ(DrawnIn(1), 1);
  EXPECT_EQ(DrawnIn(10), 0);

  // A touch tints the button while held; its release gives the tint back.
  Inject(InputEvent::Type::PointerDown);
  EXPECT_EQ(DrawnIn(1), 1);
  Inject(InputEvent::Type::PointerUp);
  EXPECT_EQ(DrawnIn(1), 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(DrawnIn(10), 0);
}

TEST_F(StillFramesTest, ATweenDrawsEveryFrameUntilItEnds) {
  DrawnIn(1);
  MoveTo(box_, {100, 0}, 0.5f);
  EXPECT_EQ(DrawnIn(20), 20);  // the first 20 of its 30 frames
  DrawnIn(30);
  EXPECT_EQ(DrawnIn(10), 0);
}

TEST_F(StillFramesTest, ARoutineWaitingOnTimeDrawsWhenItChangesThePicture) {
  auto* tint = box_->AddComponent<LateTint>();
  tint->image = image_;
  tint->StartRoutine(tint->TintAfter(0.5f));
  EXPECT_EQ(DrawnIn(20), 1);  // the first picture; the routine still waits
  EXPECT_EQ(DrawnIn(20), 1);  // it tinted the image 0.5 s in
  EXPECT_EQ(DrawnIn(20), 0);
}

TEST_F(StillFramesTest, AFrameWalksTheTreeOnceWhetherItIsDrawnOrNot) {
  GameObject* mark = box_->AddChild("Mark");
  mark->transform().size = {20, 20};
  auto* counted = mark->AddComponent<CountedImage>();
  MoveTo(box_, {100, 0}, 0.5f);
  EXPECT_EQ(DrawnIn(10), 10);
  EXPECT_EQ(counted->walks, 10);
  DrawnIn(30);  // the tween ends
  counted->walks = 0;
  EXPECT_EQ(DrawnIn(10), 0);
  EXPECT_EQ(counted->walks, 10);
}

}  // namespace
}  // namespace engine
