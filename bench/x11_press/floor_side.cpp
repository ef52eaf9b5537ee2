// The floor of the X11 press benchmark: a bare SDL2 + SDL_mixer program in a window of
// the same size, which plays a short tone on every key or button press and draws
// nothing more than its first frame. It speaks the same lines as the game's side
// (press_lines.h), so the injector measures both the same way.
// Usage: lumo_x11_press_floor WIDTHxHEIGHT
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "note_watch.h"
#include "x11_window.h"

namespace {

constexpr int kPeriod = 256;  // the game's settings' audio period

std::vector<std::int16_t> Tone(int rate) {
  std::vector<std::int16_t> samples(static_cast<size_t>(rate / 5) * 2);  // 0.2 s, stereo
  for (size_t i = 0; i < samples.size() / 2; ++i) {
    const auto value = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
    samples[2 * i] = samples[2 * i + 1] = value == 0 ? 1 : value;
  }
  return samples;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc != 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    std::fprintf(stderr, "usage: %s WIDTHxHEIGHT\n", argv[0]);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "lumo_x11_press_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  NoteWatch watch;
  if (!renderer || Mix_OpenAudioDevice(watch.rate, AUDIO_S16SYS, 2, kPeriod, nullptr, 0) != 0) {
    std::fprintf(stderr, "lumo_x11_press_floor: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::int16_t> tone = Tone(watch.rate);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(tone.data()),
                                       static_cast<Uint32>(tone.size() * sizeof(std::int16_t)));
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const unsigned long xWindow = X11WindowOf(window);
  if (!chunk || xWindow == 0) {
    std::fprintf(stderr, "lumo_x11_press_floor: no tone or not an X11 window\n");
    return 1;
  }
  SDL_RendererInfo driver{};
  SDL_GetRendererInfo(renderer, &driver);
  std::fprintf(stderr, "renderer %s\n", driver.name);
  Mix_SetPostMix(&NoteWatch::OnMix, &watch);
  Say("window %lu", xWindow);
  Say("period %d %d", kPeriod, watch.rate);
  int press = 0;
  Say("target %d %d %d 0", press, width / 2, height / 2);
  long heardWhenTold = watch.heard.load();
  for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) Mix_PlayChannel(-1, chunk, 0);
    // The next press once this one was heard and released, on a silent mix.
    if ((event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONUP) && watch.heard.load() > heardWhenTold) {
      Mix_HaltChannel(-1);
      heardWhenTold = watch.heard.load();
      Say("target %d %d %d 0", ++press, width / 2, height / 2);
    }
  }
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_FreeChunk(chunk);
  SDL_Quit();
  return 0;
}
