/*
 * Feeds FirstWindowSize the usable area of several screens and checks the 9:16 window it picks.
 * Nine tenths of the tighter side decides: 741 points of height give 666.9, so 667, and 667 * 9 /
 * 16 gives 375.
 */
#include "engine/platform/first_window_size.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FirstWindowSizeTest, APortraitWindowAboutNineTenthsOfTheUsableHeight) {
  const struct {
    const char* screen;
    SDL_Rect usable;  // what a desktop's panels leave of it
    SDL_Point size;
  } cases[] = {
      {"1366x768, a 27-point top bar", {0, 27, 1366, 741}, {375, 667}},
      {"1920x1080, a 40-point task bar", {0, 0, 1920, 1040}, {527, 936}},
      {"3840x2160, a 48-point task bar", {0, 0, 3840, 2112}, {1069, 1901}},
      {"a narrow screen: the width decides", {0, 0, 600, 1900}, {540, 960}},
      {"a tiny screen: never below 90x160", {0, 0, 50, 60}, {90, 160}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    SDL_Point size = FirstWindowSize(c.usable);
    EXPECT_EQ(size.x, c.size.x);
    EXPECT_EQ(size.y, c.size.y);
    // The half allows for rounding up: 1901 passes against 1900.8. Below 160 points of height the
    // minimum size wins, even though it overflows the screen.
    EXPECT_LE(size.y, c.usable.h < 160 ? 160 : c.usable.h * 0.9 + 0.5);
  }
}

}  // namespace
}  // namespace engine
