/*
 * Tests how SpriteCache turns a name and a pixel size into a texture, by counting painter calls
 * and the textures alive in a null renderer. A picture is either painted whole by Get or made
 * ahead by repeated PaintBand calls, and Get then finds it. The cache reaches the renderer through
 * engine::Services, so the fixture sets that pointer before each test and clears it afterwards.
 */
#include "ui/art/sprite_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/null_render_backend.h"
#include "engine/runtime/services.h"

namespace {

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Services::renderer = &backend; }
  void TearDown() override { engine::Services::renderer = nullptr; }

  const engine::Sprite& Square(const SpriteCache::Name& name, engine::Vec2 size) {
    return cache.Get(name, size, [this](int w, int h) {
      ++paints;
      return engine::Picture(w, h);
    });
  }

  // Declared before the cache, so it is destroyed after it.
  engine::NullRenderBackend backend;
  SpriteCache cache;
  int paints = 0;
};

TEST_F(SpriteCacheTest, PaintsEachNameAndPixelSizeOnce) {
  const engine::TextureId first = Square({1, 2, 3}, {10, 20}).texture;
  EXPECT_EQ(Square({1, 2, 3}, {10, 20}).texture, first);
  EXPECT_EQ(Square({1, 2, 3}, {10, 20}).textureSize, (engine::Vec2{10, 20}));
  EXPECT_NE(Square({1, 2, 4}, {10, 20}).texture, first);
  EXPECT_NE(Square({1, 2, 3}, {10, 21}).texture, first);
  // Five calls but three distinct keys: a changed name and a changed height each make a new one.
  EXPECT_EQ(paints, 3);
  EXPECT_EQ(backend.LiveTextures(), 3u);
}

TEST_F(SpriteCacheTest, OddSizesAreCappedOrRefused) {
  // The width is cut to kMaxSide and the zero height raised to 1.
  EXPECT_EQ(Square({0, 0, 0}, {1e30f, 0}).textureSize, (engine::Vec2{SpriteCache::kMaxSide, 1}));
  // A NaN size gives texture 0 without running the painter, so the count stays at 1.
  EXPECT_EQ(Square({0, 0, 0}, {std::nanf(""), 5}).texture, 0u);
  EXPECT_EQ(paints, 1);
}

TEST_F(SpriteCacheTest, ClearGivesTheTexturesBackOnlyToTheEnginesRenderer) {
  Square({0, 0, 1}, {4, 4});
  Square({0, 0, 2}, {4, 4});
  cache.Clear();
  EXPECT_EQ(backend.LiveTextures(), 0u);

  Square({0, 0, 1}, {4, 4});
  EXPECT_EQ(paints, 3);  // drawn again after the clear
  engine::Services::renderer = nullptr;  // the engine has gone: its textures went with it
  cache.Clear();
  // The backend object still exists here, so its one live texture shows that Clear did not give it
  // back.
  EXPECT_EQ(backend.LiveTextures(), 1u);
}

TEST_F(SpriteCacheTest, APictureMadeAheadIsPaintedABandPerCallThenHeld) {
  std::vector<std::pair<int, int>> bands;  // the rows each call painted
  const auto band = [&bands](engine::Picture& p) {
    // Rows still transparent before this call; comparing afterwards leaves out what earlier bands
    // painted.
    std::vector<bool> blank;
    for (int y = 0; y < p.height(); ++y) blank.push_back(p.At(0, y).a == 0);
    // Clears the whole picture, yet only the current band's rows change, as the expected ranges
    // show.
    p.Clear(engine::Color::White());
    int first = p.height(), end = 0;
    for (int y = 0; y < p.height(); ++y) {
      if (!blank[y] || p.At(0, y).a == 0) continue;
      first = std::min(first, y);
      end = y + 1;
    }
    bands.emplace_back(first, end);
  };
  int calls = 0;
  while (!cache.PaintBand({1, 2, 3}, {10, 20}, band, 3)) ++calls;
  EXPECT_EQ(calls, 2);
  // 20 rows in 3 bands: 7, 7 and the remaining 6.
  EXPECT_EQ(bands, (std::vector<std::pair<int, int>>{{0, 7}, {7, 14}, {14, 20}}));
  EXPECT_EQ(Square({1, 2, 3}, {10, 20}).textureSize, (engine::Vec2{10, 20}));
  EXPECT_EQ(paints, 0);
  EXPECT_TRUE(cache.PaintBand({1, 2, 3}, {10, 20}, band, 3));
  EXPECT_EQ(bands.size(), 3u);
  EXPECT_EQ(backend.LiveTextures(), 1u);
}

TEST_F(SpriteCacheTest, APictureGetCouldNotWaitForIsNotPaintedAgain) {
  int bandCalls = 0;
  const auto band = [&bandCalls](engine::Picture&) { ++bandCalls; };
  // One band of three is done when Get needs the sprite at once and paints it whole.
  EXPECT_FALSE(cache.PaintBand({1, 2, 3}, {10, 20}, band, 3));
  Square({1, 2, 3}, {10, 20});
  EXPECT_TRUE(cache.PaintBand({1, 2, 3}, {10, 20}, band, 3));
  EXPECT_EQ(bandCalls, 1);
  EXPECT_EQ(paints, 1);
  // A single texture: the unfinished bands left none of their own.
  EXPECT_EQ(backend.LiveTextures(), 1u);
}

// Without the fixture no renderer is set, and Get then returns texture 0 without running the
// painter.
TEST(SpriteCacheWithoutRenderer, GivesAnEmptySprite) {
  SpriteCache cache;
  int paints = 0;
  const engine::Sprite& none = cache.Get({0, 0, 0}, {8, 8}, [&paints](int w, int h) {
    ++paints;
    return engine::Picture(w, h);
  });
  EXPECT_EQ(none.texture, 0u);
  EXPECT_EQ(paints, 0);
}

}  // namespace
