/*
 * Checks that a slider turns pointer positions into a value from 0 to 1 and places its fill and
 * handle to match. The fixture records the two events in separate lists: `moved` for changes of
 * the value and `released` for the lift that ends a press. Tests drive the pointer and compare the
 * value, the lists and the child transforms.
 */
#include <vector>

#include "engine/ui/slider.h"
#include "ui_test.h"

namespace engine {
namespace {

// A 200-unit track centred at the origin, with a fill and a handle.
class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    slider = ImageBox(nullptr, "volume", {0, 0}, {200, 40})->gameObject()->AddComponent<Slider>();
    GameObject* fill = Box(slider->gameObject(), "fill", {0, 0}, {0, 40});
    // With the pivot on its left edge the fill grows to the right only, and its position can stay
    // at the track's left end.
    fill->transform().pivot = {0, 0.5f};
    slider->fill = fill;
    slider->handle = ImageBox(slider->gameObject(), "handle", {0, 0}, {40, 40})->gameObject();
    slider->onValueChanged.AddListener([this](float v) { moved.push_back(v); });
    slider->onValueReleased.AddListener([this](float v) { released.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> moved, released;
};

TEST_F(SliderTest, APressSetsTheValueWhereItLandsAndTheLiftReportsIt) {
  events.PointerDown(0, {50, 0});  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_TRUE(released.empty());
  events.PointerUp(0, {50, 0});
  EXPECT_EQ(released, (std::vector<float>{0.75f}));
  // 0.75 × 200 = 150 wide from the left end at -100, which puts the handle at -100 + 150 = 50.
  EXPECT_FLOAT_EQ(slider->fill->transform().size.x, 150);
  EXPECT_FLOAT_EQ(slider->fill->transform().localPosition.x, -100);
  EXPECT_FLOAT_EQ(slider->handle->transform().localPosition.x, 50);
}

TEST_F(SliderTest, ADragFollowsThePointerPastTheEdgesClamped) {
  events.PointerDown(0, {-100, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0);
  events.PointerMove(0, {0, 5});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  events.PointerMove(0, {400, 30});  // off the track: still the slider's pointer
  EXPECT_FLOAT_EQ(slider->value(), 1);
  events.PointerUp(0, {400, 30});
  EXPECT_EQ(moved, (std::vector<float>{0.5f, 1.0f}));  // the press at 0 changed nothing
  EXPECT_EQ(released, (std::vector<float>{1.0f}));
  EXPECT_FLOAT_EQ(slider->handle->transform().localPosition.x, 100);
}

TEST_F(SliderTest, AScaledTrackReadsThePointerInItsOwnUnits) {
  slider->transform().localScale = {2, 2};  // 400 units wide on screen
  // In the track's own units the press is at 100 / 2 = 50, so (50 + 100) / 200 = 0.75.
  events.PointerDown(0, {100, 0});
  events.PointerUp(0, {100, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
}

TEST_F(SliderTest, ASliderThatCannotReactKeepsItsValue) {
  // Set silently, so that an entry in `moved` could only come from the pointer.
  slider->SetValueWithoutNotify(0.2f);
  slider->interactable = false;
  events.PointerDown(0, {90, 0});
  events.PointerMove(0, {100, 0});
  events.PointerUp(0, {100, 0});
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_TRUE(moved.empty());
  EXPECT_TRUE(released.empty());
}

}  // namespace
}  // namespace engine
