/*
 * Plays a short clip of constant level through the real mixer and measures, in audio frames, how
 * long it takes to appear in the mix. Each pass notes how many frames have been mixed, starts the
 * clip, waits for the post-mix hook in MixCounter to report a non-zero sample, then waits for the
 * clip to end. The benchmark thread and the audio thread meet only in the counter's atomics.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/mixer_backend.h"
#include "mix_counter.h"

namespace {

// Frames from the play call to the clip's first sample in the mix. The target is the
// next buffer: fewer than bufferFrames frames.
void BM_PlayToFirstMixedFrame(benchmark::State& state) {
  // The final 0 keeps a driver that the environment already names.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int bufferFrames = static_cast<int>(state.range(0));
  engine::MixerBackend mixer(engine::MixerSettings{.bufferFrames = bufferFrames, .voices = 64});
  if (!mixer.Open()) {
    state.SkipWithError(mixer.OpenError().c_str());
    return;
  }
  mixer.Load(std::make_shared<const engine::AudioClip>(
      engine::AudioClip{"level", std::vector<std::int16_t>(480 * 2, 8000)}));
  MixCounter counter;
  Mix_SetPostMix(&MixCounter::OnMix, &counter);

  long total = 0, worst = 0, count = 0;
  for (auto _ : state) {
    // Must come before Start: the hook searches only while this is negative, and a later reset
    // could wipe out the hit.
    counter.firstLoudFrame = -1;
    const long requested = counter.framesMixed.load();
    const engine::VoiceId voice = mixer.Start("level", 1, 1, false);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (counter.firstLoudFrame.load() < 0 && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    if (voice == 0 || counter.firstLoudFrame.load() < 0) {
      state.SkipWithError("the clip never reached the mix");
      break;
    }
    const long latency = counter.firstLoudFrame.load() - requested;
    total += latency;
    worst = std::max(worst, latency);
    ++count;
    // Let it finish, so the next play starts from silence.
    while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    mixer.PollEnded(0);
  }
  // The hook holds a pointer to the local counter, so it is removed before that goes away.
  Mix_SetPostMix(nullptr, nullptr);
  mixer.Close();
  if (count > 0) {
    state.counters["mean_frames"] = static_cast<double>(total) / static_cast<double>(count);
    state.counters["worst_frames"] = static_cast<double>(worst);
    state.counters["buffer_frames"] = bufferFrames;
  }
}
BENCHMARK(BM_PlayToFirstMixedFrame)->Arg(256)->Arg(128)->Arg(512)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
