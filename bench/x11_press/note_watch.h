#pragma once
// The playing side's half of press_lines.h: its lines, and the watch that hears notes.
#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "press_lines.h"

// One line, written at once (shorter than PIPE_BUF, so lines from the game's and the
// audio thread never mix). When the injector has gone the program quits.
inline void Say(const char* format, ...) {
  char line[128];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(line, sizeof line - 1, format, arguments);
  va_end(arguments);
  if (length <= 0 || length >= static_cast<int>(sizeof line) - 1) return;
  line[length] = '\n';
  if (::write(STDOUT_FILENO, line, static_cast<size_t>(length) + 1) != length + 1) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
}

// The post-mix hook (SDL_mixer's Mix_SetPostMix, 16-bit stereo): says `note` for the
// first loud sample after at least one silent period. It runs when the driver asks for
// the period, which the dummy driver then plays, so that is when the sample sounds.
struct NoteWatch {
  int rate = 48000;
  std::atomic<long> heard{0};  // notes said
  int silentPeriods = 0;       // audio thread only

  static void SDLCALL OnMix(void* self, Uint8* stream, int bytes) {
    auto& watch = *static_cast<NoteWatch*>(self);
    const std::int64_t now = MonotonicNs();
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const int frames = bytes / 4;
    int loud = 0;
    while (loud < frames && samples[2 * loud] == 0 && samples[2 * loud + 1] == 0) ++loud;
    if (loud == frames) {
      ++watch.silentPeriods;
      return;
    }
    if (watch.silentPeriods > 0) {
      Say("note %lld", static_cast<long long>(now + static_cast<std::int64_t>(loud) * 1'000'000'000 / watch.rate));
      ++watch.heard;
    }
    watch.silentPeriods = 0;
  }
};
