/*
 * Checks that the fade and fill tweens drive their targets' values over time and end together with
 * the component they change. Tweens advance with world frames, so the tests start one, step the
 * world by tenths of a second and read the value back.
 */
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui_test.h"

namespace engine {
namespace {

class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, EachTweenReachesItsValue) {
  Image* image = ImageBox(nullptr, "image", {0, 0}, {10, 10});
  Text* text = Box(nullptr, "text", {0, 0}, {10, 10})->AddComponent<Text>();
  CanvasGroup* group = Box(nullptr, "group", {0, 0}, {10, 10})->AddComponent<CanvasGroup>();
  Image* gauge = ImageBox(nullptr, "gauge", {0, 0}, {10, 10});
  struct Case {
    const char* name;
    // Starting is deferred to the loop, so that each tween begins only when its own case runs.
    std::function<TweenHandle()> start;
    std::function<float()> read;
  };
  const Case cases[] = {
      {"image fade", [&] { return FadeTo(image, 0, 1); }, [&] { return image->color.a; }},
      {"text fade", [&] { return FadeTo(text, 0, 1); }, [&] { return text->color.a; }},
      {"group fade", [&] { return FadeTo(group, 0, 1); }, [&] { return group->alpha; }},
      {"fill", [&] { return FillTo(gauge, 0, 1); }, [&] { return gauge->fillAmount; }},
  };
  for (const Case& c : cases) {
    c.start();
    // Half of the one-second tween from 1 to 0; the tolerance allows for summing 0.1 in floats.
    Frames(5, 0.1f);
    EXPECT_NEAR(c.read(), 0.5f, 1e-4f) << c.name;
    // One frame more than needed, after which the end value must be exact.
    Frames(6, 0.1f);
    EXPECT_EQ(c.read(), 0) << c.name;
  }
}

TEST_F(UiTweensTest, FadeDiesWithItsImage) {
  Image* image = ImageBox(nullptr, "image", {0, 0}, {10, 10});
  TweenHandle fade = FadeTo(image, 0, 1);
  Frames(2, 0.1f);
  image->gameObject()->RemoveComponent(image);
  Frames(2, 0.1f);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(world.tweens().Count(), 0u);
}

}  // namespace
}  // namespace engine
