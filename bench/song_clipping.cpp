// Clipped samples in the real mix over a perfect autoplay (seed 1) of every shipped
// song. SDL_mixer mixes on SDL's disk driver into a pipe that each game frame reads
// exactly one frame's worth of, so the mix keeps in step with the game however fast
// it runs. A sample at full scale counts as clipped, in what the mix puts out and,
// apart, in the channels' sum before the limiter. Goal: 0.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/autoplay_round.h"
#include "booted_round.h"
#include "data/song_data.h"
#include "engine/audio/mixer_backend.h"
#include "engine/base/settings.h"

namespace {

constexpr int kFramesPerStep = engine::AudioClip::kSampleRate / 60;

std::filesystem::path NoteCache() {
  return std::filesystem::temp_directory_path() / ("lumo-bench-clipping-notes-" + std::to_string(::getpid()));
}

engine::MixerBackend* mixer = nullptr;  // the booted game's

void IntoPipe(engine::EngineConfig& config) {
  config.silent = false;
  config.mixer.bufferFrames = engine::Settings::GetInt("audio.bufferFrames", config.mixer.bufferFrames);
  config.mixer.voices = engine::Settings::GetInt("audio.channels", config.mixer.voices);
  config.notesVolume = static_cast<float>(engine::Settings::GetDouble("audio.noteVolume", 1));
  config.effectsVolume = static_cast<float>(engine::Settings::GetDouble("audio.effectVolume", 1));
  config.soundFonts = engine::Settings::GetStrings("audio.soundFonts");
  config.noteCache = NoteCache();
  auto backend = std::make_unique<engine::MixerBackend>(config.mixer);
  mixer = backend.get();
  config.audioBackend = std::move(backend);
}

bool AtFullScale(std::int16_t sample) { return sample == 32767 || sample == -32768; }

// Once per game frame: takes that frame's worth of the mix off the pipe.
class MixReader : public engine::Component {
 public:
  int pipe = -1;
  long clipped = 0;
  long frames = 0;

 protected:
  void Update() override {
    std::vector<std::int16_t> samples(kFramesPerStep * engine::AudioClip::kChannels);
    auto* bytes = reinterpret_cast<char*>(samples.data());
    std::size_t got = 0;
    while (got < samples.size() * sizeof(std::int16_t)) {
      const ssize_t n = ::read(pipe, bytes + got, samples.size() * sizeof(std::int16_t) - got);
      if (n <= 0) return;
      got += static_cast<std::size_t>(n);
    }
    clipped += std::ranges::count_if(samples, AtFullScale);
    frames += kFramesPerStep;
  }
};

struct SongMix {
  long clipped = 0;
  long clippedInSum = 0;
  long frames = 0;
  bool shipped = false;  // there is a song of that number
  bool played = false;   // its round ran to the result
};

SongMix MixOfSong(int song, const std::filesystem::path& fifo) {
  SongMix result;
  // Opened before the mixer, so that SDL's open of the pipe finds a reader.
  const int pipe = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  if (pipe < 0) return result;
  fcntl(pipe, F_SETPIPE_SZ, 4096);
  fcntl(pipe, F_SETFL, 0);
  {
    BootedRound game("clipping", IntoPipe, 0);
    result.shipped = game.error.empty() && SongData::Inst()->Find(song) != nullptr;
    if (result.shipped) {
      auto* reader = game.engine->world().CreateScene("MixReader").CreateObject("MixReader")->AddComponent<MixReader>();
      reader->pipe = pipe;
      CommandLine options;
      options.headless = true;
      options.autoplay = true;
      options.song = song;
      options.seed = 1;
      RoundSummary summary;
      std::string problem;
      result.played = AutoplayRound(*game.engine, options, summary, problem) && summary.resultOpened;
      result.clipped = reader->clipped;
      result.frames = reader->frames;
      result.clippedInSum = static_cast<long>(mixer->ClippedInMix());
    }
    // The mixer's thread may be waiting to write: the pipe is drained until it closes.
    std::jthread drain([pipe] {
      char sink[4096];
      while (::read(pipe, sink, sizeof sink) > 0) {
      }
    });
    game.engine.reset();
  }
  ::close(pipe);
  return result;
}

void BM_ClippedSamplesOverEverySong(benchmark::State& state) {
  const auto fifo = std::filesystem::temp_directory_path() / ("lumo-bench-mix-" + std::to_string(::getpid()));
  std::filesystem::remove(fifo);
  if (::mkfifo(fifo.c_str(), 0600) != 0) return state.SkipWithError("cannot make the pipe");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", fifo.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  long clipped = 0, clippedInSum = 0, frames = 0, worst = 0;
  int songs = 0, songsClipping = 0;
  for (auto _ : state) {
    for (int song = 1;; ++song) {
      const SongMix mix = MixOfSong(song, fifo);
      if (!mix.shipped) break;
      if (!mix.played) {
        state.SkipWithError(("song " + std::to_string(song) + " did not play to its result").c_str());
        break;
      }
      ++songs;
      clipped += mix.clipped;
      clippedInSum += mix.clippedInSum;
      frames += mix.frames;
      worst = std::max(worst, mix.clipped);
      if (mix.clipped > 0) ++songsClipping;
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::remove(fifo);
  std::filesystem::remove_all(NoteCache());
  state.counters["songs"] = songs;
  state.counters["clipped_samples"] = static_cast<double>(clipped);
  state.counters["clipped_in_sum"] = static_cast<double>(clippedInSum);
  state.counters["songs_clipping"] = songsClipping;
  state.counters["worst_song_clipped"] = static_cast<double>(worst);
  state.counters["mixed_seconds"] = static_cast<double>(frames) / engine::AudioClip::kSampleRate;
}
BENCHMARK(BM_ClippedSamplesOverEverySong)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
