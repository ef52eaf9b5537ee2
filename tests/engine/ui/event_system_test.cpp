/*
 * Drives the UI's EventSystem with simulated pointers and checks who hears what. PointerDown,
 * PointerMove and PointerUp take world positions, while HandleInput takes platform events in
 * canvas units. Small recording components write down what reaches them and counting buttons add
 * up clicks, so a test acts first and then compares logs or counts. Presses and hover live on in
 * the event system between calls, which makes the order of steps within a test, and in the hover
 * table the order of cases, part of what is tested.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/rect_mask.h"
#include "ui_test.h"

namespace engine {
namespace {

// Logs every pointer event it receives.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public DragHandler {
 public:
  std::vector<std::string> log;
  void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(const PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(const PointerEventData&) override { log.push_back("drag"); }
  void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }
};

using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {};

TEST_F(EventSystemTest, RaycastFindsTheTopmostTargetInDrawOrder) {
  GameObject* back = ImageBox(nullptr, "back", {0, 0}, {300, 300})->gameObject();
  ImageBox(nullptr, "front", {50, 0}, {100, 100});
  ImageBox(back, "child", {-100, 0}, {80, 80});
  ImageBox(nullptr, "cover", {-100, 0}, {40, 40})->raycastTarget = false;
  ImageBox(nullptr, "hidden", {0, 100}, {60, 60})->gameObject()->SetActive(false);

  // The group sits on ghost, yet its setting reaches down to the children. They are centred at
  // world (−40, −100) and (40, −100), beside ghost's own 60 × 60 box, so each point in the table
  // tests one of the three alone.
  GameObject* ghost = ImageBox(nullptr, "ghost", {0, -100}, {60, 60})->gameObject();
  ghost->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  GameObject* stubborn = ImageBox(ghost, "stubborn", {-40, 0}, {20, 20})->gameObject();
  stubborn->AddComponent<CanvasGroup>()->blocksRaycasts = true;  // cannot undo the outer group
  GameObject* free = ImageBox(ghost, "free", {40, 0}, {20, 20})->gameObject();
  free->AddComponent<CanvasGroup>()->ignoreParentGroups = true;

  GameObject* viewport = Box(nullptr, "viewport", {0, 250}, {200, 100});
  viewport->AddComponent<RectMask>();
  // The row covers world y 0 to 300 while the mask shows 200 to 300, so y 250 hits it and y 120
  // falls through to the image behind.
  ImageBox(viewport, "row", {0, -100}, {100, 300});

  Scene& overlay = world.CreateScene("Overlay");
  overlay.CreateObject("overlay")->AddComponent<Image>()->transform().localPosition = {0, -400};
  ImageBox(nullptr, "under", {0, -400}, {100, 100});  // made later, but in the scene below

  struct Case {
    Vec2 point;
    const char* expected;  // null: nothing
  };
  const Case cases[] = {
      {{50, 0}, "front"},      // later sibling over earlier
      {{-100, 0}, "child"},    // child over parent; the cover does not catch touches
      {{0, 100}, "back"},      // inactive objects are passed over
      {{0, -100}, "back"},     // group not blocking raycasts
      {{-40, -100}, "back"},   // an inner group cannot turn blocking back on
      {{40, -100}, "free"},    // unless it ignores the groups above
      {{0, 250}, "row"},       // inside its mask
      {{0, 120}, "back"},      // inside the row but outside its mask
      {{0, -400}, "overlay"},  // later scene over earlier
      {{300, 500}, nullptr},
  };
  for (const Case& c : cases) {
    GameObject* hit = events.Raycast(c.point);
    EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing")
        << "at " << c.point.x << "," << c.point.y;
  }
}

TEST_F(EventSystemTest, FullScreenBlockerSwallowsTheClick) {
  struct Case {
    bool blockerActive;
    bool blockerCatches;
    int clicks;
  };
  // The blocker stops the tap when it is both active and a raycast target; with either off, the
  // button below gets it.
  const Case cases[] = {{true, true, 0}, {false, true, 1}, {true, false, 1}};
  for (const Case& c : cases) {
    int clicks = 0;
    GameObject* button = CountingButton(nullptr, "button", {0, 0}, {200, 80}, clicks)->gameObject();
    // An invisible blocker still catches touches.
    Image* blocker = ImageBox(nullptr, "blocker", {0, 0}, {kCanvasWidth, kCanvasHeight});
    blocker->color = Color::Clear();
    blocker->raycastTarget = c.blockerCatches;
    blocker->gameObject()->SetActive(c.blockerActive);
    Tap({10, 10});
    EXPECT_EQ(clicks, c.clicks) << c.blockerActive << c.blockerCatches;
    // The button counts into this iteration's clicks, so it must be gone before that variable is.
    world.DestroyImmediate(button);
    world.DestroyImmediate(blocker->gameObject());
  }
}

TEST_F(EventSystemTest, DisabledEventSystemIgnoresEverythingAndEndsTheDrag) {
  auto* recorder = ImageBox(nullptr, "target", {0, 0}, {400, 400})->gameObject()->AddComponent<Recorder>();
  events.PointerDown(0, {0, 0});
  events.PointerMove(0, {0, 50});
  EXPECT_EQ(recorder->log, (Log{"down", "begin", "drag"}));
  // Switching off closes the open press at once: up, then end, and no click, so the handler is not
  // left in the middle of a drag.
  events.SetEnabled(false);
  EXPECT_EQ(recorder->log, (Log{"down", "begin", "drag", "up", "end"}));
  recorder->log.clear();
  events.PointerMove(0, {0, 60});
  events.PointerUp(0, {0, 60});
  Tap({0, 0}, 1);
  EXPECT_TRUE(recorder->log.empty());
  EXPECT_EQ(events.PressedPointerCount(), 0u);

  // Back on, a finger held through the pause is not followed; a new touch is.
  events.SetEnabled(true);
  // The press of pointer 0 was dropped on disabling, so its late release has no partner and is not
  // reported.
  events.PointerUp(0, {0, 0});
  EXPECT_TRUE(recorder->log.empty());
  Tap({0, 0}, 2);
  EXPECT_EQ(recorder->log, (Log{"down", "up", "click"}));
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhetherButtonsReact) {
  struct Case {
    bool outerInteractable;
    bool innerInteractable;
    bool innerIgnoresOuter;
    int clicks;
  };
  // The button reacts when its inner group allows it and the outer one either allows it too or is
  // ignored.
  const Case cases[] = {
      {true, true, false, 1},
      {false, true, false, 0},  // an inner group cannot undo the outer one
      {true, false, false, 0},
      {false, true, true, 1},   // unless it ignores it
  };
  for (const Case& c : cases) {
    int clicks = 0, clicksBelow = 0;
    GameObject* below = CountingButton(nullptr, "below", {0, 0}, {200, 200}, clicksBelow)->gameObject();
    GameObject* panel = Box(nullptr, "panel", {0, 0}, {400, 400});
    panel->AddComponent<CanvasGroup>()->interactable = c.outerInteractable;
    GameObject* inner = Box(panel, "inner", {0, 0}, {400, 400});
    auto* group = inner->AddComponent<CanvasGroup>();
    group->interactable = c.innerInteractable;
    group->ignoreParentGroups = c.innerIgnoresOuter;
    Button* button = CountingButton(inner, "button", {0, 0}, {100, 100}, clicks);
    Tap({0, 0});
    EXPECT_EQ(clicks, c.clicks) << c.outerInteractable << c.innerInteractable << c.innerIgnoresOuter;
    EXPECT_EQ(button->IsInteractable(), c.clicks == 1);
    EXPECT_EQ(clicksBelow, 0);  // a control that does not react still takes the touch
    world.DestroyImmediate(below);
    world.DestroyImmediate(panel);
  }
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  int clicksA = 0, clicksB = 0;
  CountingButton(nullptr, "a", {-200, 0}, {100, 100}, clicksA);
  CountingButton(nullptr, "b", {200, 0}, {100, 100}, clicksB);
  const Vec2 a{-200, 0}, b{200, 0}, empty{0, 300};
  struct Case {
    Vec2 down, via, up;
    int a, b;
  };
  // In the first four cases via equals down, so the release position alone decides: letting go
  // over b or over empty space loses the click, and b gets none because it was not pressed.
  const Case cases[] = {
      {a, a, a, 1, 0},
      {a, a, b, 0, 0},
      {a, a, empty, 0, 0},
      {empty, empty, a, 0, 0},
      {a, b, a, 1, 0},  // away and back without a scroll view to drag: still a click
  };
  for (const Case& c : cases) {
    clicksA = clicksB = 0;
    events.PointerDown(0, c.down);
    events.PointerMove(0, c.via);
    events.PointerUp(0, c.up);
    EXPECT_EQ(clicksA, c.a);
    EXPECT_EQ(clicksB, c.b);
  }
}

TEST_F(EventSystemTest, TwoPointersPressTwoButtonsAtOnce) {
  int clicksA = 0, clicksB = 0;
  Button* a = CountingButton(nullptr, "a", {-200, 0}, {100, 100}, clicksA);
  Button* b = CountingButton(nullptr, "b", {200, 0}, {100, 100}, clicksB);
  events.PointerDown(7, {-200, 0});
  events.PointerDown(9, {200, 0});
  EXPECT_TRUE(a->IsPressed());
  EXPECT_TRUE(b->IsPressed());
  events.PointerUp(7, {-200, 0});
  EXPECT_FALSE(a->IsPressed());
  EXPECT_TRUE(b->IsPressed());
  events.PointerUp(9, {200, 0});
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 1);
  // Two fingers on one button: it stays pressed until both are lifted.
  events.PointerDown(1, {-190, 0});
  events.PointerDown(2, {-210, 0});
  events.PointerUp(1, {-190, 0});
  EXPECT_TRUE(a->IsPressed());
  events.PointerUp(2, {-210, 0});
  EXPECT_FALSE(a->IsPressed());
  // One click came from pointer 7 earlier and one from each of the two fingers, as each went down
  // and up on the same button.
  EXPECT_EQ(clicksA, 3);
}

TEST_F(EventSystemTest, PressFeedbackShowsWhileHeld) {
  int clicks = 0;
  Button* button = CountingButton(nullptr, "button", {0, 0}, {100, 100}, clicks);
  Image* image = button->gameObject()->GetComponent<Image>();
  button->transition = Selectable::Transition::ColorTint;
  events.PointerDown(0, {0, 0});
  EXPECT_EQ(image->tint, button->pressedColor);
  events.PointerUp(0, {0, 0});
  EXPECT_EQ(image->tint, Color::White());

  button->transition = Selectable::Transition::Scale;
  // Starts from a scale other than 1 to show that the feedback multiplies the button's own scale
  // and puts that back, rather than resetting it to 1.
  button->transform().localScale = {2, 2};
  events.PointerDown(0, {0, 0});
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 2 * button->pressedScale);
  button->SetEnabled(false);  // lets go at once
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 2);
  // Disabling has already ended the press: this release must neither rescale the button nor click,
  // so clicks stays at 1 from the tint press.
  events.PointerUp(0, {0, 0});
  EXPECT_FLOAT_EQ(button->transform().localScale.x, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatHandlesThem) {
  GameObject* outer = Box(nullptr, "outer", {0, 0}, {300, 300});
  auto* far = outer->AddComponent<Recorder>();
  GameObject* middle = Box(outer, "middle", {0, 0}, {300, 300});
  auto* near = middle->AddComponent<Recorder>();
  ImageBox(middle, "leaf", {0, 0}, {50, 50});
  // The leaf has the graphic that is hit but no handler, so the search climbs from it, stops at
  // middle, and outer hears nothing.
  Tap({0, 0});
  EXPECT_EQ(near->log, (Log{"down", "up", "click"}));
  EXPECT_TRUE(far->log.empty());
  // A disabled handler is passed over, and the search goes on to outer.
  near->SetEnabled(false);
  Tap({0, 0});
  EXPECT_EQ(far->log, (Log{"down", "up", "click"}));
  Tap({140, 140});  // inside the handlers' rectangles, but no graphic there
  EXPECT_EQ(far->log.size(), 3u);
}

TEST_F(EventSystemTest, PlatformEventsArriveInCanvasUnits) {
  // Canvas x becomes x − 360 and canvas y becomes 640 − y.
  EXPECT_EQ(CanvasToWorld({0, 0}), (Vec2{-360, 640}));
  EXPECT_EQ(WorldToCanvas(CanvasToWorld({100, 250})), (Vec2{100, 250}));
  int clicks = 0;
  CountingButton(nullptr, "corner", CanvasToWorld({100, 100}), {50, 50}, clicks);
  // The button covers canvas 75 to 125 on both axes, so (110, 90) is on it; read as world units
  // the same pair would miss.
  InputEvent down{InputEvent::Type::PointerDown, 3, {110, 90}};
  InputEvent up{InputEvent::Type::PointerUp, 3, {110, 90}};
  events.HandleInput(down);
  // A key event between down and up, even one with a position, leaves the press intact.
  events.HandleInput({InputEvent::Type::KeyDown, 0, {110, 90}, 68});
  events.HandleInput(up);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickHandlerMayDestroyItsButtonAtOnce) {
  int clicks = 0;
  Button* button = CountingButton(nullptr, "close", {0, 0}, {100, 100}, clicks);
  GameObject* object = button->gameObject();
  // Destroys the button while its own onClick is still going through its listeners; the one added
  // next must run nevertheless.
  button->onClick.AddListener([this, object] { world.DestroyImmediate(object); });
  button->onClick.AddListener([&clicks] { ++clicks; });  // still runs
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(scene.root()->ChildCount(), 0u);
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AnEmptyHandlerIsNeverCalled) {
  int clicks = 0;
  Button* button = CountingButton(nullptr, "buy", {0, 0}, {100, 100}, clicks);
  button->onClick.AddListener({});
  button->onClick.AddListener([&clicks] { ++clicks; });
  // These are CountingButton's own listener and the counting one: the empty handler is not taken
  // in at all.
  EXPECT_EQ(button->onClick.ListenerCount(), 2u);
  Tap({0, 0});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, CurrentIsTheLiveOneMadeLast) {
  EXPECT_EQ(EventSystem::Current(), &events);
  {
    EventSystem another(world);
    EXPECT_EQ(EventSystem::Current(), &another);
  }
  // The fixture's system is still alive, but once the newer one is gone Current is null and does
  // not fall back to it.
  EXPECT_EQ(EventSystem::Current(), nullptr);
}

TEST_F(EventSystemTest, FingersBeyondTheCapAreIgnored) {
  ImageBox(nullptr, "pad", {0, 0}, {400, 400});
  for (int id = 0; id < 12; ++id) events.PointerDown(id, {0, 0});
  EXPECT_EQ(events.PressedPointerCount(), 10u);
  events.PointerDown(3, {0, 0});  // a repeated down replaces the lost release
  EXPECT_EQ(events.PressedPointerCount(), 10u);
  // A position that is not finite neither adds a pointer nor drops one.
  events.PointerDown(1, {NAN, 0});
  events.PointerMove(2, {INFINITY, 0});
  EXPECT_EQ(events.PressedPointerCount(), 10u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Logs the mouse coming and going.
class HoverRecorder : public Component, public PointerHoverHandler {
 public:
  std::vector<std::string> log;
  // Logs the name of the object holding the handler, so pointing at the row's label still reads as
  // entering the row.
  void OnPointerEnter() override { log.push_back("enter " + gameObject()->name()); }
  void OnPointerExit() override { log.push_back("exit " + gameObject()->name()); }
};

// Fields other than type and position keep InputEvent's defaults.
InputEvent At(InputEvent::Type type, Vec2 canvas) {
  InputEvent event;
  event.type = type;
  event.position = canvas;
  return event;
}

TEST_F(EventSystemTest, NothingBeyondTheCanvasCanBePressedEvenWhereAControlReachesThere) {
  // A button half off the canvas's left edge, as a wide window's side would show it.
  int clicks = 0;
  CountingButton(nullptr, "edge", CanvasToWorld({0, 640}), {200, 200}, clicks);
  struct Case {
    Vec2 canvas;
    int clicks;
  };
  // The button spans canvas x −100 to 100, so −50 and −1 lie on it and fail purely for being off
  // the canvas; x 0 still counts as inside.
  const Case cases[] = {{{50, 640}, 1}, {{-50, 640}, 0}, {{-1, 640}, 0}, {{0, 640}, 1}};
  for (const Case& c : cases) {
    clicks = 0;
    events.HandleInput(At(InputEvent::Type::PointerDown, c.canvas));
    events.HandleInput(At(InputEvent::Type::PointerUp, c.canvas));
    EXPECT_EQ(clicks, c.clicks) << "at canvas x " << c.canvas.x;
  }
}

TEST_F(EventSystemTest, TheMouseHoveringEntersAndLeavesTheNearestHoverHandler) {
  // The row reaches past the canvas's left edge.
  GameObject* row = ImageBox(nullptr, "row", CanvasToWorld({20, 100}), {100, 100})->gameObject();
  ImageBox(row, "label", {0, 0}, {40, 40});
  auto* rowLog = row->AddComponent<HoverRecorder>();
  GameObject* other = ImageBox(nullptr, "other", CanvasToWorld({300, 100}), {100, 100})->gameObject();
  auto* otherLog = other->AddComponent<HoverRecorder>();
  struct Case {
    const char* what;
    InputEvent event;
    Log row, other;  // what each heard since the last case
  };
  // The cases form one journey: each starts with the hover the one before it left behind. The row
  // spans canvas x −30 to 70, so x −20 is still over it, and the exit there comes from crossing
  // the canvas edge. Moving from the label to the bare row reports nothing, since both lead to the
  // same handler.
  const Case cases[] = {
      {"over the row's label", At(InputEvent::Type::PointerHover, {20, 100}), {"enter row"}, {}},
      {"elsewhere on the row", At(InputEvent::Type::PointerHover, {50, 80}), {}, {}},
      {"onto the other", At(InputEvent::Type::PointerHover, {300, 100}), {"exit row"}, {"enter other"}},
      {"back to the row", At(InputEvent::Type::PointerHover, {20, 100}), {"enter row"}, {"exit other"}},
      {"on the row, off the canvas", At(InputEvent::Type::PointerHover, {-20, 100}), {"exit row"}, {}},
      {"back again", At(InputEvent::Type::PointerHover, {20, 100}), {"enter row"}, {}},
      {"out of the window", At(InputEvent::Type::PointerLeave, {}), {"exit row"}, {}},
  };
  for (const Case& c : cases) {
    rowLog->log.clear();
    otherLog->log.clear();
    events.HandleInput(c.event);
    EXPECT_EQ(rowLog->log, c.row) << c.what;
    EXPECT_EQ(otherLog->log, c.other) << c.what;
  }
  // The last case left the window, so the row has to be entered again before disabling can produce
  // an exit.
  events.HandleInput(At(InputEvent::Type::PointerHover, {20, 100}));
  rowLog->log.clear();
  events.SetEnabled(false);
  EXPECT_EQ(rowLog->log, Log{"exit row"});
}

// A row that hears long presses, holding a button that hears clicks.
class LongPressRow : public Component, public LongPressHandler {
 public:
  int longPresses = 0;
  void OnLongPress(const PointerEventData&) override { ++longPresses; }
};

class LongPressTest : public UiTest {
 protected:
  // The row reaches x −300 to 300 and the button 125 to 275, so x −200 is on the row alone, while
  // x 200 is on the button, whose long presses go up to the row.
  LongPressRow* row = ImageBox(nullptr, "row", {0, 0}, {600, 200})->gameObject()->AddComponent<LongPressRow>();
  int clicks = 0;
  // Declared after clicks because this initializer hands it to the button, which counts into it.
  Button* button = CountingButton(row->gameObject(), "button", {200, 0}, {150, 100}, clicks);
  // Frames of `seconds`, as the engine runs them: the world's frame, then the held presses.
  void Hold(float seconds) {
    // Runs whole frames of 1/60 second and drops any remainder: Hold(0.1f) runs 6.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      world.Frame(1 / 60.f);
      events.Update();
    }
  }
};

TEST_F(LongPressTest, APressHeldStillBecomesALongPressAndNoLongerClicks) {
  struct Case {
    const char* name;
    Vec2 at;
    float heldSeconds;
    Vec2 movedBy;
    int longPresses;
    int clicks;
  };
  // Holding for 0.2 seconds is still a tap and 0.6 is a long press. A long press on the button
  // goes to the row and cancels the click. Moving 40 units cancels the long press although the
  // finger stays on the row, while (4, 3), a distance of 5, does not. Holding for 3 seconds gives
  // one long press, not a series.
  const Case cases[] = {
      {"held on the row", {-200, 0}, 0.6f, {0, 0}, 1, 0},
      {"held on its button", {200, 0}, 0.6f, {0, 0}, 1, 0},
      {"a tap on its button", {200, 0}, 0.2f, {0, 0}, 0, 1},
      {"a small tremble", {-200, 0}, 0.6f, {4, 3}, 1, 0},
      {"moved away before the time", {-200, 0}, 0.6f, {0, 40}, 0, 0},
      {"held long after", {-200, 0}, 3.0f, {0, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row->longPresses = clicks = 0;
    events.PointerDown(0, c.at);
    Hold(0.1f);
    events.PointerMove(0, c.at + c.movedBy);
    Hold(c.heldSeconds - 0.1f);
    events.PointerUp(0, c.at + c.movedBy);
    EXPECT_EQ(row->longPresses, c.longPresses);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(LongPressTest, APressCoveredWhileHeldStaysAnOrdinaryPress) {
  events.PointerDown(0, {-200, 0});
  Hold(0.2f);
  ImageBox(nullptr, "popup", {0, 0}, {700, 300});  // opened by another finger meanwhile
  Hold(0.5f);
  // The hold adds up to 0.7 seconds, longer than the 0.6 that suffices uncovered, so it is the
  // popup in front that keeps the long press away.
  EXPECT_EQ(row->longPresses, 0);
}

TEST_F(LongPressTest, TheSecondaryButtonIsALongPressAtOnceAndNoTouch) {
  // The point is on the button, yet the row hears the press at once, without an Update or a
  // release.
  events.SecondaryPress({200, 0});
  EXPECT_EQ(row->longPresses, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events.PressedPointerCount(), 0u);
  events.SetEnabled(false);
  events.SecondaryPress({200, 0});
  EXPECT_EQ(row->longPresses, 1) << "a disabled event system hears nothing";
}

}  // namespace
}  // namespace engine
