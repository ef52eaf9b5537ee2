// The game's side of the X11 press benchmark: the game on its real scenes in a real
// window of the X display, the real mixer on SDL's dummy audio driver with the
// settings' period, in a round of the first song (65 presses; the script starts as
// many rounds as it needs). It says where the next tile to press stands and when a
// note first sounds (press_lines.h); the presses come from the injector, another
// process with its own X connection. SDL_RENDER_DRIVER picks the renderer as for the
// game: SDL's GL renderer, or "software" for our own rasteriser.
// Usage: lumo_x11_press_game WIDTHxHEIGHT
#include <SDL.h>
#include <SDL_mixer.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "../booted_round.h"
#include "../row_target.h"
#include "engine/base/settings.h"
#include "play/game_manager.h"
#include "play/tile_row.h"
#include "note_watch.h"
#include "x11_window.h"

namespace {

int windowWidth = 540, windowHeight = 960;
volatile std::sig_atomic_t stopAsked = 0;  // the script's SIGTERM: quit through the loop, so the save folder goes

void InRealWindow(engine::EngineConfig& config) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  config.display = engine::EngineConfig::Display::Window;
  config.window.width = windowWidth;
  config.window.height = windowHeight;
  config.window.render.vsync = engine::Settings::GetBool("window.vsync", false);
  config.silent = false;
  config.mixer.bufferFrames = engine::Settings::GetInt("audio.bufferFrames", config.mixer.bufferFrames);
  config.soundFonts = engine::Settings::GetStrings("audio.soundFonts");
}

// Says the next target once the press before it was heard, after silencing the mix so
// the next note is the first loud sample.
class TargetTeller : public engine::Component {
 public:
  NoteWatch* watch = nullptr;

 protected:
  void Update() override {
    if (stopAsked) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    const std::optional<RowTarget> next = NextRowTarget(windowWidth, windowHeight);
    if (!next) return;
    if (told_ && (next->row == toldRow_ || watch->heard.load() <= heardWhenTold_)) return;  // not yet heard
    Mix_HaltChannel(-1);
    told_ = true;
    heardWhenTold_ = watch->heard.load();
    toldRow_ = next->row;
    Say("target %d %d %d %d", next->row, next->x, next->y, next->lane);
  }

 private:
  bool told_ = false;
  int toldRow_ = 0;
  long heardWhenTold_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::sscanf(argv[1], "%dx%d", &windowWidth, &windowHeight) != 2) {
    std::fprintf(stderr, "usage: %s WIDTHxHEIGHT\n", argv[0]);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);  // a failed write says the injector has gone
  BootedRound round("x11-press", InRealWindow);
  if (!round.error.empty() || !round.engine->window()) {
    std::fprintf(stderr, "lumo_x11_press_game: %s\n", round.error.empty() ? "no window" : round.error.c_str());
    return 1;
  }
  TileRow* start = GameManager::Inst()->FindRow(-1);
  if (!start) {
    std::fprintf(stderr, "lumo_x11_press_game: no start row\n");
    return 1;
  }
  const unsigned long xWindow = X11WindowOf(round.engine->window()->Handle());
  if (xWindow == 0) {
    std::fprintf(stderr, "lumo_x11_press_game: not an X11 window\n");
    return 1;
  }
  // Which renderer the window got: SDL's, or ours, which draws into the window's surface.
  SDL_RendererInfo renderer{};
  SDL_Renderer* sdlRenderer = SDL_GetRenderer(round.engine->window()->Handle());
  const bool sdls = sdlRenderer && SDL_GetRendererInfo(sdlRenderer, &renderer) == 0;
  std::fprintf(stderr, "renderer %s\n", sdls ? renderer.name : "ours");
  std::signal(SIGTERM, [](int) { stopAsked = 1; });
  NoteWatch watch;
  Mix_SetPostMix(&NoteWatch::OnMix, &watch);
  Say("window %lu", xWindow);
  Say("period %d %d", engine::Settings::GetInt("audio.bufferFrames", engine::MixerSettings{}.bufferFrames),
      watch.rate);
  round.engine->world().CreateScene("Teller").CreateObject("TargetTeller")->AddComponent<TargetTeller>()->watch =
      &watch;
  start->OnPressButtonGameStart();
  round.engine->Run(std::nullopt);
  Mix_SetPostMix(nullptr, nullptr);
  return 0;
}
