#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/piano_renderer.h"

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// All 88 piano keys rendered by FluidSynth, as on the first start.
void BM_RenderAllPianoNotes(benchmark::State& state) {
  if (!std::filesystem::exists(kSoundFont)) {
    state.SkipWithError("the SoundFont is not installed");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::PianoRenderer::RenderAll(kSoundFont));
}
BENCHMARK(BM_RenderAllPianoNotes)->Unit(benchmark::kMillisecond);

// The same keys read back from the clip cache, as on every later start.
void BM_LoadPianoNotesFromCache(benchmark::State& state) {
  if (!std::filesystem::exists(kSoundFont)) {
    state.SkipWithError("the SoundFont is not installed");
    return;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("lumo_bench_notes_" + std::to_string(getpid()));
  engine::ClipLibrary().AddPianoNotes(kSoundFont, folder);
  for (auto _ : state) {
    engine::ClipLibrary library;
    benchmark::DoNotOptimize(library.AddPianoNotes(kSoundFont, folder));
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadPianoNotesFromCache)->Unit(benchmark::kMillisecond);

}  // namespace
