// A steady frame allocates nothing: counted by replacing the global allocator
// for this test binary.
#include <cstdlib>
#include <new>

#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_test.h"

// The compiler sees malloc behind new and free behind delete, and would call them mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool counting = false;
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The library's temporary buffers (stable_sort's) come from the nothrow form and go back through delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace engine {
namespace {

// Counts calls and keeps nothing, so that it allocates nothing itself.
class CountingBackend : public RenderBackend {
 public:
  int calls = 0;
  TextureId CreateTexture(int, int, std::span<const std::uint32_t>) override { return 1; }
  void DestroyTexture(TextureId) override {}
  void BeginFrame(Color) override { calls = 0; }
  void DrawTriangles(TextureId, std::span<const Vertex>) override { ++calls; }
  void DrawText(const TextDraw&) override { ++calls; }
  Vec2 MeasureText(std::string_view, float) override { return {}; }
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
};

class SteadyFrameTest : public UiTest {};

TEST_F(SteadyFrameTest, DrawingAScrolledListAgainAllocatesNothing) {
  GameObject* viewport = Box(nullptr, "viewport", {0, 0}, {600, 900});
  viewport->AddComponent<RectMask>();
  GameObject* content = Box(viewport, "content", {0, 450}, {600, 3000});
  content->transform().pivot = {0.5f, 1};
  for (int i = 0; i < 20; ++i) {
    GameObject* row = Box(content, "row", {0, -75.f - 150.f * i}, {600, 150});
    row->AddComponent<CanvasGroup>()->alpha = 0.9f;
    Image* back = row->AddComponent<Image>();
    back->sprite = {static_cast<TextureId>(1 + i % 3), {32, 32}};
    Image* gauge = ImageBox(row, "gauge", {200, 0}, {80, 80});
    gauge->fillMethod = FillMethod::Radial360;
    gauge->fillAmount = 0.6f;
    Text* title = Box(row, "title", {-100, 0}, {300, 50})->AddComponent<Text>();
    title->text = "a title long enough to live on the heap";
  }
  content->transform().localPosition.y = 520;  // rows cut at both edges
  CountingBackend backend;
  CanvasRenderer renderer(backend);
  renderer.Draw(world);  // the buffers grow once
  ASSERT_GT(backend.calls, 10);
  counting = true;
  allocations = 0;
  renderer.Draw(world);
  counting = false;
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace engine
