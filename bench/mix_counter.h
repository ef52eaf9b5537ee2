#pragma once
#include <SDL.h>

#include <atomic>
#include <cstdint>

// Frames the mixer has put out, and where the first loud frame fell. Both are counted
// on the audio thread in the post-mix hook, in audio frames: the dummy driver's clock
// runs a few per cent fast, so wall time would mislead.
struct MixCounter {
  std::atomic<long> framesMixed{0};
  std::atomic<long> firstLoudFrame{-1};

  static void SDLCALL OnMix(void* self, Uint8* stream, int bytes) {
    auto& counter = *static_cast<MixCounter*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    const long before = counter.framesMixed.load();
    const int frames = bytes / 4;
    if (counter.firstLoudFrame.load() < 0) {
      for (int i = 0; i < frames; ++i) {
        if (samples[2 * i] != 0) {
          counter.firstLoudFrame = before + i;
          break;
        }
      }
    }
    counter.framesMixed = before + frames;
  }
};
