// Draw time of a full 720×1280 frame in software: 60 code-drawn 100×100
// pictures (every third one turned) and 20 texts, which are cached after the
// first frame.
//   BM_RenderFrame/<backend>
//   backend 0: our own rasteriser, which the game draws with where there is no GPU;
//   1: SDL's software renderer, for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/render/software_render_backend.h"

namespace {

using namespace engine;

// Builds a 100×100 square around center from two triangles that share the diagonal from corner 0
// to corner 2. The corners are relative to the origin, so the turn is about the square's own
// middle. Unturned at {60, 60}, it spans 10 to 110 on both axes.
std::vector<Vertex> Square(Vec2 center, float degrees) {
  Affine place = Affine::TRS(center, degrees, {1, 1});
  const Vec2 corners[4] = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<Vertex> vertices;
  for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back({place.Apply(corners[k]), Color::White(), uvs[k]});
  return vertices;
}

void BM_RenderFrame(benchmark::State& state) {
  std::unique_ptr<FrameRenderBackend> backend;
  if (state.range(0) == 0) {
    backend = SoftwareRenderBackend::Offscreen(720, 1280, {});
  } else {
    backend = SdlRenderBackend::Offscreen(720, 1280, {});
  }
  if (!backend) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  Picture picture(100, 100);
  picture.FillRoundedRect({4, 4}, {92, 92}, 18, Picture::Paint(Color::Hex(0xffd040), Color::Hex(0xff5020)));
  picture.FillStar({50, 50}, 38, 15, Color::White());
  TextureId texture = backend->CreateTexture(100, 100, picture.Pixels());

  std::vector<std::vector<Vertex>> images;
  for (int i = 0; i < 60; ++i) {
    // Six columns and ten rows, 120 apart; i / 6 is a whole-number division. Picture 7 lands at
    // {180, 180}, the last at {660, 1140}. Picture 3 is turned by 45 degrees, picture 6 by 90.
    images.push_back(Square({60.f + (i % 6) * 120, 60.f + (i / 6) * 120}, i % 3 == 0 ? 15.f * i : 0));
  }
  std::vector<std::string> labels;
  std::vector<TextDraw> texts(20);
  for (int i = 0; i < 20; ++i) {
    labels.push_back("第 " + std::to_string(i + 1) + " 首 Score " + std::to_string(1000 * i));
  }
  // A loop of its own: labels is complete by now, so no push_back can move a string that a text
  // may refer to.
  for (int i = 0; i < 20; ++i) {
    texts[i].text = labels[i];
    texts[i].fontSize = 28;
    texts[i].transform = Affine::TRS({0, 1240.f - 60 * i}, i % 5 == 0 ? 10.f : 0, {1, 1});
    texts[i].size = {720, 40};
  }

  auto frame = [&] {
    backend->BeginFrame(Color::Hex(0x202838));
    for (const auto& image : images) backend->DrawTriangles(texture, image);
    for (const TextDraw& text : texts) backend->DrawText(text);
    backend->EndFrame();
  };
  // Fills the caches untimed. The texture count is read right after it, so "new textures" is the
  // total made during the timed frames, and 0 means that everything was reused.
  frame();
  std::uint64_t texturesAfterFirst = backend->GetStats().texturesMade;
  for (auto _ : state) frame();
  state.counters["new textures"] = static_cast<double>(backend->GetStats().texturesMade - texturesAfterFirst);
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
