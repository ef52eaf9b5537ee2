/*
 * Checks the panels beside the canvas by playing the short song in windows of several sizes and
 * reading both the panel objects and the pixels drawn. The window is resized before the round is
 * entered and started. Later checks clear rows and hold a lane key, then compare score, star marks
 * and key colours with the round itself.
 */
#include "play/round_sides.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "support/window_sizes.h"
#include "round_charts.h"
#include "ui/ui_art.h"

namespace {

// A round in a window on SDL's dummy driver, its input pushed into SDL's queue.
class RoundSidesTest : public RoundTest {
 protected:
  RoundSidesTest() : RoundTest(testing_support::Screen::DummyWindow) {}
  // Set before a round is entered, since the side panel's title is compared with it.
  void SetUp() override { chartSong.musicTitle = "Short Song"; }

  void EnterAt(const testing_support::WindowSize& c) {
    h().ResizeWindow(c.width, c.height);
    EnterRound(ShortSong());
    PressStart();
    h().Step(2);
  }
  // Needs an entered round: the search result is dereferenced unchecked.
  RoundSides& sides() { return *world().FindObjectOfType<RoundSides>(); }
  // Drops the alpha in the lowest byte, so opaque black also compares equal to 0.
  static std::uint32_t Rgb(std::uint32_t rgba) { return rgba >> 8; }
};

TEST_F(RoundSidesTest, AWideWindowShowsTheSkyAndTheRoundBesideTheCanvasAndATallOneNoSides) {
  for (const testing_support::WindowSize& c : testing_support::kWideAndTallWindows) {
    SCOPED_TRACE(c.name);
    EnterAt(c);
    EXPECT_EQ(sides().left->activeInHierarchy(), c.sides);
    EXPECT_EQ(sides().right->activeInHierarchy(), c.sides);
    const auto frame = h().LastFrame();
    ASSERT_EQ(frame.width, c.width);
    if (c.sides) {
      // The sky of the backdrop, not a black bar, at both outer edges.
      EXPECT_NE(Rgb(frame.At(2, c.height / 2)), 0u);
      EXPECT_NE(Rgb(frame.At(c.width - 3, c.height / 2)), 0u);
      EXPECT_EQ(sides().title->text, "Short Song");
    } else {
      EXPECT_EQ(Rgb(frame.At(c.width / 2, 2)), 0u);  // the bar above the canvas stays black
    }
  }
}

TEST_F(RoundSidesTest, TheSidesFollowTheScoreTheStarsAndTheHeldLaneKeys) {
  EnterAt(testing_support::kWideAndTallWindows[0]);
  // Rows 0 to 2 hold one single tile each, giving score 3, and row 2 carries the first tier point.
  for (int row = 0; row < 3; ++row) TouchLane(row, TargetLane(row));
  h().Step();
  EXPECT_EQ(sides().score->text, std::to_string(game().curScore));
  EXPECT_EQ(game().curScore, 3);
  const auto star = UIArt::Inst()->Get(UIArt::Kind::Star, {72, 72}).texture;
  for (int mark = 0; mark < 3; ++mark) {
    EXPECT_EQ(sides().marks[static_cast<std::size_t>(mark)]->sprite.texture == star, game().tier >= mark)
        << "mark " << mark << " at tier " << game().tier;
  }
  EXPECT_GE(game().tier, 0);

  const int lane = TargetLane(3);
  // Indexed by lane, from left to right.
  const std::int32_t keys[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};
  h().PushKey(keys[lane]);
  h().Step();
  for (int k = 0; k < 4; ++k) {
    // Only red and green are compared with the accent, for the held key and the others alike.
    const engine::Color lit = sides().keys[static_cast<std::size_t>(k)]->color;
    EXPECT_EQ(lit.r == UIArt::Accent.r && lit.g == UIArt::Accent.g, k == lane) << "key " << k;
  }
  EXPECT_EQ(game().curScore, 4);  // the key played its lane too
  h().PushKeyUp(keys[lane]);
  h().Step();
  const engine::Color unlit = sides().keys[static_cast<std::size_t>(lane)]->color;
  EXPECT_FALSE(unlit.r == UIArt::Accent.r && unlit.g == UIArt::Accent.g);
}

}  // namespace
