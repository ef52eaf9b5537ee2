/*
 * Checks the drawn UI pictures by measuring them, not by comparing exact images: how much of a
 * picture is painted, and how far two pictures are apart. The UIArtPictures tests call the static
 * drawing functions and need no renderer. The UIArtSprites tests ask the UIArt instance for
 * sprites, with a backend that only records texture sizes, to check pixel sizes, reuse and the
 * sets handed to the board.
 */
#include "ui/ui_art.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "data/mono_singleton.h"
#include "data/tile_game_texture.h"
#include "engine/core/world.h"
#include "engine/render/null_render_backend.h"
#include "engine/runtime/services.h"
#include "ui/art/backdrop_painter.h"
#include "ui/art/companion_look.h"

namespace {

using engine::Picture;
using Kind = UIArt::Kind;
using Part = UIArt::SkinPart;

// The share of the picture that is painted at all.
double Coverage(const Picture& p) {
  // Sums alpha, so a half-transparent pixel counts half: 100 opaque pixels and 100 at alpha 0.5 in
  // a 120 by 90 picture give 150 / 10800, about 0.014. The picture must not be empty, as its area
  // is the divisor.
  double covered = 0;
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) covered += p.At(x, y).a;
  }
  return covered / (p.width() * p.height());
}

// How far apart two pictures of one size look: the mean colour difference.
double Difference(const Picture& a, const Picture& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const engine::Color p = a.At(x, y), q = b.At(x, y);
      // Colours are weighted by alpha first, so pixels that are fully transparent in both pictures
      // count as equal whatever colour they hold. With channels from 0 to 1, opaque black against
      // opaque white gives 3, the largest difference.
      sum += std::abs(p.r * p.a - q.r * q.a) + std::abs(p.g * p.a - q.g * q.a) + std::abs(p.b * p.a - q.b * q.a);
    }
  }
  return sum / (a.width() * a.height());
}

TEST(UIArtPictures, EveryKindIsDrawnAtItsSize) {
  // Going up to Count means a kind added before it in the enum is tested without a change here.
  for (int k = 0; k < static_cast<int>(Kind::Count); ++k) {
    const Picture p = UIArt::Draw(static_cast<Kind>(k), 120, 90);
    EXPECT_EQ(p.width(), 120);
    EXPECT_EQ(p.height(), 90);
    // A low bar, 432 opaque pixels out of 10800, that lets thin icons pass but catches an empty
    // picture.
    EXPECT_GT(Coverage(p), 0.04) << "kind " << k;
  }
}

TEST(UIArtPictures, EverySkinPartIsDrawnAndTheSkinsDiffer) {
  constexpr int kSkins = 24;
  for (Part part : {Part::Lobby, Part::SingleTile, Part::LongTile}) {
    std::vector<Picture> skins;
    for (int skin = 1; skin <= kSkins; ++skin) {
      // The companion starts again at 0 after the last one, so skins that share a companion still
      // have to differ in the rest of their look.
      skins.push_back(UIArt::DrawSkin(part, LookOfSkin(skin, (skin - 1) % kCompanionCount), 90, 142));
      EXPECT_GT(Coverage(skins.back()), 0.5) << "skin " << skin;
    }
    for (int a = 0; a < kSkins; ++a) {
      // Starting at a + 1 compares each pair once, 276 pairs for each part.
      for (int b = a + 1; b < kSkins; ++b) {
        EXPECT_GT(Difference(skins[a], skins[b]), 0.03) << "part " << static_cast<int>(part) << ", skins " << a + 1
                                                        << " and " << b + 1;
      }
    }
  }
  EXPECT_GT(Coverage(UIArt::DrawSkin(Part::LongTileTrack, LookOfSkin(1, 0), 14, 200)), 0.2);
}

TEST(UIArtPictures, EveryCompanionHasItsOwnFace) {
  std::vector<Picture> faces;
  for (int voice = 0; voice < kCompanionCount; ++voice) faces.push_back(UIArt::DrawCompanion(voice, 100, 100));
  for (int a = 0; a < kCompanionCount; ++a) {
    EXPECT_GT(Coverage(faces[a]), 0.3) << "voice " << a;
    for (int b = a + 1; b < kCompanionCount; ++b) EXPECT_GT(Difference(faces[a], faces[b]), 0.02) << a << " " << b;
  }
}

TEST(UIArtPictures, TheTierBackgroundsBrightenAndCoverTheScreen) {
  // Below any possible sum of light, so the first tier passes; each later tier must be strictly
  // brighter than the one before.
  double previous = -1;
  for (int tier = 0; tier < kTierBackgroundCount; ++tier) {
    const Picture p = UIArt::DrawTierBackground(tier, 72, 128);
    // Only a picture that is opaque at every pixel reaches exactly 1.
    EXPECT_DOUBLE_EQ(Coverage(p), 1.0) << "tier " << tier;
    double light = 0;
    for (int y = 0; y < p.height(); ++y) {
      for (int x = 0; x < p.width(); ++x) light += p.At(x, y).r + p.At(x, y).g + p.At(x, y).b;
    }
    EXPECT_GT(light, previous) << "tier " << tier;
    previous = light;
  }
}

// Skin 17 must match skin 1 exactly, and 18 is the first to differ. The companion stays 0
// throughout, so that only the skin number changes.
TEST(UIArtPictures, TheBoardPicturesChangeSetsAtSkin18) {
  for (Part part : {Part::EmptyLane, Part::BonusTile}) {
    const Picture first = UIArt::DrawSkin(part, LookOfSkin(1, 0), 90, 142);
    EXPECT_EQ(Difference(first, UIArt::DrawSkin(part, LookOfSkin(17, 0), 90, 142)), 0.0);
    EXPECT_GT(Difference(first, UIArt::DrawSkin(part, LookOfSkin(18, 0), 90, 142)), 0.005);
  }
}

// A renderer that only keeps the sizes it was given, at some pixel density.
class SizeKeepingBackend : public engine::RenderBackend {
 public:
  explicit SizeKeepingBackend(float pixelsPerUnit) : pixelsPerUnit_(pixelsPerUnit) {}
  // The id is the count of textures made so far, starting at 1 and not reused after a destroy. Two
  // equal ids therefore mean that a texture was shared, not drawn again.
  engine::TextureId CreateTexture(int width, int height, std::span<const std::uint32_t>) override {
    sizes.push_back({static_cast<float>(width), static_cast<float>(height)});
    return static_cast<engine::TextureId>(sizes.size());
  }
  void DestroyTexture(engine::TextureId) override {}
  float PixelsPerUnit() const override { return pixelsPerUnit_; }
  void BeginFrame(engine::Color) override {}
  void DrawTriangles(engine::TextureId, std::span<const engine::Vertex>) override {}
  void DrawText(const engine::TextDraw&) override {}
  engine::Vec2 MeasureText(std::string_view, float) override { return {}; }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }

  // One entry for each texture created, so its length also tells how many were made.
  std::vector<engine::Vec2> sizes;

 private:
  float pixelsPerUnit_;
};

class UIArtSprites : public ::testing::Test {
 protected:
  // A unit test builds no start-up: the managers it asks for are made as it first asks.
  MissingManagersAnswer managersOnDemand_{MissingManagers::Answer::Make};

  void SetUp() override { engine::Services::renderer = &backend; }
  void TearDown() override {
    // The world goes while the renderer is still set, because what it holds may release textures
    // as it is destroyed.
    world.reset();
    engine::Services::renderer = nullptr;
  }
  // A density that is not a whole number, so that sizes in pixels can need rounding.
  SizeKeepingBackend backend{1.5f};
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(UIArtSprites, PicturesAreDrawnAtTheTargetsPixelSizeOncePerSize) {
  const engine::Sprite& tile = UIArt::Inst()->Skin(Part::SingleTile, 3, {180, 285});
  // 180 * 1.5 is 270, and 285 * 1.5 is 427.5, which becomes 428.
  EXPECT_EQ(tile.textureSize, (engine::Vec2{270, 428}));
  EXPECT_EQ(UIArt::Inst()->Skin(Part::SingleTile, 3, {180, 285}).texture, tile.texture);
  EXPECT_NE(UIArt::Inst()->Skin(Part::SingleTile, 4, {180, 285}).texture, tile.texture);
  EXPECT_EQ(UIArt::Inst()->Get(Kind::Star, {100, 100}).textureSize, (engine::Vec2{150, 150}));
  // Skin 3, skin 4 and the star; asking for skin 3 a second time added nothing.
  EXPECT_EQ(backend.sizes.size(), 3u);
}

// A round sets up three skies; on a large screen they are drawn smaller and stretched.
TEST_F(UIArtSprites, TierSkiesAreNoWiderThan360Pixels) {
  // At 1.5 pixels per unit the width would be 1080, so it is held to 360 and the height shrinks in
  // proportion, to 640. The next case comes to 150 pixels, under the limit, and keeps its full
  // size.
  EXPECT_EQ(UIArt::Inst()->TierBackground(1, {720, 1280}).textureSize, (engine::Vec2{360, 640}));
  EXPECT_EQ(UIArt::Inst()->TierBackground(1, {100, 200}).textureSize, (engine::Vec2{150, 300}));
}

TEST_F(UIArtSprites, TheBoardGetsTwoSetsAndThreeBackgrounds) {
  TileGameTexture texture;
  UIArt::Inst()->FillTileGameTexture(texture, {180, 285});
  ASSERT_EQ(texture.whiteSprites.size(), 2u);
  ASSERT_EQ(texture.bonusTileSprites.size(), 2u);
  EXPECT_NE(texture.whiteSprites[0].texture, texture.whiteSprites[1].texture);
  // Skins 17 and 24 lie on either side of the change at 18, so they must share the textures of the
  // first and second set.
  EXPECT_EQ(UIArt::Inst()->Skin(Part::BonusTile, 17, {180, 285}).texture, texture.bonusTileSprites[0].texture);
  EXPECT_EQ(UIArt::Inst()->Skin(Part::BonusTile, 24, {180, 285}).texture, texture.bonusTileSprites[1].texture);
  const std::vector<engine::Sprite> backgrounds = UIArt::Inst()->TierBackgrounds({720, 1280});
  ASSERT_EQ(backgrounds.size(), 3u);
  // A set drops repeats, so it reaches three only when no two skies share a texture.
  std::set<engine::TextureId> distinct;
  for (const engine::Sprite& s : backgrounds) distinct.insert(s.texture);
  EXPECT_EQ(distinct.size(), 3u);
}

}  // namespace
