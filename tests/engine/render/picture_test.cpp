/*
 * Paints shapes into small in-memory pictures and reads pixels back to check coverage, edge
 * blending, gradients and translucency. The last test paints one overlapping scene twice, once
 * whole and once through a moving row clip, and wants the same pixels from both.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/picture.h"

namespace engine {
namespace {

TEST(PictureTest, ShapesCoverInsideAndLeaveOutsideClear) {
  Picture p(100, 100);
  p.FillRoundedRect({10, 10}, {80, 40}, 12, Color::Hex(0xff0000));
  p.FillCircle({50, 75}, 10, Color::Hex(0x0000ff));
  p.FillStar({15, 85}, 10, 4, Color::Hex(0x00ff00));
  EXPECT_FLOAT_EQ(p.At(50, 30).r, 1);
  EXPECT_FLOAT_EQ(p.At(50, 30).a, 1);
  // The corner arc is centred at (22, 22) with radius 12; this pixel's centre (11.5, 11.5) is
  // about 14.8 away, so it stays clear.
  EXPECT_FLOAT_EQ(p.At(11, 11).a, 0);   // cut off by the rounded corner
  EXPECT_FLOAT_EQ(p.At(50, 75).b, 1);
  EXPECT_FLOAT_EQ(p.At(50, 60).a, 0);   // between the shapes
  EXPECT_GT(p.At(15, 85).g, 0.9f);      // star centre
  EXPECT_FLOAT_EQ(p.At(24, 94).a, 0);   // between two star points
}

TEST(PictureTest, EdgesAreAntialiasedAndGradientsRunTopToBottom) {
  Picture p(64, 64);
  p.FillRoundedRect({0, 0}, {64, 64}, 0, Picture::Paint(Color::Hex(0x000000), Color::Hex(0xffffff)));
  EXPECT_LT(p.At(32, 1).r, 0.1f);
  EXPECT_GT(p.At(32, 62).r, 0.9f);
  Picture q(64, 64);
  q.FillCircle({32, 32}, 20.25f, Color::White());
  // The disc ends at x = 52.25, so the pixel from 52 to 53 is about a quarter covered.
  float edge = q.At(52, 32).a;  // the rim pixel is partly covered
  EXPECT_GT(edge, 0.1f);
  EXPECT_LT(edge, 0.9f);
}

TEST(PictureTest, TranslucentPaintBlendsOverWhatIsThere) {
  Picture p(4, 4);
  p.Clear(Color::Hex(0x0000ff));
  p.FillRoundedRect({0, 0}, {4, 4}, 0, Color::Hex(0xff0000, 0.5f));
  // Half red over opaque blue gives 0.5 red and 0.5 blue, while alpha is 0.5 + 1 * 0.5 = 1.
  Color c = p.At(2, 2);
  EXPECT_NEAR(c.r, 0.5f, 0.01f);
  EXPECT_NEAR(c.b, 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(c.a, 1);
}

// Every kind of shape, translucent over each other, reaching every edge.
void PaintScene(Picture& p) {
  p.FillRoundedRect({-3, 2}, {40, 37}, 9, Picture::Paint(Color::Hex(0x3a3580), Color::Hex(0xffb43f, 0.6f)));
  p.StrokeRoundedRect({1.5f, 1.5f}, {33, 38}, 7.5f, 3, Color::Hex(0xb7a8ff, 0.55f));
  p.FillEllipse({20, 20}, {12, 8}, Color::Hex(0xffffff, 0.3f));
  p.FillStar({12, 30}, 9, 4, Color::Hex(0x00ff00, 0.7f));
  p.StrokeLine({0, 39}, {35, 0}, 2.5f, Color::Hex(0xff0000, 0.4f));
}

TEST(PictureTest, PaintedBandByBandItIsThePictureAtOnce) {
  Picture once(35, 41);
  PaintScene(once);
  // Bands of 4, 7 and 40 do not divide 41 rows, so the last clip runs past the bottom: with 4 it
  // is rows 40 to 44.
  for (int band : {1, 4, 7, 40, 41}) {
    SCOPED_TRACE(band);
    Picture banded(35, 41);
    for (int first = 0; first < banded.height(); first += band) {
      banded.ClipRows(first, first + band);
      PaintScene(banded);
    }
    // Compared exactly: a row painted by two bands would blend its translucent shapes twice.
    EXPECT_TRUE(std::ranges::equal(banded.Pixels(), once.Pixels()));
  }
}

}  // namespace
}  // namespace engine
