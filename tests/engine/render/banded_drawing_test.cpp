// Our software backend records a frame and draws it at its end, on several
// threads, a band of rows each: what it shows must not depend on how many.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/band_drawer.h"
#include "engine/render/draw_list.h"
#include "engine/render/software_render_backend.h"
#include "support/no_spare_threads.h"
#include "pixel_probe.h"

namespace engine {
namespace {

std::unique_ptr<SoftwareRenderBackend> Make(int width, int height, int threads, std::size_t cachedTexts = 256) {
  FrameRenderBackend::Options options;
  options.drawThreads = threads;
  options.cachedTexts = cachedTexts;
  auto backend = SoftwareRenderBackend::Offscreen(width, height, options);
  EXPECT_NE(backend, nullptr);
  return backend;
}

// A picture whose every texel differs from its neighbours, straight alpha as given.
std::vector<std::uint32_t> Pattern(int width, int height, std::uint32_t alpha) {
  std::vector<std::uint32_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto red = static_cast<std::uint32_t>(x * 255 / width), green = static_cast<std::uint32_t>(y * 255 / height);
      rgba.push_back(red << 24 | green << 16 | static_cast<std::uint32_t>((x ^ y) & 0xff) << 8 | alpha);
    }
  }
  return rgba;
}

int DifferingPixels(const FrameRenderBackend::Pixels& a, const FrameRenderBackend::Pixels& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  if (a.rgba.size() != b.rgba.size()) return -1;
  int differing = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i];
  return differing;
}

std::vector<Vertex> Turned(Vec2 centre, Vec2 half, float degrees, Color color = Color::White()) {
  std::vector<Vertex> quad = Quad({-half.x, -half.y}, half, color);
  const Affine turn = Affine::TRS(centre, degrees, {1, 1});
  for (Vertex& v : quad) v.position = turn.Apply(v.position);
  return quad;
}

// Two frames of everything the backend draws: pictures opaque and not, scaled,
// mirrored and turned, fills, triangles of blended colours, a layer painted in the
// first frame and copied again in the second, a layer drawn as a picture, and texts.
std::vector<FrameRenderBackend::Pixels> DrawScene(SoftwareRenderBackend& backend) {
  const TextureId opaque = backend.CreateTexture(37, 23, Pattern(37, 23, 0xff));
  const TextureId seeThrough = backend.CreateTexture(16, 16, Pattern(16, 16, 0x90));
  const TextureId layer = backend.CreateLayer();
  TextDraw wrapped;
  wrapped.text = "一段会折行的文字 and some Latin that wraps too";
  wrapped.fontSize = 40;
  wrapped.wrap = true;
  wrapped.size = {300, 400};
  wrapped.transform = Affine::TRS({380, 150}, 0, {1, 1});
  wrapped.color = Color::Hex(0xffe080, 0.8f);
  TextDraw turned;
  turned.text = "你好 Score 1200";
  turned.fontSize = 56;
  turned.transform = Affine::TRS({200, 900}, -35, {1.3f, 1.3f});
  turned.size = {400, 80};

  std::vector<FrameRenderBackend::Pixels> frames;
  for (int frame = 0; frame < 2; ++frame) {
    backend.BeginFrame(Color::Hex(0x203040));
    if (frame == 0) {
      backend.BeginLayer(layer);
      backend.DrawTriangles(opaque, Quad({0, 0}, {720, 1280}));
      backend.DrawTriangles(0, Turned({360, 640}, {300, 200}, 40, Color::Hex(0x40ff80, 0.5f)));
      backend.DrawText(turned);
      backend.EndLayer();
    }
    backend.DrawTriangles(seeThrough, Quad({-40, -30}, {760, 1310}));
    EXPECT_TRUE(backend.DrawLayer(layer, {50, 100}, {400, 1200}));
    backend.DrawTriangles(layer, Turned({500, 700}, {150, 260}, 12, Color::Hex(0xffffff, 0.7f)));
    for (int i = 0; i < 12; ++i) {
      const Vec2 at{60.f * i, 107.f * i};
      backend.DrawTriangles(opaque, Quad(at, at + Vec2{150.3f, 97.6f}));  // stretched, filtered
      backend.DrawTriangles(seeThrough, Turned(at + Vec2{200, 50}, {70, 45}, 25.f * i));
      backend.DrawTriangles(0, Quad(at + Vec2{20, 300}, at + Vec2{260, 341}, Color::Hex(0xff4020, 0.3f)));
    }
    std::vector<Vertex> mirrored = Quad({100, 500}, {137, 523});
    for (Vertex& v : mirrored) v.uv = {1 - v.uv.x, 1 - v.uv.y};
    backend.DrawTriangles(opaque, mirrored);
    const std::vector<Vertex> blended = {{{10, 20}, {1, 0, 0, 1}, {}}, {{700, 400}, {0, 1, 0, 0.6f}, {}},
                                         {{90, 1270}, {0, 0, 1, 0.9f}, {}}};
    backend.DrawTriangles(0, blended);
    backend.DrawText(wrapped);
    backend.DrawText(turned);
    backend.EndFrame();
    frames.push_back(*backend.ReadFrame());
  }
  return frames;
}

struct TargetCase {
  const char* name;
  int width, height;
};

TEST(BandedDrawingTest, FramesDrawnOnOneThreadAndOnFourAreTheSame) {
  const TargetCase cases[] = {
      {"the canvas's size", 720, 1280},
      {"bars left and right", 1280, 720},
      {"rows that split unevenly", 333, 517},
      {"too small to split", 90, 160},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto alone = Make(c.width, c.height, 1), four = Make(c.width, c.height, 4);
    const auto expected = DrawScene(*alone), banded = DrawScene(*four);
    ASSERT_EQ(banded.size(), expected.size());
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
      SCOPED_TRACE(frame);
      EXPECT_EQ(DifferingPixels(banded[frame], expected[frame]), 0);
      // And the scene is busy all the way down, so every band had its share to draw.
      for (int y = 0; y < expected[frame].height; y += expected[frame].height / 8) {
        std::set<std::uint32_t> colours;
        for (int x = 0; x < expected[frame].width; ++x) colours.insert(expected[frame].At(x, y));
        EXPECT_GT(colours.size(), 8u) << "row " << y;
      }
    }
  }
}

TEST(BandedDrawingTest, APictureDestroyedBeforeTheFrameEndsIsStillDrawn) {
  auto backend = Make(720, 1280, 4);
  const std::vector<std::uint32_t> red(64 * 64, 0xff0000ff), green(64 * 64, 0x00ff00ff);
  const TextureId first = backend->CreateTexture(64, 64, red);
  backend->BeginFrame(Color::Black());
  backend->DrawTriangles(first, Quad({0, 0}, {720, 640}));
  backend->DestroyTexture(first);
  // Likely to reuse the first one's memory, were it freed.
  const TextureId second = backend->CreateTexture(64, 64, green);
  backend->DrawTriangles(second, Quad({0, 640}, {720, 1280}));
  backend->EndFrame();
  const auto frame = *backend->ReadFrame();
  ExpectRgbNear(RgbAt(frame, 10, 10), {255, 0, 0}, 0);
  ExpectRgbNear(RgbAt(frame, 700, 630), {255, 0, 0}, 0);
  ExpectRgbNear(RgbAt(frame, 10, 650), {0, 255, 0}, 0);
}

TEST(BandedDrawingTest, TextsTheCacheDropsBeforeTheFrameEndsAreStillDrawn) {
  // Room for one text: each new one drops the one drawn before it in the same frame.
  auto dropping = Make(720, 1280, 4, 1), keeping = Make(720, 1280, 1);
  ASSERT_TRUE(dropping->HasFont());
  std::vector<FrameRenderBackend::Pixels> frames;
  for (SoftwareRenderBackend* backend : {dropping.get(), keeping.get()}) {
    backend->BeginFrame(Color::Black());
    for (int i = 0; i < 6; ++i) {
      const std::string label = "第 " + std::to_string(i + 1) + " 首";
      TextDraw text;
      text.text = label;
      text.fontSize = 60;
      text.transform = Affine::TRS({40, 40.f + 200 * i}, 0, {1, 1});
      text.size = {640, 120};
      backend->DrawText(text);
    }
    backend->EndFrame();
    frames.push_back(*backend->ReadFrame());
  }
  EXPECT_EQ(dropping->GetStats().cachedTexts, 1u);
  EXPECT_EQ(DifferingPixels(frames[0], frames[1]), 0);
  EXPECT_GT(FindLit(frames[0]).Height(), 1000);  // the first text to the last
}

// A window's drawing thread reads input while the bands are drawn: the same pixels,
// and its work done at least once a frame.
TEST(BandDrawerTest, ACallerThatWaitsDoesItsWorkAndGetsTheSamePixels) {
  std::vector<PixelBuffer> targets(2);
  int waits = 0;
  for (bool callerWaits : {false, true}) {
    PixelBuffer& target = targets[callerWaits];
    target.Resize(320, 640);
    DrawList list;
    list.Clear(target, {0, 0, 320, 640}, 0xff102030);
    for (int i = 0; i < 40; ++i) {
      list.Fill(target, {0, 0, 320, 640}, i * 7.5, i * 15.25, 300 - i * 3.0, 630 - i * 2.5,
                0x80000000u | static_cast<std::uint32_t>(i * 6151));
    }
    BandDrawer drawer(4, callerWaits);
    drawer.Draw(list, target.height, [&] { ++waits; }, std::chrono::microseconds(200));
  }
  EXPECT_EQ(targets[0].pixels, targets[1].pixels);
  EXPECT_GE(waits, 1);
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own mappings do not fit under such a cap
// The exit code of making a drawer of four threads when no thread can be made.
[[noreturn]] void MakeADrawerWithoutThreads() {
  if (!testing_support::LeaveNoRoomForThreads()) std::_Exit(2);
  { BandDrawer drawer(4, false); }
  std::_Exit(0);
}

TEST(BandDrawerTest, DrawsAloneWhenNoThreadCanBeMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(MakeADrawerWithoutThreads(), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace engine
