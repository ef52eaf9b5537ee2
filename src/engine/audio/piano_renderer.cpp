#include "engine/audio/piano_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/audio/clip_cache.h"
#include "engine/audio/note_name.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kAcousticGrand = 0;
constexpr int kFadeFrames = AudioClip::kSampleRate / 50;  // 20 ms, so every clip ends in silence
// A synthesizer's sound depends a little on the keys it played before, so the keys are
// always split into the same runs (every kRuns-th key, in order), each played by a
// synthesizer of its own: the notes are the same whatever the number of threads.
constexpr int kRuns = 8;
constexpr unsigned kMaxThreads = 4;  // as fast as more, and a cold start stays light
constexpr double kSynthGain = 0.5;  // the level is set by the peak scaling; this only keeps it sane
constexpr int kRenderVersion = 2;       // bump when rendering changes, so old caches are remade
constexpr float kOnsetLevel = 0.002f;  // of the key's peak (-54 dB): below it a start is silence

// FluidSynth's own warnings and errors go to the game's log, not straight to stderr.
void ForwardFluidLog(int level, const char* message, void*) {
  const std::string line = std::string("FluidSynth: ") + message;
  if (level == FLUID_PANIC || level == FLUID_ERR) {
    Debug::LogError(line);
  } else {
    Debug::LogWarning(line);
  }
}

void RouteFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    fluid_set_log_function(FLUID_PANIC, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_ERR, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_WARN, ForwardFluidLog, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
}

// One synthesizer that plays the SoundFont's piano on channel 0.
class PianoSynth {
 public:
  PianoSynth() : settings_(new_fluid_settings()) {
    if (!settings_) return;
    fluid_settings_setnum(settings_, "synth.sample-rate", AudioClip::kSampleRate);
    fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    fluid_settings_setint(settings_, "synth.polyphony", 16);
    // Loads only the piano's samples, on this thread: loading every sample at once
    // starts a team of threads per synthesizer.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
  }
  // Safe on several synths at once, unlike making them.
  bool Load(const std::string& soundFontPath) {
    return synth_ && fluid_synth_sfload(synth_, soundFontPath.c_str(), 1) != FLUID_FAILED &&
           fluid_synth_program_change(synth_, 0, kAcousticGrand) == FLUID_OK;
  }
  ~PianoSynth() {
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
  }
  PianoSynth(const PianoSynth&) = delete;
  PianoSynth& operator=(const PianoSynth&) = delete;

  // The key held, released and left to ring, as float stereo frames.
  std::vector<float> Render(int key) {
    const int hold = static_cast<int>(PianoRenderer::kHoldSeconds * AudioClip::kSampleRate);
    const int release = static_cast<int>(PianoRenderer::kReleaseSeconds * AudioClip::kSampleRate);
    std::vector<float> frames(static_cast<std::size_t>(hold + release) * 2);
    float* out = frames.data();
    fluid_synth_noteon(synth_, 0, key, PianoRenderer::kVelocity);
    fluid_synth_write_float(synth_, hold, out, 0, 2, out, 1, 2);
    fluid_synth_noteoff(synth_, 0, key);
    fluid_synth_write_float(synth_, release, out + 2 * hold, 0, 2, out + 2 * hold, 1, 2);
    fluid_synth_all_sounds_off(synth_, 0);  // nothing rings on into the next key
    return frames;
  }

 private:
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
};

// Drops the near-silent frames the SoundFont's samples start with, so a key sounds
// in the very buffer it is played in.
void TrimLeadingSilence(std::vector<float>& frames) {
  float peak = 0;
  for (float sample : frames) peak = std::max(peak, std::abs(sample));
  const float floor = peak * kOnsetLevel;
  std::size_t first = 0;
  while (first < frames.size() && std::abs(frames[first]) <= floor) ++first;
  first -= first % AudioClip::kChannels;
  frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(first));
}

// Fades the last frames out and scales the key to kPeak of full scale. Rendering in
// float leaves headroom, so scaling never clips and quiet keys keep their detail.
AudioClip Finish(int key, std::vector<float> frames) {
  TrimLeadingSilence(frames);
  const std::size_t count = frames.size() / AudioClip::kChannels;
  const std::size_t fade = std::min<std::size_t>(kFadeFrames, count);
  for (std::size_t i = 0; i < fade; ++i) {
    const float level = static_cast<float>(fade - 1 - i) / static_cast<float>(fade);
    for (int c = 0; c < AudioClip::kChannels; ++c) frames[(count - fade + i) * AudioClip::kChannels + c] *= level;
  }
  float peak = 0;
  for (float sample : frames) peak = std::max(peak, std::abs(sample));
  const float scale = peak > 0 ? PianoRenderer::kPeak * 32767.0f / peak : 0.0f;
  AudioClip clip{NoteName(key), std::vector<std::int16_t>(frames.size())};
  for (std::size_t i = 0; i < frames.size(); ++i) {
    clip.samples[i] = static_cast<std::int16_t>(std::lround(frames[i] * scale));
  }
  return clip;
}

}  // namespace

std::vector<AudioClip> PianoRenderer::RenderAll(const std::string& soundFontPath, unsigned threads) {
  RouteFluidLog();
  const std::string unusable = "SoundFont " + soundFontPath + " has no usable piano; notes will be silent";
  // Checked first: FluidSynth's loader complains loudly on stderr about files of other kinds.
  if (!fluid_is_soundfont(soundFontPath.c_str())) {
    Debug::LogError(unusable);
    return {};
  }
  constexpr int kKeys = kHighestNoteKey - kLowestNoteKey + 1;
  // Made one after another: the first synth sets up FluidSynth's shared defaults
  // without a lock.
  std::vector<std::unique_ptr<PianoSynth>> synths;
  for (int run = 0; run < kRuns; ++run) synths.push_back(std::make_unique<PianoSynth>());
  std::vector<AudioClip> clips(kKeys);
  std::atomic<int> nextRun = 0;
  std::atomic<bool> failed = false;
  std::atomic<int> silent = 0;
  auto renderRuns = [&] {
    for (int run = nextRun++; run < kRuns && !failed; run = nextRun++) {
      PianoSynth& synth = *synths[run];
      if (!synth.Load(soundFontPath)) {
        failed = true;
        return;
      }
      for (int i = run; i < kKeys && !failed; i += kRuns) {
        clips[i] = Finish(kLowestNoteKey + i, synth.Render(kLowestNoteKey + i));
        if (std::ranges::all_of(clips[i].samples, [](std::int16_t s) { return s == 0; })) ++silent;
      }
      synths[run].reset();
    }
  };
  {
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
    std::vector<std::jthread> helpers;
    for (unsigned helper = 1; helper < threads; ++helper) {
      try {
        helpers.emplace_back(renderRuns);
      } catch (const std::system_error&) {
        break;  // the system has no thread to spare: fewer helpers render the keys
      }
    }
    renderRuns();
  }  // joined
  if (failed) {
    Debug::LogError(unusable);
    return {};
  }
  if (silent > 0) {
    Debug::LogWarning("SoundFont " + soundFontPath + ": " + std::to_string(silent.load()) + " piano keys are silent");
  }
  return clips;
}

std::uint64_t PianoRenderer::Fingerprint(const std::string& soundFontPath) {
  std::error_code error;
  const auto size = std::filesystem::file_size(soundFontPath, error);
  const auto modified = std::filesystem::last_write_time(soundFontPath, error).time_since_epoch().count();
  const std::string recipe = soundFontPath + '\n' + std::to_string(size) + '\n' + std::to_string(modified) + '\n' +
                             std::to_string(kHoldSeconds) + ' ' + std::to_string(kReleaseSeconds) + ' ' +
                             std::to_string(kPeak) + ' ' + std::to_string(kVelocity) + ' ' +
                             std::to_string(kSynthGain) + ' ' + std::to_string(kRenderVersion);
  return Fnv1a(recipe);
}

}  // namespace engine
