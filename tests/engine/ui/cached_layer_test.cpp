/*
 * Compares, pixel for pixel, frames drawn through a cached layer with frames drawn without it,
 * then counts textures to show that an unchanged layer is not rebuilt. SetUp builds a full-canvas
 * sky and a square on an offscreen software backend. Each test then changes the scene step by
 * step, and both kinds of frame go through the same backend and renderer.
 */
#include "engine/ui/cached_layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/software_render_backend.h"
#include "engine/ui/canvas_renderer.h"
#include "ui_test.h"

namespace engine {
namespace {

// A stretched four-colour sky marked as a layer, a square moving over it.
class CachedLayerTest : public UiTest {
 protected:
  void SetUp() override {
    backend = SoftwareRenderBackend::Offscreen(360, 640, {});
    ASSERT_NE(backend, nullptr);
    renderer = std::make_unique<CanvasRenderer>(*backend);
    const std::vector<std::uint32_t> rgba = {0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff};
    sky = ImageBox(nullptr, "Sky", {0, 0}, {kCanvasWidth, kCanvasHeight});
    sky->sprite = {backend->CreateTexture(2, 2, rgba), {2, 2}};
    layer = sky->gameObject()->AddComponent<CachedLayer>();
    square = ImageBox(nullptr, "Square", {0, 0}, {100, 100});
    // Half transparent, so the square's pixels depend on the layer beneath and a wrong blend shows
    // up in the comparison.
    square->color = Color::Hex(0xffd040, 0.5f);
  }
  std::vector<std::uint32_t> Frame() {
    backend->BeginFrame(Color::Black());
    renderer->Draw(world);
    backend->EndFrame();
    return backend->ReadFrame().value().rgba;
  }
  // The same trees drawn without the layer; one tree at a time keeps the layer for the next frame.
  std::vector<std::uint32_t> PlainFrame() {
    layer->SetEnabled(false);
    backend->BeginFrame(Color::Black());
    renderer->Draw(sky->gameObject());
    renderer->Draw(square->gameObject());
    backend->EndFrame();
    layer->SetEnabled(true);
    return backend->ReadFrame().value().rgba;
  }
  void ExpectSameAsPlain(const char* step) {
    // Copied out before PlainFrame runs, since that draws its own frame on the same backend.
    const std::vector<std::uint32_t> layered = Frame();
    EXPECT_TRUE(layered == PlainFrame()) << step;
  }

  std::unique_ptr<SoftwareRenderBackend> backend;
  std::unique_ptr<CanvasRenderer> renderer;
  Image* sky = nullptr;
  Image* square = nullptr;
  CachedLayer* layer = nullptr;
};

TEST_F(CachedLayerTest, ALayerShowsWhatItsSubtreeDrawsThroughMovesAndChanges) {
  ExpectSameAsPlain("first frame");
  square->transform().localPosition = {120, -300};
  ExpectSameAsPlain("something moved over the layer");
  sky->color = Color::Hex(0x8080ff);
  ExpectSameAsPlain("the layer's picture was tinted");
  // Parented to the sky, so it belongs to the layer's picture; a picture kept from the previous
  // step would lack it.
  Image* moon = ImageBox(sky->gameObject(), "Moon", {-200, 400}, {80, 80});
  moon->color = Color::White();
  ExpectSameAsPlain("a child joined the layer");
  moon->gameObject()->SetActive(false);
  ExpectSameAsPlain("the child left");
}

TEST_F(CachedLayerTest, AStillLayerIsMadeOnce) {
  Frame();
  // Read after the first frame, when the layer's texture is already counted. The later frames move
  // only the square, which is outside the layer, so the count must stay put.
  const std::uint64_t made = backend->GetStats().texturesMade;
  for (int i = 0; i < 3; ++i) {
    square->transform().localPosition.x += 10;
    Frame();
  }
  EXPECT_EQ(backend->GetStats().texturesMade, made);
}

}  // namespace
}  // namespace engine
