// One UI frame while a finger drags a scroll list of 200 rows (6 images and 3
// texts each): the pointer move, the world's frame and the canvas draw into
// the null backend. A 60 Hz frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/null_render_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// The row count multiplies the work of both benchmarks: at 6 images and 3 texts a row, 200 rows
// make 1200 images and 600 texts, plus the viewport's own image.
constexpr int kRows = 200;
// The pitch from row to row; rows are 150 high, so 2 units stay free between neighbours.
constexpr float kRowHeight = 152;

// Position is local to the parent. The new child is returned so that callers can chain a component
// onto it.
GameObject* Place(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
  GameObject* o = parent->AddChild(name);
  o->transform().localPosition = position;
  o->transform().size = size;
  return o;
}

void AddImage(GameObject* parent, const char* name, Vec2 position, Vec2 size, TextureId texture) {
  Place(parent, name, position, size)->AddComponent<Image>()->sprite = {texture, {64, 64}};
}

void AddText(GameObject* parent, const char* name, Vec2 position, Vec2 size, std::string text) {
  Place(parent, name, position, size)->AddComponent<Text>()->text = std::move(text);
}

struct ListScene {
  // Must stay declared before the event system, which is constructed from it and destroyed first.
  World world;
  EventSystem events{world};
  ScrollRect* scroll = nullptr;

  ListScene() {
    Scene& scene = world.CreateScene("List");
    GameObject* viewport = scene.CreateObject("Viewport");
    viewport->transform().size = {720, 1100};
    viewport->AddComponent<Image>()->color = Color::Hex(0x202020);
    viewport->AddComponent<RectMask>();
    scroll = viewport->AddComponent<ScrollRect>();
    // Pivoted at its top edge and placed at 550, half the viewport's 1100, so the list starts at
    // the top. Its height is 200 * 152 = 30400.
    GameObject* content = Place(viewport, "Content", {0, 550}, {720, kRows * kRowHeight});
    content->transform().pivot = {0.5f, 1};
    scroll->content = content;
    for (int i = 0; i < kRows; ++i) {
      // Rows hang down from the content's top: row 0 is centred at -76, row 1 at -228.
      GameObject* row = Place(content, "Row", {0, -kRowHeight * (i + 0.5f)}, {700, 150});
      row->AddComponent<Image>()->sprite = {1, {64, 64}};
      AddImage(row, "Icon", {-290, 0}, {100, 100}, 2);
      AddImage(row, "Star", {-120, -40}, {32, 30}, 3);
      AddImage(row, "Lock", {200, 40}, {40, 40}, 3);
      AddImage(row, "Badge", {-320, 55}, {50, 30}, 4);
      GameObject* play = Place(row, "Play", {280, 0}, {120, 80});
      play->AddComponent<Image>()->sprite = {2, {64, 64}};
      play->AddComponent<Button>();
      AddText(row, "Index", {-230, 40}, {60, 40}, std::to_string(i + 1));
      AddText(row, "Title", {0, 20}, {300, 50}, "Row title " + std::to_string(i + 1));
      AddText(row, "Subtitle", {0, -30}, {300, 40}, "A subtitle");
    }
  }
};

void BM_UiFrameWhileDragging(benchmark::State& state) {
  ListScene list;
  NullRenderBackend backend;
  CanvasRenderer renderer(backend);
  // Pressed once and never released, so every move in the loop continues one drag; the moves must
  // use the same pointer id, 0.
  list.events.PointerDown(0, {0, 0});
  float y = 0, step = 15;
  for (auto _ : state) {
    y += step;
    // The finger turns round after one step past the limit: 61 steps of 15 reach 915, and the next
    // gives 900, which no longer counts as past it, so the direction flips once per turn.
    if (y > 900 || y < -900) step = -step;
    list.events.PointerMove(0, {0, y});
    list.world.Frame(1 / 60.f);
    backend.BeginFrame(Color::Black());
    renderer.Draw(list.world);
    backend.EndFrame();
  }
  // Without a live drag the loop would have timed a still list, so the result is rejected.
  if (!list.scroll->dragging()) state.SkipWithError("the list was not dragged");
  state.counters["triangles"] = backend.Counts().triangles;
  state.counters["texts"] = backend.Counts().texts;
  // The rate flag divides the iterations by the measured seconds: 2000 frames in 0.5 s give 4000.
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UiFrameWhileDragging)->Unit(benchmark::kMicrosecond);

// Finding the control under a tap in the same list.
void BM_UiRaycastList(benchmark::State& state) {
  ListScene list;
  // The point falls on the first row's Play button: the row's centre is at 550 - 76 = 474, so the
  // button spans 434 to 514 in y and 220 to 340 in x.
  for (auto _ : state) benchmark::DoNotOptimize(list.events.Raycast({280, 500}));
}
BENCHMARK(BM_UiRaycastList)->Unit(benchmark::kMicrosecond);

}  // namespace
