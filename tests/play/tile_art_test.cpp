#include "play/tile_art.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/mono_singleton.h"
#include "engine/core/world.h"
#include "engine/render/null_render_backend.h"
#include "engine/runtime/services.h"
#include "ui/ui_art.h"

namespace {

using Kind = TileArt::Kind;

class TileArtTest : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  void SetUp() override { engine::Services::renderer = &backend; }
  // The world goes first, while the slot still holds a renderer for whatever its teardown
  // releases; the slot is emptied before the backend member dies.
  void TearDown() override {
    world.reset();
    engine::Services::renderer = nullptr;
  }
  engine::NullRenderBackend backend;
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

// The round shows the very pictures the collection draws for the skin, one row tall.
TEST_F(TileArtTest, TheRoundsTilesAreTheSkinsOwnPictures) {
  for (int skin : {1, 7, 20}) {
    EXPECT_EQ(TileArt::Inst()->Get(Kind::Single, skin).texture,
              UIArt::Inst()->Skin(UIArt::SkinPart::SingleTile, skin, {180, 285}).texture);
    EXPECT_EQ(TileArt::Inst()->Get(Kind::Long, skin).texture,
              UIArt::Inst()->Skin(UIArt::SkinPart::LongTile, skin, {180, 570}).texture);
  }
}

TEST_F(TileArtTest, EffectsFollowTheSkinWhereTheyAreTinted) {
  for (Kind kind : {Kind::Bar, Kind::SoundSpot}) {
    EXPECT_NE(TileArt::Inst()->Get(kind, 1).texture, 0u);
    EXPECT_NE(TileArt::Inst()->Get(kind, 2).texture, TileArt::Inst()->Get(kind, 1).texture);
  }
  for (Kind kind : {Kind::LongBody, Kind::Track}) {
    // Without this check two zero handles would pass the equality below.
    EXPECT_NE(TileArt::Inst()->Get(kind, 1).texture, 0u);
    EXPECT_EQ(TileArt::Inst()->Get(kind, 2).texture, TileArt::Inst()->Get(kind, 1).texture);
  }
}

}  // namespace
