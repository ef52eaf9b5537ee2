// One frame of the engine's own loop (Run): the update, the look at whether the
// picture changed, and the draw when it did, into the null backend, so what is
// timed is the walks over the scene tree and not the rasterising.
//   BM_LoopFrame/<scene>
//   scene 0: a first start's lobby, its pointing hand pulsing (a picture every frame);
//   1: an endless round a minute in (a picture every frame). 3,000 frames each, so
//   that every build times the same stretch of the round.
#include <benchmark/benchmark.h>

#include "booted_round.h"
#include "play/auto_player.h"
#include "play/game_manager.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

namespace {

constexpr int kOneMinute = 60 * 60;

void Headless(engine::EngineConfig&) {}

// The lobby after its opening popups, as a first start has it.
std::string IntoLobby(BootedRound& game) {
  for (int i = 0; i < 600 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby; ++i) game.Frame();
  if (SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby) return "the lobby did not show";
  while (PopupManager::Inst()->CurrentPopupType != PopupType::None) PopupManager::Inst()->Close();
  for (int i = 0; i < 120; ++i) game.Frame();
  return {};
}

std::string IntoEndlessRound(BootedRound& game) {
  auto* player = game.engine->world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
  player->mode = GameMode::Endless;
  for (int i = 0; i < kOneMinute; ++i) game.engine->Update(BootedRound::kStep);
  return GameManager::Exists() && !player->summary().resultOpened ? "" : "the endless round ended";
}

void BM_LoopFrame(benchmark::State& state) {
  const bool round = state.range(0) == 1;
  BootedRound game("loop", Headless, round ? 1 : 0);
  if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
  const std::string error = round ? IntoEndlessRound(game) : IntoLobby(game);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  const std::int64_t drawnBefore = game.engine->FramesDrawn();
  for (auto _ : state) game.engine->Run(1);
  state.counters["drawn_per_frame"] =
      static_cast<double>(game.engine->FramesDrawn() - drawnBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoopFrame)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
