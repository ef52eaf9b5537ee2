#include "ui/art/picture_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/audio/clip_cache.h"
#include "engine/render/null_render_backend.h"
#include "engine/runtime/services.h"
#include "support/full_disk.h"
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
  int Run(std::uint64_t build, engine::Color color = engine::Color::Hex(0x336699)) { return RunAt(build, {12, 8}, color); }

  // The same at the pixel size a window of another size asks for.
  int RunAt(std::uint64_t build, engine::Vec2 pixels, engine::Color color = engine::Color::Hex(0x336699)) {
    PictureStore::Open(file, build);
    SpriteCache cache("Painter");
    int paints = 0;
    const engine::Sprite& sprite = cache.GetPixels({1, 2, 3}, pixels, [&](int w, int h) {
      ++paints;
      engine::Picture picture(w, h);
      picture.Clear(color);
      return picture;
    });
    EXPECT_NE(sprite.texture, 0u);
    EXPECT_EQ(sprite.textureSize, pixels);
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

TEST_F(PictureStoreTest, KeepsTheWindowSizeInUseAndTheLastFewOnly) {
  constexpr int kSizes = 12;
  auto sizeOf = [](int n) { return engine::Vec2{static_cast<float>(100 + 10 * n), static_cast<float>(200 + 10 * n)}; };
  for (int n = 0; n < kSizes; ++n) EXPECT_EQ(RunAt(7, sizeOf(n)), 1) << n;
  EXPECT_EQ(RunAt(7, sizeOf(8)), 0);  // a size used again is recent again
  EXPECT_EQ(RunAt(7, sizeOf(0)), 1);  // long gone
  const std::set<int> kept = {0, 8, 10, 11};
  ASSERT_EQ(kept.size(), PictureStore::kKeptSaves);

  std::uintmax_t keptBytes = 0;
  PictureStore::Open(file, 7);
  for (int n = 0; n < kSizes; ++n) {
    const engine::Vec2 size = sizeOf(n);
    const PictureStore::Key key{static_cast<std::int64_t>(engine::Fnv1a("Painter")), 1, 2, 3,
                                static_cast<std::int64_t>(size.x), static_cast<std::int64_t>(size.y)};
    EXPECT_EQ(PictureStore::Find(key) != nullptr, kept.contains(n)) << n;
    if (kept.contains(n)) keptBytes += static_cast<std::uintmax_t>(size.x * size.y * 4);
  }
  PictureStore::Close();
  EXPECT_LT(std::filesystem::file_size(file), keptBytes + 1024);
}

// The browser saves every few seconds: a run that saves again and again is still one run, and
// the pictures of the runs before it stay.
TEST_F(PictureStoreTest, ARunThatSavesOftenKeepsTheRunsBeforeIt) {
  EXPECT_EQ(RunAt(7, {20, 30}), 1);
  PictureStore::Open(file, 7);
  SpriteCache cache("Painter");
  for (int name = 0; name <= static_cast<int>(PictureStore::kKeptSaves); ++name) {
    cache.GetPixels({4, 5, name}, {12, 8}, [](int w, int h) { return engine::Picture(w, h); });
    EXPECT_TRUE(PictureStore::Save()) << name;
  }
  cache.Clear();
  PictureStore::Close();
  EXPECT_EQ(RunAt(7, {20, 30}), 0);
}

TEST_F(PictureStoreTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  EXPECT_EQ(Run(7), 1);
  const std::uintmax_t before = std::filesystem::file_size(file);
  PictureStore::Open(file, 8);
  SpriteCache cache("Painter");
  cache.GetPixels({4, 5, 6}, {200, 200}, [](int w, int h) { return engine::Picture(w, h); });
  {
    engine::FileSizeCap full(4096);
    EXPECT_FALSE(PictureStore::Save());
  }
  {
    engine::FreeSpaceOf nearlyFull(engine::kSpaceKeptForProgress);
    EXPECT_FALSE(PictureStore::Save());
  }
  cache.Clear();
  PictureStore::Close();
  EXPECT_EQ(std::filesystem::file_size(file), before);
  EXPECT_FALSE(std::filesystem::exists(folder / "art.pictures.tmp"));
  EXPECT_EQ(Run(7), 0);
}

}  // namespace
