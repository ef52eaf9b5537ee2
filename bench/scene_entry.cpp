// The longest single frame (update and draw, offscreen software renderer) of two
// scene changes a player sits through: the title giving way to the lobby, and a
// song's play button pressed in the lobby until the round's start row shows
// (the loading fade gone). A 60 Hz frame has 16.7 ms; the goal is 16 ms for both.
// Each run boots the game afresh on an empty save folder, as a first start.
//   BM_SceneEntryLongestFrame/<song>/<returning>
//   returning 0: the player's first round, which opens the tutorial; 1: the tutorial seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "booted_round.h"
#include "data/music.h"
#include "data/pref_keys.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "lobby/item_list_music.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"

namespace {

constexpr int kRuns = 3;
constexpr int kFrameLimit = 600;

void Offscreen(engine::EngineConfig& config) { config.display = engine::EngineConfig::Display::Offscreen; }

// Milliseconds of `work` and the frame after it.
template <class Work>
double TimedFrame(BootedRound& game, Work work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  game.Frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The longest frame until `done`, or -1 when it did not come within the limit.
template <class Done>
double LongestFrameUntil(BootedRound& game, Done done, double longest = 0) {
  for (int i = 0; i < kFrameLimit; ++i) {
    if (done()) return longest;
    longest = std::max(longest, TimedFrame(game, [] {}));
  }
  return -1;
}

bool Shown(SceneType type) {
  const SceneControlManager* scenes = SceneControlManager::Inst();
  return scenes->CurrentSceneType == type && !scenes->IsLoadingScene;
}

ItemListMusic* PlayButtonRow(int song) {
  for (const auto& scene : engine::World::Current().Scenes()) {
    std::vector<ItemListMusic*> rows;
    scene->root()->GetComponentsInChildren(rows);
    for (ItemListMusic* row : rows) {
      if (row->music && row->music->index == song && row->BtnPlay && row->BtnPlay->activeInHierarchy()) return row;
    }
  }
  return nullptr;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

void BM_SceneEntryLongestFrame(benchmark::State& state) {
  const int song = static_cast<int>(state.range(0));
  const bool returning = state.range(1) != 0;
  std::vector<double> toLobby, intoRound;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      BootedRound game("entry", Offscreen, 0);
      if (!game.error.empty()) return state.SkipWithError(game.error.c_str());
      game.Frame();  // the title's first frame: the start-up's, measured by BM_StartUp
      const double lobby = LongestFrameUntil(game, [] { return Shown(SceneType::Lobby); });
      if (lobby < 0) return state.SkipWithError("the lobby did not show");
      if (returning) PrefKeys::IsTutorialShown.Set(true);
      while (PopupManager::Inst()->CurrentPopupType != PopupType::None) PopupManager::Inst()->Close();
      ItemListMusic* row = PlayButtonRow(song);
      if (!row) return state.SkipWithError("no play button for the song");
      const double press = TimedFrame(game, [row] { row->BtnPlay->GetComponent<engine::Button>()->onClick.Invoke(); });
      const double round = LongestFrameUntil(game, [] { return Shown(SceneType::Game); }, press);
      if (round < 0) return state.SkipWithError("the round did not show");
      toLobby.push_back(lobby);
      intoRound.push_back(round);
    }
  }
  state.counters["title_to_lobby_ms"] = Median(toLobby);
  state.counters["into_round_ms"] = Median(intoRound);
  state.counters["worst_title_to_lobby_ms"] = *std::ranges::max_element(toLobby);
  state.counters["worst_into_round_ms"] = *std::ranges::max_element(intoRound);
}
BENCHMARK(BM_SceneEntryLongestFrame)->Args({1, 0})->Args({1, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
