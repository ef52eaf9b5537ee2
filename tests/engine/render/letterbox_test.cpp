/*
 * Checks how the 720 by 1280 canvas is fitted into a target of any size, and the mapping between
 * target pixels and canvas units that follows from it. One table of sizes feeds both the fit test
 * and the round-trip test, so a new row is covered by both.
 */
#include "engine/render/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FitCase {
  const char* name;
  int width, height;
  float scale;
  Vec2 offset;
};

// The smaller ratio wins: for 1920x1080 that is 1080/1280 = 0.84375, not 1920/720. The canvas is
// then 607.5 wide, which leaves 656.25 on either side, kept as the whole pixel 656.
const FitCase kFits[] = {
    {"exact portrait", 720, 1280, 1, {0, 0}},
    {"half size", 360, 640, 0.5f, {0, 0}},
    {"wide window, side bars", 1920, 1080, 0.84375f, {656, 0}},
    {"tall window, top and bottom bars", 720, 1600, 1, {0, 160}},
    {"one pixel", 1, 1, 1.f / 1280, {0, 0}},
    {"minimised counts as one pixel", 0, 0, 1.f / 1280, {0, 0}},
};

TEST(LetterboxTest, FitsTheCanvasUniformlyAndCentred) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.name);
    Letterbox box = Letterbox::Fit(c.width, c.height);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.offset, c.offset);
    // The canvas fills one dimension and fits in the other.
    EXPECT_LE(box.canvasSize.x, box.target.x + 1e-3f);
    EXPECT_LE(box.canvasSize.y, box.target.y + 1e-3f);
    EXPECT_TRUE(std::abs(box.canvasSize.x - box.target.x) < 1e-3f ||
                std::abs(box.canvasSize.y - box.target.y) < 1e-3f);
  }
}

TEST(LetterboxTest, MapsWindowPointsToCanvasAndBack) {
  for (const FitCase& c : kFits) {
    SCOPED_TRACE(c.name);
    Letterbox box = Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(box.ToCanvas(box.offset), (Vec2{0, 0}));
    Vec2 farCorner = box.ToCanvas(box.offset + box.canvasSize);
    EXPECT_NEAR(farCorner.x, 720, 1e-2);
    EXPECT_NEAR(farCorner.y, 1280, 1e-2);
    for (Vec2 p : {Vec2{0, 0}, Vec2{360, 640}, Vec2{-50, 1400}, Vec2{719.5f, 3}}) {
      Vec2 back = box.ToCanvas(box.ToTarget(p));
      EXPECT_NEAR(back.x, p.x, 1e-2);
      EXPECT_NEAR(back.y, p.y, 1e-2);
    }
  }
}

TEST(LetterboxTest, PointInASideBarIsOutsideTheCanvas) {
  Letterbox box = Letterbox::Fit(1920, 1080);
  // (100 - 656) / 0.84375 is about -659: points in a bar are not clamped to the canvas edge.
  EXPECT_LT(box.ToCanvas({100, 540}).x, 0);
  EXPECT_GT(box.ToCanvas({1800, 540}).x, 720);
  EXPECT_NEAR(box.ToCanvas({960, 540}).x, 360, 0.6);  // centred to the nearest pixel
}

}  // namespace
}  // namespace engine
