/*
 * Checks how a scroll rect moves its content by drag, glide, spring, wheel, page and normalized
 * position, and where it stops. The fixture builds a clipped viewport with a tall content and one
 * button row; the tests feed pointer or wheel events and step the world at 60 frames a second,
 * since glides and springs advance only with frames. Most results are read through Top(), the
 * height of the content's pivot.
 */
#include <cmath>

#include "engine/ui/canvas_space.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "ui_test.h"

namespace engine {
namespace {

// A 400 × 600 viewport around the origin; its content, 3000 high with the pivot
// at its top, starts with its top at the viewport's top and may scroll up to 2400.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    GameObject* viewport = ImageBox(nullptr, "viewport", {0, 0}, {400, 600})->gameObject();
    viewport->AddComponent<RectMask>();
    scroll = viewport->AddComponent<ScrollRect>();
    content = Box(viewport, "content", {0, 300}, {400, 3000});
    content->transform().pivot = {0.5f, 1};
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The row's centre lies 75 below the content's top, so at world height 225 before any
    // scrolling.
    row = CountingButton(content, "row", {0, -75}, {400, 150}, rowClicks);
  }
  float Top() const { return content->transform().localPosition.y; }
  // Drags pointer 0 upwards by `step` each frame, then lets go.
  void Fling(float step, int frames) {
    // The press starts inside the viewport, but a long fling leaves it: 8 steps of 150 end at
    // 1400. The drag must go on there, because the pointer belongs to the scroll rect since the
    // press.
    Vec2 at{0, 200};
    events.PointerDown(0, at);
    world.Frame(1 / 60.f);
    for (int i = 0; i < frames; ++i) {
      at.y += step;
      events.PointerMove(0, at);
      world.Frame(1 / 60.f);
    }
    events.PointerUp(0, at);
  }

  // A 1000 wide content that scrolls only sideways, its left edge at the viewport's.
  void MakeHorizontal() {
  // The pivot moves to the left edge, so localPosition.x is that edge: -200 at the start and, with
  // 1000 - 400 = 600 to scroll, -800 at the end.
  scroll->horizontal = true;
  scroll->vertical = false;
  content->transform().size = {1000, 600};
  content->transform().pivot = {0, 0.5f};
  content->transform().localPosition = {-200, 0};
  }
  // The platform's wheel event over a world point, as the window sends it.
  void Wheel(Vec2 at, Vec2 notches) {
    InputEvent event;
    event.type = InputEvent::Type::Wheel;
    // HandleInput takes canvas positions, unlike PointerDown and PointerMove, which the tests call
    // with world points.
    event.position = WorldToCanvas(at);
    event.scroll = notches;
    events.HandleInput(event);
  }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  Button* row = nullptr;
  int rowClicks = 0;
  // The range of Top(): scrolling to the end lifts the content by 3000 - 600 = 2400, from 300 to
  // 2700.
  static constexpr float kLowest = 300, kHighest = 2700;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndDoesNotClickTheRowUnderTheFinger) {
  events.PointerDown(0, {0, 225});
  EXPECT_TRUE(row->IsPressed());
  events.PointerMove(0, {0, 230});  // within the threshold: still a press
  EXPECT_EQ(Top(), kLowest);
  EXPECT_TRUE(row->IsPressed());
  events.PointerMove(0, {0, 325});
  EXPECT_FALSE(row->IsPressed());
  // The move counts from the press at 225, not from where the threshold was crossed: 325 - 225 =
  // 100.
  EXPECT_FLOAT_EQ(Top(), kLowest + 100);  // the content stays under the finger
  // The finger returns to where it pressed and lifts over the row, yet no click may follow, as the
  // drag has already taken the press away.
  events.PointerMove(0, {0, 225});
  events.PointerUp(0, {0, 225});
  EXPECT_FLOAT_EQ(Top(), kLowest);
  EXPECT_EQ(rowClicks, 0);
  Tap({0, 225});
  EXPECT_EQ(rowClicks, 1);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesAndSlowsAtTheDecelerationRate) {
  // Five steps of 40 lift the content by 200 before the release, the base of the glide's expected
  // end below.
  Fling(40, 5);
  float released = scroll->velocity().y;
  EXPECT_GT(released, 500);
  Frames(60);
  // Sixty frames make one second, after which 0.135 of the release speed is left.
  EXPECT_NEAR(scroll->velocity().y / released, 0.135f, 0.01f);
  // The glide of a second covers (1 − 0.135) / ln(1 / 0.135) ≈ 0.43 of the release speed.
  EXPECT_NEAR(Top(), kLowest + 200 + 0.43f * released, 0.02f * released);
  Frames(300);
  // Decay alone would only come close to zero, so an exact 0 means that a small remaining speed is
  // cut off.
  EXPECT_EQ(scroll->velocity().y, 0);
  float rest = Top();
  Frames(10);
  EXPECT_EQ(Top(), rest);
}

TEST_F(ScrollRectTest, FlingNeverCarriesClampedContentPastItsBounds) {
  // The second pass relies on the first one ending at kHighest: it flings back down from there and
  // must come to rest at kLowest.
  for (float step : {150.f, -150.f}) {
    Fling(step, 8);
    float farthest = 0;
    for (int i = 0; i < 240; ++i) {
      world.Frame(1 / 60.f);
      ASSERT_GE(Top(), kLowest);
      ASSERT_LE(Top(), kHighest);
      farthest = std::max(farthest, std::fabs(scroll->velocity().y));
    }
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_FLOAT_EQ(Top(), step > 0 ? kHighest : kLowest);
    // Normalized 1 is the start of the list and 0 its end, so the value falls while Top() rises.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, step > 0 ? 0 : 1);
  }
}

TEST_F(ScrollRectTest, ElasticContentIsPulledPastItsBoundAndSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  events.PointerDown(0, {0, 0});
  events.PointerMove(0, {0, -300});  // pulls the top 300 below its bound
  float pulled = Top();
  EXPECT_LT(pulled, kLowest);
  EXPECT_GT(pulled, kLowest - 300);  // it gives less than the finger moved
  events.PointerUp(0, {0, -300});
  Frames(60);
  EXPECT_FLOAT_EQ(Top(), kLowest);
}

TEST_F(ScrollRectTest, TouchStopsAGlide) {
  Fling(40, 5);
  Frames(5);
  ASSERT_GT(scroll->velocity().y, 0);
  // Another pointer than the one that flung, pressed and not lifted: the content has to stay put
  // as long as it is held.
  events.PointerDown(1, {0, 0});
  EXPECT_EQ(scroll->velocity().y, 0);
  float held = Top();
  Frames(5);
  EXPECT_EQ(Top(), held);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
  struct Case {
    float normalized;
    float top;
  };
  // The top is 300 + (1 - normalized) × 2400, so 0.25 gives 300 + 1800 = 2100; 1.5 is clamped to 1
  // first.
  const Case cases[] = {{1, kLowest}, {0, kHighest}, {0.5f, 1500}, {0.25f, 2100}, {1.5f, kLowest}};
  for (const Case& c : cases) {
    scroll->SetNormalizedPosition({0, c.normalized});
    EXPECT_FLOAT_EQ(Top(), c.top) << c.normalized;
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, std::clamp(c.normalized, 0.f, 1.f));
  }
  EXPECT_FLOAT_EQ(content->transform().localPosition.x, 0);  // not a horizontal list
}

TEST_F(ScrollRectTest, HorizontalListScrollsAlongX) {
  MakeHorizontal();
  scroll->SetNormalizedPosition({1, 1});
  EXPECT_FLOAT_EQ(content->transform().localPosition.x, -800);
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, 0);
  events.PointerDown(0, {0, 0});
  // The finger also strays 50 upwards, which a list with vertical off ignores.
  events.PointerMove(0, {300, 50});
  EXPECT_FLOAT_EQ(content->transform().localPosition.x, -500);
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, 0);
}

TEST_F(ScrollRectTest, ValueChangedFollowsFramesInWhichTheContentMoved) {
  int calls = 0;
  Vec2 last;
  scroll->onValueChanged.AddListener([&](Vec2 v) {
    ++calls;
    last = v;
  });
  Frames(2);
  EXPECT_EQ(calls, 0);
  // The jump is reported once over the two frames: in the second one the content no longer moves.
  scroll->SetNormalizedPosition({0, 0.5f});
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(last.y, 0.5f);
}

// A content 200 high in a viewport of 600 has nothing to scroll, so the drag leaves its top pivot
// at 300, and the normalized position reads 0 instead of dividing by an empty range.
TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsAtItsPivot) {
  content->transform().size = {400, 200};
  events.PointerDown(0, {0, 0});
  events.PointerMove(0, {0, 200});
  EXPECT_FLOAT_EQ(Top(), kLowest);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0);
}

struct WheelCase {
  const char* name;
  Vec2 at;
  Vec2 notches;
  float top;  // where the content's top ends
};

class ScrollRectWheelTest : public ScrollRectTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(ScrollRectWheelTest, MovesTheListUnderThePointerInStepsWithinItsBounds) {
  // From the middle there are 1200 units to go either way, so both directions and both bounds can
  // be tried.
  scroll->SetNormalizedPosition({0, 0.5f});  // the middle: 1500
  Wheel(GetParam().at, GetParam().notches);
  EXPECT_FLOAT_EQ(Top(), GetParam().top);
  EXPECT_EQ(scroll->velocity(), Vec2{}) << "a step, not a glide";
  Frames(10);
  EXPECT_FLOAT_EQ(Top(), GetParam().top);
}

// One notch moves 120 units, and a fraction moves its share: half a notch gives 60. Forty notches
// ask for 4800, far more than the 1200 left, and stop at the bound. The point at height 400 misses
// the viewport, whose top edge is at 300.
INSTANTIATE_TEST_SUITE_P(
    Wheel, ScrollRectWheelTest,
    ::testing::Values(WheelCase{"TowardTheUserShowsWhatLiesBelow", {0, 0}, {0, -1}, 1500 + 120},
                      WheelCase{"AwayShowsWhatLiesAbove", {0, 250}, {0, 2}, 1500 - 240},
                      WheelCase{"AFractionOfANotch", {100, -250}, {0, -0.5f}, 1500 + 60},
                      WheelCase{"FarAwayStopsAtTheTop", {0, 0}, {0, 40}, 300},
                      WheelCase{"FarTowardStopsAtTheEnd", {0, 0}, {0, -40}, 2700},
                      WheelCase{"SidewaysLeavesAVerticalList", {0, 0}, {3, 0}, 1500},
                      WheelCase{"OutsideTheViewportNothing", {0, 400}, {0, -1}, 1500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollRectTest, AListThatOnlyScrollsSidewaysTakesTheUsualWheel) {
  MakeHorizontal();
  Wheel({0, 0}, {0, -1});
  // The vertical notch is applied to x: -200 - 120 = -320.
  EXPECT_FLOAT_EQ(content->transform().localPosition.x, -320) << "toward the user: onwards, to the right";
}

// A page is the viewport less one wheel step, 600 - 120 = 480, so a strip of the old page stays in
// view. Ten pages are clamped to the end; from there one page and one step back make 480 + 120 =
// 600.
TEST_F(ScrollRectTest, PagesMoveAViewportLessAStep) {
  scroll->ScrollPages(1);
  EXPECT_FLOAT_EQ(Top(), kLowest + 600 - 120);
  scroll->ScrollPages(10);
  EXPECT_FLOAT_EQ(Top(), kHighest);
  scroll->ScrollPages(-1);
  EXPECT_FLOAT_EQ(Top(), kHighest - 480);
  scroll->ScrollSteps(-1);
  EXPECT_FLOAT_EQ(Top(), kHighest - 600);
}

// The cover is a separate root object made after the viewport, so it lies on top and is not part
// of the list. It takes the hit at the centre, which hides the list from both OnScreen and the
// wheel.
TEST_F(ScrollRectTest, TheListOnScreenIsOneNothingCovers) {
  EXPECT_EQ(ScrollRect::OnScreen(world, events), scroll);
  // A card over the viewport's middle, as a popup's blocker lies over the lobby.
  ImageBox(nullptr, "cover", {0, 0}, {720, 1280});
  EXPECT_EQ(ScrollRect::OnScreen(world, events), nullptr);
  Wheel({0, 0}, {0, -1});
  EXPECT_FLOAT_EQ(Top(), kLowest) << "the wheel reaches only what is under it";
}

}  // namespace
}  // namespace engine
