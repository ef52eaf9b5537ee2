#pragma once
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

// Frames the mixer has put out, and where the first loud frame fell. Both are counted
// on the audio thread in the post-mix hook, in audio frames: the dummy driver's clock
// runs a few per cent fast, so wall time would mislead.
struct MixCounter {
  using Clock = std::chrono::steady_clock;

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
    std::lock_guard lock(counter.periodLock_);
    const Clock::time_point now = Clock::now();
    if (counter.periodFrames_ > 0) counter.periodLength_ = now - counter.periodStart_;
    counter.periodStart_ = now;
    counter.periodFirstFrame_ = before;
    counter.periodFrames_ = frames;
  }

  // Where the audio clock stood at `moment`, in frames: the frame the period being
  // played then had reached, read off the last mixes' pace.
  double FrameAt(Clock::time_point moment) {
    std::lock_guard lock(periodLock_);
    if (periodLength_.count() <= 0) return static_cast<double>(periodFirstFrame_);
    const double share = std::chrono::duration<double>(moment - periodStart_) / periodLength_;
    return static_cast<double>(periodFirstFrame_) + share * periodFrames_;
  }

 private:
  std::mutex periodLock_;
  Clock::time_point periodStart_;
  Clock::duration periodLength_{};
  long periodFirstFrame_ = 0;
  int periodFrames_ = 0;
};
