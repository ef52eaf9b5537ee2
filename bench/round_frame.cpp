// One frame of a full board at the highest tempo that ten minutes of endless
// autoplay reach: the perfect player's touches, the world's frame (rows, tiles,
// their routines and tweens) and the canvas draw into the null backend. A 60 Hz
// frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "charts/song_parser.h"
#include "data/player_data_manager.h"
#include "data/prefs.h"
#include "data/song_data.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/runtime/engine.h"
#include "play/auto_player.h"
#include "play/game_manager.h"
#include "ui/game_scenes.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kTenMinutes = 10 * 60 * 60;

struct EndlessRound {
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("lumo-bench-round-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Engine> engine;
  AutoPlayer* player = nullptr;
  std::string error;

  EndlessRound() {
    std::filesystem::create_directories(folder);
    engine::Debug::SetQuiet(true);
    engine::Resources::SetRoot(LUMO_SOURCE_DATA_DIR);
    Prefs::Open(folder);
    engine::EngineConfig config;
    config.display = engine::EngineConfig::Display::None;
    config.silent = true;
    engine = engine::Engine::Start(std::move(config), error);
    if (!engine) return;
    RegisterGameScenes(*engine);
    engine->world().LoadSceneAdditive(SceneNames::FirstLoad);
    for (int i = 0; i < 600 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby; ++i) Frame();
    for (int guard = 0; PopupManager::Inst()->CurrentPopup && guard < 20; ++guard) {  // the lobby's opening popups
      PopupManager::Inst()->Close();
      Frame();
    }
    PlayerDataManager::Inst()->IsFirstPlayBySession = false;  // the endless button shows
    Music* music = SongData::Inst()->Find(1);
    const auto chart = music ? engine::Resources::LoadText(music->musicFile) : std::nullopt;
    if (!chart || !SongParser::Inst()->ParseTheSong(*chart, *music)) {
      error = "song 1 does not start";
      return;
    }
    player = engine->world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->mode = GameMode::Endless;
    for (int i = 0; i < kTenMinutes; ++i) Frame();
  }
  ~EndlessRound() {
    engine.reset();
    Prefs::Close();
    std::filesystem::remove_all(folder);
  }
  void Frame() { engine->Frame(kStep); }
};

void BM_RoundFrameAtTopTempo(benchmark::State& state) {
  static EndlessRound round;
  if (!round.engine || !round.player) return state.SkipWithError(round.error.c_str());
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
