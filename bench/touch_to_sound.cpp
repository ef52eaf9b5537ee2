// The delay from a touch on the row to clear to the first sample of its note in
// the mix, through the whole game: the event system, the tile, its note playback,
// the sound manager and SDL_mixer on the dummy audio driver, with the piano notes
// rendered from the SoundFont in the settings. Counted in audio frames; the target
// is inside the next audio buffer (fewer than buffer_frames).
#include <benchmark/benchmark.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/base/settings.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_space.h"
#include "booted_round.h"
#include "mix_counter.h"
#include "play/board_rebuild.h"
#include "play/game_manager.h"
#include "play/tile.h"
#include "play/tile_row.h"

namespace {

void WithMixerAndPiano(engine::EngineConfig& config) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  config.silent = false;
  config.mixer.bufferFrames = engine::Settings::GetInt("audio.bufferFrames", config.mixer.bufferFrames);
  config.soundFonts = engine::Settings::GetStrings("audio.soundFonts");
}

struct TouchedRound : BootedRound {
  int bufferFrames = engine::Settings::GetInt("audio.bufferFrames", engine::MixerSettings{}.bufferFrames);

  TouchedRound() : BootedRound("touch", WithMixerAndPiano) {
    if (!error.empty()) return;
    TileRow* start = GameManager::Inst()->FindRow(-1);
    if (!start) {
      error = "no start row";
      return;
    }
    start->OnPressButtonGameStart();
  }

  // Plays on until the row to clear stands on screen with a tile to touch; that tile.
  Tile* NextTarget() {
    for (int frames = 0; frames < 600; ++frames) {
      GameManager& game = *GameManager::Inst();
      if (!game.isPlaying || game.isBonusPlaying) return nullptr;
      if (TileRow* row = game.FindRow(game.clearRow); row && board_rebuild::StandsOnScreen(game, *row)) {
        for (const auto& tile : row->tiles) {
          if (tile->isTargetTile && !tile->notes.empty()) return tile.Get();
        }
      }
      Frame();
    }
    return nullptr;
  }
  void Send(engine::InputEvent::Type type, const Tile& tile) {
    engine::InputEvent event;
    event.type = type;
    event.position = engine::WorldToCanvas(tile.transform().WorldPosition() + engine::Vec2{0, tile.height / 2});
    engine->Inject(event);
  }
};

// Frames at the head of the note's clip before its first sound (the mix is read on its left channel).
long LeadingSilence(const engine::Engine& engine, const Tile& tile) {
  const auto* entry = const_cast<engine::Engine&>(engine).clips().Find(tile.notes.front().Key);
  if (!entry || !entry->clip) return 0;
  const auto& samples = entry->clip->samples;
  long frame = 0;
  while (2 * static_cast<std::size_t>(frame) < samples.size() && samples[2 * static_cast<std::size_t>(frame)] == 0) ++frame;
  return frame;
}

bool WaitFor(const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::yield();
  }
  return true;
}

void BM_TouchToFirstNoteSample(benchmark::State& state) {
  TouchedRound round;
  if (!round.error.empty()) return state.SkipWithError(round.error.c_str());
  MixCounter counter;
  Mix_SetPostMix(&MixCounter::OnMix, &counter);
  long total = 0, worst = 0, worstPipeline = 0, worstLead = 0, count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Tile* tile = round.NextTarget();
    if (!tile) {
      state.SkipWithError("the round has no row left to touch");
      break;
    }
    // Earlier notes are cut, so that the mix is silent until this touch's note.
    Mix_HaltChannel(-1);
    const long halted = counter.framesMixed.load();
    WaitFor([&] { return counter.framesMixed.load() >= halted + 2L * round.bufferFrames; });
    counter.firstLoudFrame = -1;
    state.ResumeTiming();

    const long touched = counter.framesMixed.load();
    round.Send(engine::InputEvent::Type::PointerDown, *tile);
    round.Frame();
    if (!WaitFor([&] { return counter.firstLoudFrame.load() >= 0; })) {
      state.SkipWithError("the note never reached the mix");
      break;
    }
    const long delay = std::max(0L, counter.firstLoudFrame.load() - touched);
    const long lead = LeadingSilence(*round.engine, *tile);
    total += delay;
    worst = std::max(worst, delay);
    worstPipeline = std::max(worstPipeline, delay - lead);
    worstLead = std::max(worstLead, lead);
    ++count;

    state.PauseTiming();
    round.Send(engine::InputEvent::Type::PointerUp, *tile);
    round.Frame();
    state.ResumeTiming();
  }
  Mix_SetPostMix(nullptr, nullptr);
  if (count > 0) {
    state.counters["mean_frames"] = static_cast<double>(total) / static_cast<double>(count);
    state.counters["worst_frames"] = static_cast<double>(worst);
    // Without the silent head of the clip itself: the game's and the mixer's share.
    state.counters["worst_pipeline_frames"] = static_cast<double>(worstPipeline);
    state.counters["worst_clip_lead_frames"] = static_cast<double>(worstLead);
    state.counters["buffer_frames"] = round.bufferFrames;
  }
}
BENCHMARK(BM_TouchToFirstNoteSample)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
