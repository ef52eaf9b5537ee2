/*
 * Plays several launches of the game against one picture file in a temporary folder named after
 * the test. Each run opens the store, asks a fresh sprite cache for the same picture, saves and
 * closes, and the count of paints tells whether stored pixels were used. Another build number, a
 * changed byte or a shortened file must each lead to a new paint. The store and the renderer
 * pointer are global, so teardown resets both.
 */
#include "ui/art/picture_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/clip_cache.h"
#include "engine/render/null_render_backend.h"
#include "engine/runtime/services.h"
#include "ui/art/sprite_cache.h"

namespace {

// A run of the game as the store sees it: the store open on the file, a renderer, and
// a painter that counts what it paints.
class PictureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("lumo-picture-store-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    file = folder / "art.pictures";
    engine::Services::renderer = &backend;
  }
  void TearDown() override {
    PictureStore::Close();
    engine::Services::renderer = nullptr;
    std::filesystem::remove_all(folder);
  }

  // Paints (or finds) the picture in one run on a cache of its own; the run's paints.
  int Run(std::uint64_t build, engine::Color color = engine::Color::Hex(0x336699)) {
    // The cache is new in each run and holds no sprite yet, so zero paints means the pixels came
    // from the store.
    PictureStore::Open(file, build);
    SpriteCache cache("Painter");
    int paints = 0;
    const engine::Sprite& sprite = cache.GetPixels({1, 2, 3}, {12, 8}, [&](int w, int h) {
      ++paints;
      engine::Picture picture(w, h);
      picture.Clear(color);
      return picture;
    });
    EXPECT_NE(sprite.texture, 0u);
    EXPECT_EQ(sprite.textureSize, (engine::Vec2{12, 8}));
    EXPECT_TRUE(PictureStore::Save());
    cache.Clear();
    PictureStore::Close();
    return paints;
  }

  std::filesystem::path folder, file;
  engine::NullRenderBackend backend;
};

TEST_F(PictureStoreTest, ALaterRunOfTheSameBuildUploadsWhatTheFirstPainted) {
  EXPECT_EQ(Run(7), 1);
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(Run(7), 0);
  PictureStore::Open(file, 7);
  // The key is the hash of the cache's name, then the three numbers of the sprite's name, then
  // width and height.
  const PictureStore::Stored* stored = PictureStore::Find({static_cast<std::int64_t>(engine::Fnv1a("Painter")), 1, 2, 3, 12, 8});
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->rgba.size(), 12u * 8u);
  // One 32-bit word per pixel, with red in the highest byte and alpha in the lowest: opaque
  // 0x336699 is stored as 0x336699ff.
  EXPECT_EQ(stored->rgba[0], 0x336699ffu);
}

TEST_F(PictureStoreTest, AnotherBuildOrADamagedFilePaintsAnew) {
  EXPECT_EQ(Run(7), 1);
  EXPECT_EQ(Run(8), 1);  // another build
  {
    // The last run left a file of build 8, so a repaint below comes from the damage and not from
    // the build number.
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    damage.seekp(40);
    damage.put('\x5a');
  }
  EXPECT_EQ(Run(8), 1);
  std::filesystem::resize_file(file, 30);
  EXPECT_EQ(Run(8), 1);
  EXPECT_EQ(Run(8), 0);  // and the file written then serves again
}

TEST_F(PictureStoreTest, ClosedItFindsAndKeepsNothing) {
  SpriteCache cache("Painter");
  int paints = 0;
  for (int run = 0; run < 2; ++run) {
    cache.GetPixels({1, 2, 3}, {12, 8}, [&](int w, int h) {
      ++paints;
      return engine::Picture(w, h);
    });
    // Without this clear the cache itself would answer the second round, and the count would say
    // nothing about the closed store.
    cache.Clear();
  }
  EXPECT_EQ(paints, 2);
  EXPECT_TRUE(PictureStore::Save());
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
