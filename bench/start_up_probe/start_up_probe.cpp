// One start of the game as a player has it, in a process of its own: the real
// start-up path into a dummy SDL window and the dummy audio driver, frames at 60 Hz,
// until the lobby shows. Prints the milliseconds from launch to the title's first
// frame and to the lobby's first frame. usage: lumo_start_probe SAVE_FOLDER
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "app/game_app.h"
#include "engine/base/log.h"
#include "ui/scene_control_manager.h"

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point launched = Clock::now();
  if (argc != 2) {
    std::fputs("usage: lumo_start_probe SAVE_FOLDER\n", stderr);
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Debug::SetQuiet(true);
  CommandLine options;
  options.userDataDir = argv[1];
  options.dataDir = LUMO_SOURCE_DATA_DIR;
  options.windowWidth = 540;
  options.windowHeight = 960;
  std::string error;
  auto engine = StartGame(options, argv[0], error);
  if (!engine) {
    std::fprintf(stderr, "lumo_start_probe: %s\n", error.c_str());
    return 1;
  }
  auto ms = [&](Clock::time_point moment) { return std::chrono::duration<double, std::milli>(moment - launched).count(); };
  constexpr auto kFrame = std::chrono::microseconds(16'667);
  double title = -1;
  Clock::time_point last = Clock::now(), due = last;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    const Clock::time_point start = Clock::now();
    engine->Frame(std::chrono::duration<float>(start - last).count());
    last = start;
    if (title < 0) title = ms(Clock::now());
    const SceneControlManager* scenes = SceneControlManager::Inst();
    if (scenes->CurrentSceneType == SceneType::Lobby && !scenes->IsLoadingScene) {
      std::printf("%.1f %.1f\n", title, ms(Clock::now()));
      CloseGame(std::move(engine));
      return 0;
    }
    due = std::max(due + kFrame, Clock::now());
    std::this_thread::sleep_until(due);
  }
  std::fputs("lumo_start_probe: the lobby did not open\n", stderr);
  return 1;
}
