/*
 * Drives the UI's key handling from the event system down: made-up key events go in, and the
 * checks read back which receiver heard them, which control holds the focus and what was pressed.
 * The first test uses bare receivers in a world of its own. The others share a fixture whose
 * buttons are made in an order that differs from reading order. Focus and ring state carry over
 * from one key to the next inside a test, so the sequence of calls is part of each case.
 */
#include <SDL2/SDL_keyboard.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "recording_backend.h"
#include "ui_test.h"

namespace engine {
namespace {

InputEvent KeyEvent(std::int32_t key, bool shift = false, InputEvent::Type type = InputEvent::Type::KeyDown) {
  InputEvent event;
  event.type = type;
  event.key = key;
  event.shift = shift;
  return event;
}

// Notes every key it hears, and takes the ones it is told to.
class LoggingReceiver : public KeyReceiver {
 public:
  LoggingReceiver(std::string name, std::vector<std::string>& log, bool takes) : name_(std::move(name)), log_(log), takes_(takes) {}
  bool OnKey(const InputEvent&) override {
    log_.push_back(name_);
    // Runs after the name is logged and before the answer is given, so a test can change the
    // receiver list in the middle of a dispatch.
    if (onKey) onKey();
    return takes_;
  }
  std::function<void()> onKey;

 private:
  std::string name_;
  // One log shared by reference, so that it shows the order across receivers; it has to outlive
  // them.
  std::vector<std::string>& log_;
  bool takes_;
};

using Log = std::vector<std::string>;

TEST(KeyReceiversTest, TheFocusedReceiverHearsFirstThenTheOthersByOrderUntilOneTakesTheKey) {
  World world;
  world.CreateScene("Ui");
  EventSystem events{world};
  Log log;
  LoggingReceiver low{"low", log, false}, high{"high", log, false}, taker{"taker", log, true}, cursor{"cursor", log, false};
  events.AddKeyReceiver(low, -10);
  events.AddKeyReceiver(taker, 5);
  events.AddKeyReceiver(high, 50);

  // Higher orders hear first: high (50) passes the key on, taker (5) keeps it, and that makes
  // HandleKey return true.
  EXPECT_TRUE(events.HandleKey(KeyEvent(SDLK_a)));
  EXPECT_EQ(log, (Log{"high", "taker"})) << "the navigation (order 0) and the lower ones never heard it";

  log.clear();
  events.RemoveKeyReceiver(taker);
  events.AddKeyReceiver(cursor, -20);
  // cursor has the lowest order, -20, so only the focus can bring it to the front. It must not be
  // heard again at its own place after low.
  events.SetKeyFocus(&cursor);
  EXPECT_FALSE(events.HandleKey(KeyEvent(SDLK_a, false, InputEvent::Type::KeyUp)));
  EXPECT_EQ(log, (Log{"cursor", "high", "low"})) << "the focused one first, and only once";
  log.clear();
  InputEvent typed;
  typed.type = InputEvent::Type::Text;
  typed.text = "月";
  events.HandleKey(typed);
  EXPECT_EQ(log, (Log{"cursor", "high", "low"})) << "typed text goes the same way";

  // A receiver that removes another while a key goes round: the removed one no longer hears it.
  log.clear();
  // low comes after high in the order, so it is removed before its turn, while the same key is
  // still on its way.
  high.onKey = [&] { events.RemoveKeyReceiver(low); };
  events.HandleKey(KeyEvent(SDLK_a));
  EXPECT_EQ(log, (Log{"cursor", "high"}));
  events.RemoveKeyReceiver(cursor);
  EXPECT_EQ(events.keyFocus(), nullptr) << "a removed receiver gives the focus up";
  EXPECT_FALSE(events.HandleKey(InputEvent{}));  // not a key
}

// Five buttons on two lines, and a sixth that cannot be pressed.
class FocusNavigatorTest : public UiTest {
 protected:
  // The heights 110, 100 and 95 differ by less than a button's 60, so a, b and c count as one
  // line; e and d form the next. The array keeps creation order, not reading order: index 0 is b,
  // 1 is a, 2 is c, 3 is d and 4 is e, for buttons and clicks alike.
  void SetUp() override {
    const Vec2 size{100, 60};
    const char* names[] = {"b", "a", "c", "d", "e"};
    const Vec2 at[] = {{0, 100}, {-150, 110}, {150, 95}, {150, -50}, {-100, -40}};
    for (int i = 0; i < 5; ++i) buttons[i] = CountingButton(nullptr, names[i], at[i], size, clicks[i]);
    int unused = 0;
    // It lies below the other lines, so if it could take the focus, Tab from d would land on it
    // instead of going round to a.
    CountingButton(nullptr, "off", {0, -200}, size, unused)->interactable = false;
  }
  std::string Focused() {
    Selectable* s = events.navigation().focused();
    // With no focus this gives an empty name, so a check fails on the comparison instead of
    // reading through null.
    return s ? s->gameObject()->name() : "";
  }
  std::string AfterKey(std::int32_t key, bool shift = false) {
    events.HandleKey(KeyEvent(key, shift));
    return Focused();
  }
  Button* buttons[5] = {};
  int clicks[5] = {};
};

TEST_F(FocusNavigatorTest, TabGoesRoundInReadingOrderAndTheArrowsGoThatWay) {
  EXPECT_EQ(AfterKey(SDLK_TAB), "a") << "the first key shows where the focus starts";
  EXPECT_TRUE(events.navigation().ringShown());
  Log tabs;
  // Starts from a, so six Tabs visit the other four, come round to a at the fifth and reach b at
  // the sixth.
  for (int i = 0; i < 6; ++i) tabs.push_back(AfterKey(SDLK_TAB));
  EXPECT_EQ(tabs, (Log{"b", "c", "e", "d", "a", "b"})) << "lines top to bottom, each left to right";
  EXPECT_EQ(AfterKey(SDLK_TAB, true), "a");
  EXPECT_EQ(AfterKey(SDLK_TAB, true), "d") << "Shift+Tab goes round backwards";

  struct Step {
    std::int32_t key;
    const char* expected;
  };
  // Each step starts where the last one ended, the first from d, where Shift+Tab left the focus.
  // For the first Up from e at x = -100, a is 50 away and b is 100 away, so a wins.
  const Step steps[] = {
      {SDLK_UP, "c"},     // the nearest on the line above
      {SDLK_DOWN, "d"},   //
      {SDLK_LEFT, "e"},   // a step back in reading order
      {SDLK_UP, "a"},     // nearest of the line above: a at -150 before b at 0
      {SDLK_UP, "a"},     // nothing above: it stays
      {SDLK_LEFT, "a"},   // the first: Left does not go round
      {SDLK_RIGHT, "b"},  //
  };
  for (const Step& step : steps) EXPECT_EQ(AfterKey(step.key), step.expected) << SDL_GetKeyName(step.key);
  EXPECT_FALSE(events.HandleKey(KeyEvent(SDLK_a))) << "other keys pass on";
}

TEST_F(FocusNavigatorTest, EnterAndSpacePressAsATapAndTheMouseHidesTheRingUntilAKey) {
  events.HandleKey(KeyEvent(SDLK_TAB));
  events.HandleKey(KeyEvent(SDLK_RETURN));
  events.HandleKey(KeyEvent(SDLK_SPACE));
  EXPECT_EQ(clicks[1], 2) << "a";
  EXPECT_EQ(buttons[1]->gameObject()->GetComponent<Image>()->tint, Color::White()) << "let go after the press";

  Tap({150, -50});  // the mouse on d
  EXPECT_EQ(clicks[3], 1);
  EXPECT_FALSE(events.navigation().ringShown());
  EXPECT_EQ(Focused(), "d") << "a pressed control takes the focus";
  // The tap hid the ring, so this key brings it back without pressing; otherwise Enter would act
  // on a control that nothing on the screen marks.
  events.HandleKey(KeyEvent(SDLK_RETURN));
  EXPECT_EQ(clicks[3], 1) << "the first key only shows the ring";
  EXPECT_TRUE(events.navigation().ringShown());
  // With the ring shown again Tab moves at once, and d is last in reading order, so it goes round
  // to a.
  EXPECT_EQ(AfterKey(SDLK_TAB), "a");

  // The focus is on a with its ring shown, so only the disabled event system keeps this Enter from
  // making a third click.
  events.SetEnabled(false);  // input blocked for an effect
  EXPECT_FALSE(events.HandleKey(KeyEvent(SDLK_RETURN)));
  EXPECT_EQ(clicks[1], 2);
}

TEST_F(FocusNavigatorTest, ADialogOverTheScreenHoldsTheFocusAndEnterPressesItsMarkedControl) {
  events.HandleKey(KeyEvent(SDLK_TAB));
  ASSERT_EQ(Focused(), "a");
  // A dialog: a blocker over everything, and two buttons on it.
  GameObject* blocker = ImageBox(nullptr, "blocker", {0, 0}, {2000, 2000})->gameObject();
  int stay = 0, retry = 0;
  CountingButton(blocker, "stay", {-100, 0}, {150, 80}, stay);
  CountingButton(blocker, "retry", {100, 0}, {150, 80}, retry)->focusFirst = true;
  std::vector<std::string> reachable;
  for (Selectable* s : events.navigation().Reachable()) reachable.push_back(s->gameObject()->name());
  // The blocker is made after the five buttons and covers them all, which leaves only the controls
  // on it within reach.
  EXPECT_EQ(reachable, (Log{"stay", "retry"}));

  // The focus is still on a, behind the blocker. One key both moves it to the control marked
  // focusFirst and presses it; the ring was already shown by the Tab before.
  events.HandleKey(KeyEvent(SDLK_RETURN));
  EXPECT_EQ(retry, 1) << "Enter on a dialog the focus is not in yet presses its marked control";
  EXPECT_EQ(Focused(), "retry");
  EXPECT_EQ(AfterKey(SDLK_TAB), "stay");
  EXPECT_EQ(AfterKey(SDLK_TAB), "retry") << "round the dialog alone";
  blocker->SetActive(false);
  EXPECT_EQ(AfterKey(SDLK_TAB), "a") << "back on the screen where the focus starts";
  EXPECT_EQ(clicks[1], 0);
}

TEST_F(FocusNavigatorTest, ASliderMovesByTheSideKeys) {
  // Covers the fixture's buttons, so the slider is the only control the first Tab can reach.
  GameObject* blocker = ImageBox(nullptr, "blocker", {0, 0}, {2000, 2000})->gameObject();
  Slider* slider = ImageBox(blocker, "volume", {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
  slider->SetValueWithoutNotify(0.5f);
  float released = -1;
  slider->onValueReleased.AddListener([&](float v) { released = v; });
  events.HandleKey(KeyEvent(SDLK_TAB));
  ASSERT_EQ(Focused(), "volume");
  // One key moves the value by 0.1: 0.5 goes to 0.6 here, and the two Left keys below bring it to
  // 0.4.
  events.HandleKey(KeyEvent(SDLK_RIGHT));
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_FLOAT_EQ(released, 0.6f) << "kept as a finger letting go would keep it";
  events.HandleKey(KeyEvent(SDLK_LEFT));
  events.HandleKey(KeyEvent(SDLK_LEFT));
  events.HandleKey(KeyEvent(SDLK_RETURN));
  EXPECT_FLOAT_EQ(slider->value(), 0.4f) << "Enter does not set it where a finger would land";
}

// A list of twenty rows in a 400 × 600 masked viewport: the focus brings each row into view.
TEST_F(FocusNavigatorTest, AListScrollsItsFocusedRowIntoViewBothWays) {
  GameObject* blocker = ImageBox(nullptr, "blocker", {0, 0}, {2000, 2000})->gameObject();
  GameObject* viewport = ImageBox(blocker, "viewport", {0, 0}, {400, 600})->gameObject();
  viewport->AddComponent<RectMask>();
  auto* scroll = viewport->AddComponent<ScrollRect>();
  GameObject* content = Box(viewport, "content", {0, 300}, {400, 3000});
  // The pivot is at the top middle, so y = 300 puts the content's top on the viewport's top edge,
  // and a larger y scrolls further down the list.
  content->transform().pivot = {0.5f, 1};
  scroll->content = content;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  std::vector<int> rowClicks(20);
  for (int i = 0; i < 20; ++i) {
    // Row i is centred 75 + 150 * i below the content's top; twenty rows of 150 fill its 3000
    // exactly.
    CountingButton(content, "row" + std::to_string(i), {0, -75.0f - 150.0f * static_cast<float>(i)}, {400, 150},
                   rowClicks[static_cast<std::size_t>(i)]);
  }
  // A row reaches 75 either side of its centre and the viewport spans -300 to 300; the 0.01 allows
  // for float rounding.
  const auto shownWhole = [&] {
    const GameObject* row = events.navigation().focused()->gameObject();
    const float top = row->transform().WorldPosition().y + 75, bottom = top - 150;
    return top <= 300.01f && bottom >= -300.01f;
  };
  events.HandleKey(KeyEvent(SDLK_TAB));
  for (int i = 1; i < 20; ++i) {
    EXPECT_EQ(AfterKey(SDLK_DOWN), "row" + std::to_string(i));
    EXPECT_TRUE(shownWhole()) << i;
  }
  // The content has moved up by 2400, from 300 to 2700, which puts its bottom edge at 2700 - 3000
  // = -300, the viewport's own bottom.
  EXPECT_FLOAT_EQ(content->transform().localPosition.y, 300 + 3000 - 600) << "at the end of the list";
  for (int i = 18; i >= 0; --i) {
    EXPECT_EQ(AfterKey(SDLK_UP), "row" + std::to_string(i));
    EXPECT_TRUE(shownWhole()) << i;
  }
  events.HandleKey(KeyEvent(SDLK_RETURN));
  EXPECT_EQ(rowClicks[0], 1);
}

TEST_F(FocusNavigatorTest, TheRingIsDrawnRoundTheFocusedControlOnlyWhileShown) {
  RecordingBackend backend;
  CanvasRenderer canvas{backend};
  canvas.overlay = [&](CanvasRenderer& c) { events.navigation().DrawRing(c); };
  // Pure red sets the ring's vertices apart: the filter below keeps those with full red and no
  // green, which white ones fail.
  events.navigation().ringColor = Color{1, 0, 0, 1};
  const auto ringVertices = [&] {
    // Clears the backend's record, so each call sees the vertices of one frame only.
    backend.BeginFrame(Color::Black());
    canvas.Draw(world);
    std::vector<Vec2> ring;
    for (const Vertex& v : backend.AllVertices()) {
      if (v.color.r == 1 && v.color.g == 0) ring.push_back(v.position);
    }
    return ring;
  };
  EXPECT_TRUE(ringVertices().empty());
  events.HandleKey(KeyEvent(SDLK_TAB));  // on a: 100 × 60 round (-150, 110)
  const std::vector<Vec2> ring = ringVertices();
  ASSERT_FALSE(ring.empty());
  Vec2 lo = ring.front(), hi = ring.front();
  for (Vec2 p : ring) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Canvas y grows downwards, so the control's top edge, 110 + 30 = 140 in the world, gives the
  // smaller canvas y.
  const Vec2 controlMin = WorldToCanvas({-200, 140}), controlMax = WorldToCanvas({-100, 80});
  EXPECT_LT(lo.x, controlMin.x);
  EXPECT_LT(lo.y, controlMin.y);
  EXPECT_GT(hi.x, controlMax.x);
  EXPECT_GT(hi.y, controlMax.y);
  EXPECT_LT(hi.x - lo.x, 100 + 40) << "close round it";
  Tap({150, -50});
  EXPECT_TRUE(ringVertices().empty()) << "the mouse hides it";
}

}  // namespace
}  // namespace engine
