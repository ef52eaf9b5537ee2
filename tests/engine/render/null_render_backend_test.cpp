/*
 * Checks the backend that records drawing calls instead of making pixels. Counts and texts belong
 * to the latest frame, while live textures and finished frames carry on across frames.
 */
#include "engine/render/null_render_backend.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

TEST(NullRenderBackendTest, CountsWhatEachFrameDrew) {
  NullRenderBackend backend;
  std::vector<std::uint32_t> pixels(4, 0xffffffff);
  TextureId texture = backend.CreateTexture(2, 2, pixels);
  ASSERT_NE(texture, 0u);
  std::vector<Vertex> quad(6);

  backend.BeginFrame(Color::Black());
  backend.DrawTriangles(texture, quad);
  // Three vertices without a texture add one triangle to the quad's two, so the total is 3 but the
  // textured count stays 2.
  backend.DrawTriangles(0, std::span(quad).first(3));
  TextDraw text;
  text.text = "Play";
  backend.DrawText(text);
  text.text = "你好";
  backend.DrawText(text);
  backend.EndFrame();
  EXPECT_EQ(backend.Counts().triangles, 3);
  EXPECT_EQ(backend.Counts().texturedTriangles, 2);
  EXPECT_EQ(backend.Counts().texts, 2);
  EXPECT_EQ(backend.Texts(), (std::vector<std::string>{"Play", "你好"}));

  // An empty frame must clear the counts and texts of the one before, yet still count as finished.
  backend.BeginFrame(Color::Black());
  backend.EndFrame();
  EXPECT_EQ(backend.Counts().triangles, 0);
  EXPECT_TRUE(backend.Texts().empty());
  EXPECT_EQ(backend.FinishedFrames(), 2);
}

TEST(NullRenderBackendTest, TracksLiveTexturesAndRejectsBadData) {
  NullRenderBackend backend;
  std::vector<std::uint32_t> pixels(6, 0);
  TextureId a = backend.CreateTexture(3, 2, pixels);
  TextureId b = backend.CreateTexture(2, 3, pixels);
  EXPECT_NE(a, b);
  EXPECT_EQ(backend.LiveTextures(), 2u);
  backend.DestroyTexture(a);
  EXPECT_EQ(backend.LiveTextures(), 1u);

  LogCapture capture;
  Debug::SetQuiet(true);
  EXPECT_EQ(backend.CreateTexture(4, 4, pixels), 0u);
  EXPECT_EQ(backend.CreateTexture(0, 6, pixels), 0u);
  // -1 times -6 is 6, which matches the number of pixels given, so comparing the product alone
  // would accept this size. The sides have to be checked themselves.
  EXPECT_EQ(backend.CreateTexture(-1, -6, pixels), 0u);
  EXPECT_FALSE(backend.SaveScreenshot("frame.png"));
  Debug::SetQuiet(false);
  EXPECT_TRUE(capture.Contains("6 pixels given for 4x4"));
  EXPECT_EQ(capture.Count("is outside"), 2);
  EXPECT_TRUE(capture.Contains("frame.png not saved"));
  // The refused textures must not be counted as live.
  EXPECT_EQ(backend.LiveTextures(), 1u);
}

TEST(NullRenderBackendTest, MeasuresWithTheEstimate) {
  NullRenderBackend backend;
  Vec2 short_ = backend.MeasureText("ab", 20);
  Vec2 long_ = backend.MeasureText("abcd", 20);
  EXPECT_GT(long_.x, short_.x);
  EXPECT_GT(short_.y, 0);
}

}  // namespace
}  // namespace engine
