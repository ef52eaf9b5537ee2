#include <emscripten.h>

#include <chrono>

#include "engine/runtime/engine.h"

namespace engine {

// A page may not loop: the browser calls a frame at each display refresh and the game's
// work happens inside it. Hidden pages get no frames, so the game rests with them.
void Engine::RunInBrowser() {
  static Engine* running = nullptr;
  static std::chrono::steady_clock::time_point last;
  running = this;
  last = std::chrono::steady_clock::now();
  emscripten_set_main_loop(
      [] {
        const auto now = std::chrono::steady_clock::now();
        running->Update(std::chrono::duration<float>(now - last).count());
        running->DrawIfChanged();
        last = now;
        if (running->QuitRequested()) emscripten_cancel_main_loop();
      },
      0, true);
}

}  // namespace engine
