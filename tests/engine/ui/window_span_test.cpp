#include "engine/ui/window_span.h"

#include <gtest/gtest.h>

#include <memory>

#include "../render/pixel_probe.h"
#include "engine/render/software_render_backend.h"
#include "engine/ui/cached_layer.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_mask.h"
#include "ui_test.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};

struct TargetCase {
  const char* name;
  int width, height;
  int sideX, sideY;      // a pixel beside the canvas, in the target
  int canvasX, canvasY;  // one on it
};

// Pictures reaching far past the canvas on every side: the canvas renderer cuts them
// to the canvas, and only a WindowSpan lets them show beside it.
class WindowSpanTest : public UiTest {
 protected:
  FrameRenderBackend::Pixels Frame(SoftwareRenderBackend& backend, CanvasRenderer& renderer) {
    backend.BeginFrame(Color::Black());
    renderer.Draw(world);
    backend.EndFrame();
    return *backend.ReadFrame();
  }
};

TEST_F(WindowSpanTest, OnlyASpanOfTheWindowDrawsBesideTheCanvas) {
  const TargetCase targets[] = {
      {"wide, left side", 1920, 1080, 20, 540, 960, 540},
      {"wide, right side", 1366, 768, 1350, 700, 683, 700},
      {"tall, the bar above", 360, 1000, 180, 10, 180, 500},
  };
  struct SpanCase {
    const char* name;
    bool span, cached;
    Rgb side;
  };
  const SpanCase spans[] = {
      {"plain", false, false, {0, 0, 0}},
      {"spanning the window", true, false, {255, 0, 0}},
      {"spanning the window, in a cached layer", true, true, {255, 0, 0}},
  };
  for (const TargetCase& t : targets) {
    for (const SpanCase& s : spans) {
      SCOPED_TRACE(std::string(t.name) + ", " + s.name);
      auto backend = SoftwareRenderBackend::Offscreen(t.width, t.height, {});
      ASSERT_NE(backend, nullptr);
      CanvasRenderer renderer(*backend);
      Image* wide = ImageBox(nullptr, "wide", {0, 0}, {8 * kCanvasWidth, 4 * kCanvasHeight});
      wide->color = kRed;
      if (s.span) wide->gameObject()->AddComponent<WindowSpan>();
      if (s.cached) wide->gameObject()->AddComponent<CachedLayer>();
      for (int frame = 0; frame < 2; ++frame) {  // a layer is painted, then copied
        const FrameRenderBackend::Pixels pixels = Frame(*backend, renderer);
        ExpectRgbNear(RgbAt(pixels, t.sideX, t.sideY), s.side, 0);
        ExpectRgbNear(RgbAt(pixels, t.canvasX, t.canvasY), {255, 0, 0}, 0);
      }
      world.DestroyImmediate(wide->gameObject());
    }
  }
}

TEST_F(WindowSpanTest, ASpansChildrenDrawBesideTheCanvasAndAMaskBelowStillCuts) {
  auto backend = SoftwareRenderBackend::Offscreen(1920, 1080, {});
  ASSERT_NE(backend, nullptr);
  CanvasRenderer renderer(*backend);
  GameObject* span = Box(nullptr, "span", {0, 0}, {0, 0});
  span->AddComponent<WindowSpan>();
  // Left of the canvas: x -600 to -400 canvas units from its centre.
  ImageBox(span, "side", {-500, 0}, {200, 200})->color = kRed;
  GameObject* masked = Box(span, "masked", {0, 0}, {kCanvasWidth, kCanvasHeight});
  masked->AddComponent<RectMask>();
  ImageBox(masked, "cut", {500, 0}, {200, 200})->color = kRed;
  const FrameRenderBackend::Pixels pixels = Frame(*backend, renderer);
  const Letterbox box = backend->CurrentLetterbox();
  const auto at = [&](Vec2 world) {
    const Vec2 p = box.ToTarget({world.x + kCanvasWidth / 2, kCanvasHeight / 2 - world.y});
    return RgbAt(pixels, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  ExpectRgbNear(at({-500, 0}), {255, 0, 0}, 0);
  ExpectRgbNear(at({500, 0}), {0, 0, 0}, 0);
}

}  // namespace
}  // namespace engine
