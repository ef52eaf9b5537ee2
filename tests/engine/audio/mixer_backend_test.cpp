/*
 * Runs the SDL_mixer backend on a real audio thread, with SDL's dummy driver by default, and
 * measures what comes out. Clips hold one constant level, so the peak shows the gain and the
 * number of loud frames shows the length. The fixture opens the mixer and hooks MixWatch into its
 * output; tests then start voices, wait for the audio thread and poll for ended ones. The factory
 * tests check which backend is chosen with and without a device.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio_backend_factory.h"
#include "engine/audio/null_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// What the mixer put out, watched from the audio thread through the post-mix hook.
struct MixWatch {
  // These are atomic because the audio thread writes them while the test thread reads them.
  std::atomic<long> frames{0};
  std::atomic<long> loudFrames{0};
  std::atomic<int> peak{0};

  static void SDLCALL OnMix(void* self, Uint8* stream, int bytes) {
    auto& watch = *static_cast<MixWatch*>(self);
    const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
    // A frame is two channels of two bytes each. The loop below looks at the left sample alone.
    const int frames = bytes / 4;
    for (int i = 0; i < frames; ++i) {
      const int left = std::abs(static_cast<int>(samples[2 * i]));
      if (left != 0) ++watch.loudFrames;
      if (left > watch.peak) watch.peak = left;
    }
    // Added after the loop, so a test that sees frames grow also sees the peak and loud frames of
    // that buffer.
    watch.frames += frames;
  }
};

// Waits on the audio thread (the dummy driver mixes about every 5 ms); the limit only
// keeps a broken mixer from hanging the suite.
bool WaitFor(const std::function<bool()>& done) {
  // A steady clock is used so that a change of the system time cannot shorten or stretch the
  // limit.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Fills both channels with one value, so the expected peak is simply the level times the volume,
// wherever in the clip the mixer happens to be.
std::shared_ptr<const AudioClip> Level(std::string name, std::size_t frames, std::int16_t level) {
  return std::make_shared<const AudioClip>(
      AudioClip{std::move(name), std::vector<std::int16_t>(frames * AudioClip::kChannels, level)});
}

class MixerBackendTest : public ::testing::Test {
 protected:
  // The last argument keeps a driver that is already set in the environment.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void SetUp() override {
    ASSERT_TRUE(mixer.Open()) << mixer.OpenError();
    Mix_SetPostMix(&MixWatch::OnMix, &watch);
  }
  void TearDown() override {
    // The hook goes first, since it points at watch, and the audio thread must not call it once
    // the fixture is being destroyed.
    Mix_SetPostMix(nullptr, nullptr);
    mixer.Close();
  }
  MixerBackend mixer;
  MixWatch watch;
};

TEST_F(MixerBackendTest, PlayedClipReachesTheMix) {
  EXPECT_EQ(mixer.Settings().bufferFrames, 256);
  mixer.Load(Level("tone", 48000, 8000));
  const VoiceId voice = mixer.Start("tone", 1, 1, true);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // Start returns without waiting for the sound to be mixed, so the test has to wait before it
  // looks at the output.
  ASSERT_TRUE(WaitFor([&] { return watch.loudFrames > 0; }));
  EXPECT_EQ(watch.peak, 8000);
}

TEST_F(MixerBackendTest, VolumeAndPitchShapeWhatIsMixed) {
  mixer.Load(Level("tone", 4800, 8000));
  const VoiceId voice = mixer.Start("tone", 0.5f, 2, false);
  ASSERT_NE(voice, 0u);
  std::vector<VoiceId> ended;
  ASSERT_TRUE(WaitFor([&] {
    // Early polls may return nothing, so the ended voices are collected until one appears. The
    // clip does not loop and ends by itself.
    for (VoiceId v : mixer.PollEnded(0)) ended.push_back(v);
    return !ended.empty();
  }));
  EXPECT_EQ(ended, std::vector<VoiceId>{voice});
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(watch.peak, 4000);          // half volume
  EXPECT_EQ(watch.loudFrames, 2400);    // twice as fast
}

TEST_F(MixerBackendTest, AChordPastFullScaleIsLimitedNotClipped) {
  mixer.Load(Level("tone", 48000, 8000));
  std::vector<VoiceId> voices;
  for (int i = 0; i < 6; ++i) voices.push_back(mixer.Start("tone", 1, 1, true));  // 48000 summed
  // Waits for 19200 frames, enough for the limiter to be judged over many buffers and not just the
  // first.
  ASSERT_TRUE(WaitFor([&] { return watch.frames > 4 * 48000 / 10; }));
  EXPECT_LE(watch.peak, static_cast<int>(PeakLimiter::kCeiling));
  // Six voices of 8000 sum to 48000, more than 16 bits can hold. The lower bound shows that the
  // mix is held near the ceiling and not simply turned far down.
  EXPECT_GT(watch.peak, 30000);
  EXPECT_EQ(mixer.ClippedInMix(), 0u);
}

TEST_F(MixerBackendTest, StopIsReportedByTheNextPoll) {
  mixer.Load(Level("tone", 48000, 8000));
  const VoiceId a = mixer.Start("tone", 1, 1, true);
  const VoiceId b = mixer.Start("tone", 1, 1, true);
  ASSERT_NE(a, b);
  mixer.Stop(a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  EXPECT_EQ(mixer.PollEnded(0), std::vector<VoiceId>{a});
  // The freed channel is reused under a new id; the old id stays ended.
  const VoiceId c = mixer.Start("tone", 1, 1, true);
  EXPECT_NE(c, a);
  EXPECT_FALSE(mixer.IsPlaying(a));
  // Stopping an ended id must do nothing, even if its channel now plays c. This is why ids are not
  // reused along with channels.
  mixer.Stop(a);
  EXPECT_TRUE(mixer.IsPlaying(c));
}

TEST_F(MixerBackendTest, ReloadingANameReplacesTheClipAndEndsItsVoices) {
  mixer.Load(Level("tone", 48000, 8000));
  const VoiceId old = mixer.Start("tone", 1, 1, true);
  mixer.Load(Level("tone", 48000, 2000));
  // The old voice loops, so it could not have ended by itself: loading the new clip stopped it.
  EXPECT_EQ(mixer.PollEnded(0), std::vector<VoiceId>{old});
  // The peak is a running maximum, so the 8000 of the first clip would hide the 2000 expected now.
  watch.peak = 0;
  ASSERT_NE(mixer.Start("tone", 1, 1, true), 0u);
  const long after = watch.frames;
  // 1024 frames are four buffers of 256, which gives the new voice time to reach the mix.
  ASSERT_TRUE(WaitFor([&] { return watch.frames > after + 1024; }));
  EXPECT_EQ(watch.peak, 2000);
}

TEST_F(MixerBackendTest, EndCallbackOfARealSoundRunsOnceOnTheMainThread) {
  ClipLibrary library;
  library.Add(AudioClip{"blip", std::vector<std::int16_t>(960 * 2, 3000)}, "effects");
  SoundManager sounds(mixer, library);
  // Plain variables are enough because the end callback is expected to run inside Update on this
  // thread, not on the audio thread.
  int calls = 0;
  bool onMainThread = false;
  const auto mainThread = std::this_thread::get_id();
  const AudioSource source = sounds.PlaySfx("blip", false, 0, SoundManager::kDefault, SoundManager::kDefault, [&] {
    ++calls;
    onMainThread = std::this_thread::get_id() == mainThread;
  });
  EXPECT_TRUE(source);
  ASSERT_TRUE(WaitFor([&] {
    // The end is noticed by Update, so the callback cannot arrive unless the loop keeps calling
    // it.
    sounds.Update(0.001f);
    return calls > 0;
  }));
  // Further updates would reveal a callback that runs again for the same ended sound.
  for (int i = 0; i < 10; ++i) sounds.Update(0.001f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(onMainThread);
  EXPECT_FALSE(source);
  EXPECT_GT(watch.loudFrames, 0);
}

TEST_F(MixerBackendTest, PlaysBeyondTheVoicesAreDroppedWithAWarning) {
  MixerBackend other;
  // The fixture's mixer is open, and a second one is refused while it is.
  EXPECT_FALSE(other.Open());
  EXPECT_EQ(other.OpenError(), "another mixer is already open");

  // Frees the device for the two-voice mixer, which goes out of scope before TearDown closes the
  // fixture's mixer again.
  mixer.Close();
  MixerBackend small(MixerSettings{.bufferFrames = 256, .voices = 2});
  ASSERT_TRUE(small.Open()) << small.OpenError();
  small.Load(Level("tone", 4800, 1000));
  LogCapture capture;
  EXPECT_NE(small.Start("tone", 1, 1, true), 0u);
  EXPECT_NE(small.Start("tone", 1, 1, true), 0u);
  // A third looping sound gets id 0 and is dropped; the two running voices are not cut off to make
  // room.
  EXPECT_EQ(small.Start("tone", 1, 1, true), 0u);
  EXPECT_TRUE(capture.Contains("all 2 audio voices are busy"));
  EXPECT_EQ(small.Start("missing", 1, 1, false), 0u);
}

// Sets an environment variable for the scope, restoring what was there.
class ScopedEnv {
 public:
  // The old value is copied into a string, because setenv may invalidate the pointer that getenv
  // returned. The name is kept as a pointer and must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* previous = std::getenv(name);
    if (previous) previous_ = previous;
    setenv(name, value, 1);
  }
  // A variable that was unset is removed again, which is not the same as setting it to an empty
  // text.
  ~ScopedEnv() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly after someone else had changed it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(AudioBackendFactoryTest, NoDeviceMeansOneLineAndSilence) {
  // One case names a driver that does not exist, the other a device that does not exist.
  const struct {
    const char* driver;
    const char* device;
  } cases[] = {{"lumo_no_such_driver", ""}, {"alsa", "nonexistent"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.driver);
    const ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    const ScopedEnv device("AUDIODEV", c.device);
    LogCapture capture;
    // The sound libraries may print to stderr directly, past the game's log, so the raw stream is
    // captured as well.
    testing::internal::CaptureStderr();
    std::unique_ptr<AudioBackend> backend = OpenAudioBackend();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(dynamic_cast<NullBackend*>(backend.get()), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("no audio device"));
    // What the player sees: the game's line and nothing from the sound libraries.
    EXPECT_EQ(printed.rfind("warning: no audio device", 0), 0u) << printed;
    // One newline in total means that no second message slipped out beside the game's own.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  }
}

TEST(AudioBackendFactoryTest, OpensTheMixerWhenThereIsADevice) {
  // Supplies the dummy driver unless the environment names one, so the test does not need sound
  // hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<AudioBackend> backend = OpenAudioBackend();
  EXPECT_NE(dynamic_cast<MixerBackend*>(backend.get()), nullptr);
}

}  // namespace
}  // namespace engine
