// Counts the heap allocations of everything in this test binary, to show that
// a frame that draws what the previous one drew allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "backend_cases.h"
#include "pixel_probe.h"

namespace {
std::atomic<long> allocations{0};
}

// GCC cannot tell that these replace the global pair, and sees free() meet new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

class SteadyFrameTest : public ::testing::TestWithParam<BackendCase> {};

TEST_P(SteadyFrameTest, RedrawingTheSameFrameAllocatesNothing) {
  std::unique_ptr<FrameRenderBackend> backend = GetParam().offscreen(720, 1280, {});
  ASSERT_NE(backend, nullptr);
  std::vector<std::uint32_t> white(64 * 64, 0xffffffff);
  TextureId texture = backend->CreateTexture(64, 64, white);
  std::vector<Vertex> quads;
  for (int i = 0; i < 30; ++i) {
    auto quad = Quad({20.f * i, 30.f * i}, {20.f * i + 100, 30.f * i + 100}, Color::Hex(0x3080ff, 0.8f));
    quads.insert(quads.end(), quad.begin(), quad.end());
  }
  // Stretched, cut mid-texel and turned: the copy's and the triangles' scratch rows too.
  std::vector<Vertex> shapes = Quad({100, 900}, {700, 1200});
  for (Vertex& v : Quad({50, 50}, {90, 400})) shapes.push_back({v.position, v.color, v.uv * 0.37f});
  const Affine turn = Affine::TRS({360, 640}, 20, {1, 1});
  for (const Vertex& v : Quad({-80, -80}, {80, 80})) shapes.push_back({turn.Apply(v.position), v.color, v.uv});
  const TextureId layer = backend->CreateLayer();
  std::string longText = "一段足够长、不会放进短字符串里的文字 with some Latin too";
  TextDraw wrapped;
  wrapped.text = longText;
  wrapped.fontSize = 30;
  wrapped.wrap = true;
  wrapped.size = {400, 300};
  TextDraw turned;
  turned.text = "你好";
  turned.fontSize = 48;
  turned.transform = Affine::TRS({360, 640}, 30, {1.5f, 1.5f});
  turned.size = {200, 80};
  auto frame = [&] {
    backend->BeginFrame(Color::Black());
    backend->BeginLayer(layer);
    backend->DrawTriangles(texture, shapes);
    backend->EndLayer();
    backend->DrawLayer(layer, {0, 0}, {720, 640});
    backend->DrawTriangles(texture, quads);
    backend->DrawTriangles(0, std::span(quads).first(6));
    backend->DrawText(wrapped);
    backend->DrawText(turned);
    backend->MeasureText(longText, 30);
    backend->EndFrame();
  };
  frame();
  long before = allocations.load();
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_EQ(allocations.load() - before, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, SteadyFrameTest, ::testing::ValuesIn(kBackendCases), BackendName);

}  // namespace
}  // namespace engine
