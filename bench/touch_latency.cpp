// The delay from a touch to the first sample of its note in the mix, as a player
// has it: the game runs its own paced loop (a dummy SDL window drawn in software,
// the real mixer on the dummy audio driver, the piano notes of the settings), and
// another thread pushes SDL mouse presses at random moments onto the row to clear. That
// thread stands for a phone's input thread: the game's event watch meets each press
// there and starts its notes before the press reaches a frame.
// The touch's moment is read off the audio clock (frames mixed, and where in its
// period the mix was), so the delay is counted in audio frames: the dummy driver's
// clock runs a few per cent fast. Goal: mean ≤ 0.6 periods, worst ≤ 1.1. The argument
// is the window's width (at 9:16): a small window shows the delay when drawing a frame
// takes less than an audio period.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "booted_round.h"
#include "engine/base/settings.h"
#include "mix_counter.h"
#include "play/game_manager.h"
#include "play/tile_row.h"
#include "row_target.h"

namespace {

using Clock = std::chrono::steady_clock;
int windowWidth = 540, windowHeight = 960;  // of the benchmark that runs
constexpr int kTouches = 150;

void InPacedWindow(engine::EngineConfig& config) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  config.display = engine::EngineConfig::Display::Window;
  config.window.width = windowWidth;
  config.window.height = windowHeight;
  config.silent = false;
  config.mixer.bufferFrames = engine::Settings::GetInt("audio.bufferFrames", config.mixer.bufferFrames);
  config.soundFonts = engine::Settings::GetStrings("audio.soundFonts");
}

// Written by the game's thread once per frame: where the next tile to touch is, in
// window pixels, once the notes of the touches before it have all sounded.
struct Target {
  std::atomic<int> row{-1};
  std::atomic<int> x{0}, y{0};
};

class TargetWatch : public engine::Component {
 public:
  Target* target = nullptr;

 protected:
  void Update() override {
    target->row = -1;
    const std::optional<RowTarget> next = NextRowTarget(windowWidth, windowHeight);
    if (!next) return;
    target->x = next->x;
    target->y = next->y;
    target->row = next->row;
  }
};

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

struct Touches {
  std::vector<double> delays;  // audio frames
  int period = 256;
};

// The player's thread: each touch comes after the mix has fallen silent, at a random
// moment against both the audio period and the video frame.
void Play(MixCounter& counter, Target& target, Touches& touches) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pause(0, 25'000);  // microseconds: over a frame and a half
  int lastRow = -1;
  while (static_cast<int>(touches.delays.size()) < kTouches) {
    if (!WaitFor([&] { return target.row.load() >= 0 && target.row.load() != lastRow; }, std::chrono::seconds(3))) break;
    Mix_HaltChannel(-1);
    const long halted = counter.framesMixed.load();
    WaitFor([&] { return counter.framesMixed.load() >= halted + 2L * touches.period; }, std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    const int row = target.row.load(), x = target.x.load(), y = target.y.load();
    if (row < 0 || row == lastRow) continue;
    counter.firstLoudFrame = -1;
    const Clock::time_point touched = Clock::now();
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    const double at = counter.FrameAt(touched);
    lastRow = row;
    if (!WaitFor([&] { return counter.firstLoudFrame.load() >= 0; }, std::chrono::seconds(1))) break;
    touches.delays.push_back(std::max(0.0, static_cast<double>(counter.firstLoudFrame.load()) - at));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

void BM_TouchToFirstNoteSample(benchmark::State& state) {
  windowWidth = static_cast<int>(state.range(0));
  windowHeight = windowWidth * 16 / 9;
  BootedRound round("touch", InPacedWindow);
  if (!round.error.empty()) return state.SkipWithError(round.error.c_str());
  // The window is fitted to the dummy display's usable area, which may be smaller.
  SDL_GetWindowSize(round.engine->window()->Handle(), &windowWidth, &windowHeight);
  TileRow* start = GameManager::Inst()->FindRow(-1);
  if (!start) return state.SkipWithError("no start row");
  Target target;
  round.engine->world().CreateScene("Watch").CreateObject("TargetWatch")->AddComponent<TargetWatch>()->target =
      &target;
  start->OnPressButtonGameStart();
  MixCounter counter;
  Mix_SetPostMix(&MixCounter::OnMix, &counter);
  Touches touches;
  touches.period = engine::Settings::GetInt("audio.bufferFrames", engine::MixerSettings{}.bufferFrames);
  for (auto _ : state) {
    std::thread player(Play, std::ref(counter), std::ref(target), std::ref(touches));
    round.engine->Run(std::nullopt);
    player.join();
  }
  Mix_SetPostMix(nullptr, nullptr);
  if (touches.delays.empty()) return state.SkipWithError("no touch reached the mix");
  double total = 0, worst = 0;
  for (double delay : touches.delays) {
    total += delay;
    worst = std::max(worst, delay);
  }
  const double period = touches.period;
  state.counters["touches"] = static_cast<double>(touches.delays.size());
  state.counters["period_frames"] = period;
  state.counters["mean_periods"] = total / static_cast<double>(touches.delays.size()) / period;
  state.counters["worst_periods"] = worst / period;
  state.counters["mean_ms"] = total / static_cast<double>(touches.delays.size()) / 48.0;
  state.counters["worst_ms"] = worst / 48.0;
}
BENCHMARK(BM_TouchToFirstNoteSample)->Arg(540)->Arg(180)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
