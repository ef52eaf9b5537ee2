// One frame of a full board at the highest tempo that ten minutes of endless
// autoplay reach: the perfect player's touches, the world's frame (rows, tiles,
// their routines and tweens) and the canvas draw into the null backend. A 60 Hz
// frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include "booted_round.h"
#include "play/auto_player.h"
#include "play/game_manager.h"

namespace {

constexpr int kTenMinutes = 10 * 60 * 60;

void Headless(engine::EngineConfig&) {}

struct EndlessRound : BootedRound {
  AutoPlayer* player = nullptr;

  EndlessRound() : BootedRound("round", Headless) {
    if (!error.empty() || !engine) return;
    player = engine->world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->mode = GameMode::Endless;
    for (int i = 0; i < kTenMinutes; ++i) Frame();
  }
};

void BM_RoundFrameAtTopTempo(benchmark::State& state) {
  static EndlessRound round;
  if (!round.player) return state.SkipWithError(round.error.c_str());
  if (!GameManager::Exists() || round.player->summary().resultOpened) {
    return state.SkipWithError("the endless round ended");
  }
  for (auto _ : state) round.Frame();
  const RoundSummary& summary = round.player->summary();
  state.counters["tempo"] = summary.round.curBPM;
  state.counters["rows"] = summary.rows;
  state.counters["boardRows"] = static_cast<double>(GameManager::Inst()->tileRowContainer->ChildCount());
}

BENCHMARK(BM_RoundFrameAtTopTempo)->Unit(benchmark::kMicrosecond);

}  // namespace
