// Software drawing of two busy moments of a round, with the offscreen renderer
// that headless screenshots use: bonus time (its rows of bonus tiles, the
// jewel counter and its text) and a failure (the red cell blinking, the board
// stopped). With LUMO_SHOTS_DIR set, each also writes its picture there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "booted_round.h"
#include "play/auto_player.h"
#include "play/game_manager.h"
#include "play/tile.h"
#include "play/tile_row.h"

namespace {

void Offscreen(engine::EngineConfig& config) { config.display = engine::EngineConfig::Display::Offscreen; }

struct DrawnRound : BootedRound {
  AutoPlayer* player = nullptr;

  DrawnRound() : BootedRound("screens", Offscreen) {
    if (!error.empty()) return;
    player = engine->world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->mode = GameMode::Endless;
  }
  GameManager& game() { return *GameManager::Inst(); }
  bool PlayUntil(bool (*done)(const GameManager&), int frames) {
    for (int i = 0; i < frames && GameManager::Exists(); ++i) {
      if (done(game())) return true;
      Frame();
    }
    return GameManager::Exists() && done(game());
  }
  void SaveShot(const char* name) {
    if (const char* dir = std::getenv("LUMO_SHOTS_DIR")) engine->SaveScreenshot(std::filesystem::path(dir) / name);
  }
};

// Well into bonus time: its first rows of bonus tiles on the board.
bool PlayIntoBonusTime(DrawnRound& round) {
  return round.PlayUntil([](const GameManager& g) { return g.isBonusPlaying; }, 60 * 60 * 5) &&
         round.PlayUntil([](const GameManager& g) { return g.createdNoteRow - g.clearRow > 12; }, 60 * 5);
}

// Each benchmark boots its own round and ends it: the game keeps one world at a time.
void BM_BonusTimeFrame(benchmark::State& state) {
  DrawnRound round;
  if (!round.error.empty()) return state.SkipWithError(round.error.c_str());
  if (!PlayIntoBonusTime(round)) return state.SkipWithError("bonus time did not come");
  for (auto _ : state) round.Frame();
  round.SaveShot("bonus_time.png");
}
BENCHMARK(BM_BonusTimeFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_FailedRoundFrame(benchmark::State& state) {
  DrawnRound round;
  if (!round.error.empty()) return state.SkipWithError(round.error.c_str());
  if (!PlayIntoBonusTime(round)) return state.SkipWithError("bonus time did not come");
  // Pass 2, then an empty lane of the row to clear is touched as it comes into view.
  if (!round.PlayUntil([](const GameManager& g) { return !g.isBonusPlaying && g.clearRow > 30; }, 60 * 60 * 2)) {
    return state.SkipWithError("the round did not go on after bonus time");
  }
  round.player->SetEnabled(false);
  GameManager& game = round.game();
  TileRow* row = game.FindRow(game.clearRow);
  Tile* empty = nullptr;
  for (int i = 0; i < 600 && !empty; ++i) {
    row = game.FindRow(game.clearRow);
    if (row && row->enabledTileCount > 0 && row->transform().WorldPosition().y < 0) {
      for (const auto& tile : row->tiles) {
        if (!tile->isTargetTile) empty = tile.Get();
      }
    }
    if (!empty) round.Frame();
  }
  if (!empty) return state.SkipWithError("no row to touch");
  empty->OnPointerDown();
  for (int i = 0; i < 6; ++i) round.Frame();  // the cell is red for the first 0.2 s of its blinking
  for (auto _ : state) round.Frame();
  round.SaveShot("failure_red_cell.png");
}
BENCHMARK(BM_FailedRoundFrame)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
