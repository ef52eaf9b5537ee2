#include <benchmark/benchmark.h>

#include "engine/audio/clip_library.h"
#include "play/effect_clips.h"
#include "ui/ui_art.h"

namespace {

// One skin's board and collection pictures at the canvas sizes the game shows them.
void BM_PaintOneSkin(benchmark::State& state) {
  const SkinLook look = LookOfSkin(5, 4);
  for (auto _ : state) {
    benchmark::DoNotOptimize(UIArt::DrawSkin(UIArt::SkinPart::Lobby, look, 160, 160));
    benchmark::DoNotOptimize(UIArt::DrawSkin(UIArt::SkinPart::SingleTile, look, 180, 285));
    benchmark::DoNotOptimize(UIArt::DrawSkin(UIArt::SkinPart::LongTile, look, 180, 570));
  }
}
BENCHMARK(BM_PaintOneSkin)->Unit(benchmark::kMillisecond);

// A full-screen tier background at the reference canvas size.
void BM_PaintTierBackground(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(UIArt::DrawTierBackground(2, 720, 1280));
}
BENCHMARK(BM_PaintTierBackground)->Unit(benchmark::kMillisecond);

// Every effect and voice added to a new engine's library; the synthesis itself
// runs once per process, in the first iteration.
void BM_RegisterEffectClips(benchmark::State& state) {
  for (auto _ : state) {
    engine::ClipLibrary library;
    EffectClips::Register(library);
    benchmark::DoNotOptimize(library.Size());
  }
}
BENCHMARK(BM_RegisterEffectClips)->Unit(benchmark::kMillisecond);

}  // namespace
