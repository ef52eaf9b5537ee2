// One frame of a full board at the highest tempo that ten minutes of endless
// autoplay reach: the perfect player's touches, the world's frame (rows, tiles,
// their routines and tweens) and the canvas draw. A 60 Hz frame has 16.7 ms.
//   BM_RoundFrameAtTopTempo/<software>
//   software 0: drawn into the null backend (the walk over the tree only);
//   1: rasterized offscreen in software, by our own rasteriser;
//   2: the same into a wide 1920x1080 screen, as a fullscreen round on a 16:9 display.
#include <benchmark/benchmark.h>

#include "booted_round.h"
#include "play/auto_player.h"
#include "play/game_manager.h"

namespace {

constexpr int kTenMinutes = 10 * 60 * 60;

void Headless(engine::EngineConfig&) {}
void Offscreen(engine::EngineConfig& config) { config.display = engine::EngineConfig::Display::Offscreen; }
void WideOffscreen(engine::EngineConfig& config) {
  Offscreen(config);
  config.offscreenWidth = 1920;
  config.offscreenHeight = 1080;
}
void (*const kDisplays[])(engine::EngineConfig&) = {Headless, Offscreen, WideOffscreen};

struct EndlessRound : BootedRound {
  AutoPlayer* player = nullptr;

  explicit EndlessRound(std::int64_t display) : BootedRound("round", kDisplays[display]) {
    if (!error.empty() || !engine) return;
    player = engine->world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->mode = GameMode::Endless;
    // Nobody looks at the first ten minutes: they are played without their pictures.
    for (int i = 0; i < kTenMinutes; ++i) engine->Update(kStep);
  }
};

// The round lives for this benchmark only: the game keeps one world at a time.
void BM_RoundFrameAtTopTempo(benchmark::State& state) {
  EndlessRound round(state.range(0));
  if (!round.player) return state.SkipWithError(round.error.c_str());
  if (!GameManager::Exists() || round.player->summary().resultOpened) {
    return state.SkipWithError("the endless round ended");
  }
  for (auto _ : state) round.Frame();
  const RoundSummary& summary = round.player->summary();
  state.counters["tempo"] = summary.round.curBPM;
  state.counters["rows"] = summary.rows;
  state.counters["boardRows"] = static_cast<double>(GameManager::Inst()->tileRowContainer->ChildCount());
  state.counters["budget_ms"] = 2;
}

BENCHMARK(BM_RoundFrameAtTopTempo)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
