/*
 * Checks that the two notch components record the values they find when they start, and change the
 * position and the canvas scaler when their own methods are called. Every replacement differs from
 * its original in at least one number, so an early change would show.
 */
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "ui/canvas_scaler.h"
#include "ui/support_notch_screen_anchored_position.h"
#include "ui/support_notch_screen_canvas_scaler.h"

namespace {

TEST(NotchLayoutTest, TheValuesApplyOnlyWhenCalledAndTheOriginalsAreKept) {
  engine::World world;
  engine::GameObject* element = world.CreateScene("Lobby").CreateObject("Button");
  element->transform().localPosition = {12, -40};
  auto* position = element->AddComponent<SupportNotchScreenAnchoredPosition>();
  position->xPosition = 12;
  position->yPosition = -90;
  auto* scaler = element->AddComponent<CanvasScaler>();
  scaler->matchWidthOrHeight = 0.25f;
  element->SetActive(false);  // woken once both are in place, as a template does
  auto* notch = element->AddComponent<SupportNotchScreenCanvasScaler>();
  notch->matchWidthOrHeight = 1;
  element->SetActive(true);
  world.Frame(1.0f / 60);

  EXPECT_FALSE(SupportNotchScreenAnchoredPosition::IsNotchScreen());
  EXPECT_EQ(element->transform().localPosition, (engine::Vec2{12, -40})) << "nothing applies them by itself";
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
  // The originals are recorded although nothing has been applied yet.
  EXPECT_EQ(position->orgAnchoredPosition, (engine::Vec2{12, -40}));
  EXPECT_FLOAT_EQ(notch->orgMathWidthOrHeight, 0.25f);

  // Each call applies one component's value: y goes from -40 to -90 while x is 12 in both, and the
  // match goes from 0.25 to 1.
  position->SetPosition();
  notch->SetValue();
  EXPECT_EQ(element->transform().localPosition, (engine::Vec2{12, -90}));
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1.0f);
}

}  // namespace
