/*
 * Drives SoundManager with time steps chosen by the tests and checks what reaches a recording
 * backend: when plays start, at which volume and pitch, which voices stop and when end callbacks
 * run. Time passes only through Update, so delays and sound lengths are counted in the steps given
 * to it. Tests look at the result from two sides, the AudioSource handle a play returns and the
 * backend's list of plays. Several table-driven tests build a new manager and backend for each
 * case, so voices, caps and volumes do not carry over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// Passed where a play leaves volume or pitch to the manager; both then come out as 1.
constexpr float kDefault = SoundManager::kDefault;

AudioClip Clip(std::string name, double seconds) {
  // Whole frames are counted before multiplying by the channels, so the last frame is complete on
  // each channel.
  const auto frames = static_cast<std::size_t>(seconds * AudioClip::kSampleRate);
  return AudioClip{std::move(name), std::vector<std::int16_t>(frames * AudioClip::kChannels, 1000)};
}

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    library.Add(Clip("C4", 0.5), std::string(ClipLibrary::kNotesGroup));
    library.Add(Clip("click", 0.25), "effects");
    library.Add(Clip("voice", 1.0), "voices");
  }
  void Run(int frames, float step) {
    for (int i = 0; i < frames; ++i) sounds.Update(step);
  }
  RecordingBackend backend;
  ClipLibrary library;
  SoundManager sounds{backend, library};
};

TEST_F(SoundManagerTest, DelayCountsTheSecondsPassedToUpdate) {
  struct Case {
    float delay;
    float step;
    std::int64_t frame;  // frames polled before the play was started
  };
  const Case cases[] = {
      {0.0f, 0.1f, 0},     // at once, inside the call
      {0.25f, 0.125f, 1},  // due on the second Update
      {0.3f, 0.1f, 2},     // 0.1f three times falls a hair short of 0.3f; still the third Update
      {0.5f, 0.05f, 9},    // slowed game time: ten short steps
      {0.01f, 0.1f, 0},    // shorter than a frame: the next Update
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    RecordingBackend recording;
    SoundManager manager(recording, library);
    const AudioSource source = manager.PlaySfx("click", false, c.delay);
    // A waiting sound already has a live handle, although IsPlaying stays false until it starts.
    EXPECT_TRUE(source);
    // The limit of 100 frames ends the loop if the play never starts, and the assertion after it
    // reports that.
    for (int frame = 0; recording.Plays().empty() && frame < 100; ++frame) {
      EXPECT_FALSE(source.IsPlaying());
      manager.Update(c.step);
    }
    ASSERT_EQ(recording.Plays().size(), 1u);
    // Within an Update, due sounds start before the frame is polled. With a delay of 0.25 and
    // steps of 0.125, the first Update polls one frame and the second starts the sound, so the
    // record says 1.
    EXPECT_EQ(recording.Plays()[0].frame, c.frame);
    EXPECT_TRUE(source.IsPlaying());
  }
}

TEST_F(SoundManagerTest, TellsWhenTheNextDelayedSoundStarts) {
  // Infinity is the answer when no sound is waiting.
  EXPECT_EQ(sounds.SecondsToNextStart(), std::numeric_limits<float>::infinity());
  sounds.PlaySfx("click", false, 0.5f);
  sounds.PlaySfx("voice", false, 0.2f);
  sounds.PlaySfx("C4");  // at once: nothing to wait for
  EXPECT_FLOAT_EQ(sounds.SecondsToNextStart(), 0.2f);
  Run(1, 0.05f);
  EXPECT_FLOAT_EQ(sounds.SecondsToNextStart(), 0.15f);
  // Four steps of 0.05 make 0.2 seconds: the voice is due, and the click has 0.5 - 0.2 = 0.3 left.
  Run(3, 0.05f);
  EXPECT_FLOAT_EQ(sounds.SecondsToNextStart(), 0.3f);  // the voice started
  Run(6, 0.05f);
  EXPECT_EQ(sounds.SecondsToNextStart(), std::numeric_limits<float>::infinity());
}

TEST_F(SoundManagerTest, DelayedPlaysStartInDueOrder) {
  sounds.PlaySfx("voice", false, 0.2f);
  sounds.PlaySfx("click", false, 0.1f);
  sounds.PlaySfx("C4", false, 0.1f);
  // One long step makes all three due together. They still start by due time, and the two due at
  // 0.1 keep the order of their calls, click before C4.
  sounds.Update(0.5f);
  EXPECT_EQ(backend.ClipNames(), (std::vector<std::string>{"click", "C4", "voice"}));
}

TEST_F(SoundManagerTest, EndCallbackRunsOnceOnTheMainThreadHoweverTheSoundEnds) {
  enum class Ending { Finished, Stopped, StoppedWhileWaiting };
  for (Ending ending : {Ending::Finished, Ending::Stopped, Ending::StoppedWhileWaiting}) {
    SCOPED_TRACE(static_cast<int>(ending));
    RecordingBackend recording;
    SoundManager manager(recording, library);
    int calls = 0;
    bool onMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    // A delay of one second outlasts the first Update, so Stop meets a sound that has not started
    // yet.
    const float delay = ending == Ending::StoppedWhileWaiting ? 1.0f : 0.0f;
    const AudioSource source = manager.PlaySfx("click", false, delay, kDefault, kDefault, [&] {
      ++calls;
      onMainThread = std::this_thread::get_id() == mainThread;
    });
    manager.Update(0.1f);
    EXPECT_EQ(calls, 0);
    switch (ending) {
      case Ending::Finished: break;
      case Ending::Stopped:
      case Ending::StoppedWhileWaiting: source.Stop(); break;
    }
    if (ending != Ending::Finished) {
      EXPECT_FALSE(source);
    }
    // Two seconds cover both the 0.25 s clip and the one-second delay, so a callback that ran a
    // second time would be counted.
    for (int frame = 0; frame < 20; ++frame) manager.Update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(source);
  }
}

TEST_F(SoundManagerTest, SoundEndsAfterItsLengthAtItsPitch) {
  int calls = 0;
  // At pitch 2 the 0.25 s clip lasts 0.125 s. The first Update does not count, the second brings
  // 0.1 s and the third 0.15 s, which is past the end.
  const AudioSource source = sounds.PlaySfx("click", false, 0, kDefault, 2.0f, [&] { ++calls; });
  sounds.Update(0.1f);  // the frame it started in does not count
  sounds.Update(0.1f);
  EXPECT_TRUE(source.IsPlaying());
  sounds.Update(0.05f);  // 0.25 s at double speed
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(source);
}

TEST_F(SoundManagerTest, LoopNeverEndsUntilStopped) {
  int calls = 0;
  const AudioSource source = sounds.PlaySfx("click", true, 0, kDefault, kDefault, [&] { ++calls; });
  // This passes 100 seconds, 400 times the length of the clip.
  Run(200, 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(backend.Plays()[0].loop);
  source.Stop();
  sounds.Update(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SoundManagerTest, MissingClipLogsAndPlaysNothing) {
  LogCapture capture;
  bool called = false;
  EXPECT_FALSE(sounds.PlaySfx("nothing", false, 0, kDefault, kDefault, [&] { called = true; }));
  EXPECT_FALSE(sounds.PlayCappedSfx("nothing", "id"));
  EXPECT_EQ(sounds.GroupOfClip("nothing"), "");
  Run(5, 0.1f);
  // Each of the three calls above logs once, and the five Updates add nothing.
  EXPECT_EQ(capture.Count("sound clip not found: nothing"), 3);
  EXPECT_TRUE(backend.Plays().empty());
  EXPECT_FALSE(called);
}

TEST_F(SoundManagerTest, CappedPlaysStopTheOldestAtTheCap) {
  struct Case {
    int cap;  // 0: the default
    int plays;
    int playing;
  };
  // A cap of -3 acts as a cap of 1, so the newest of the three plays is still heard.
  const Case cases[] = {{0, 2, 2}, {0, 5, SoundManager::kDefaultCap}, {1, 4, 1}, {6, 5, 5}, {-3, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    RecordingBackend recording;
    SoundManager manager(recording, library);
    if (c.cap != 0) manager.SetCap("hits", c.cap);
    std::vector<AudioSource> sources;
    for (int i = 0; i < c.plays; ++i) sources.push_back(manager.PlayCappedSfx("click", "hits"));
    // Caps are counted by id, so this play neither stops a hit nor is stopped by one.
    const AudioSource other = manager.PlayCappedSfx("C4", "other");
    manager.Update(0.01f);
    // The newest plays survive: with 4 plays and a cap of 1, only index 3 satisfies i >= 4 - 1.
    for (int i = 0; i < c.plays; ++i) EXPECT_EQ(sources[i].IsPlaying(), i >= c.plays - c.playing) << i;
    EXPECT_TRUE(other.IsPlaying());
    // Reaching the cap never refuses a play; room is made by stopping an older one, so the backend
    // sees them all.
    EXPECT_EQ(recording.Plays().size(), static_cast<std::size_t>(c.plays + 1));
  }
}

TEST_F(SoundManagerTest, GroupOfClipIsTheGroupItWasAddedWith) {
  EXPECT_EQ(sounds.GroupOfClip("C4"), "notes");
  EXPECT_EQ(sounds.GroupOfClip("click"), "effects");
  EXPECT_EQ(sounds.GroupOfClip("voice"), "voices");
}

TEST_F(SoundManagerTest, NotesAndEffectsHaveTheirOwnVolumesAndMuteSilencesEffectsOnly) {
  struct Case {
    const char* clip;
    bool muted;
    float notesVolume;
    float effectsVolume;
    float volume;
    float heard;
  };
  const Case cases[] = {
      {"C4", false, 1, 1, kDefault, 1},
      {"C4", true, 0.5f, 1, 0.8f, 0.4f},  // mute leaves notes alone
      {"click", false, 0.5f, 0.25f, 1, 0.25f},
      {"click", true, 1, 1, 1, 0},
      {"voice", true, 1, 1, 1, 0},  // every group but the notes is an effect
      {"voice", false, 0, 0.5f, 0.5f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " muted " << c.muted);
    RecordingBackend recording;
    SoundManager manager(recording, library);
    manager.SetEffectsMuted(c.muted);
    manager.SetNotesVolume(c.notesVolume);
    manager.SetEffectsVolume(c.effectsVolume);
    manager.PlaySfx(c.clip, true, 0, c.volume);
    ASSERT_EQ(recording.Plays().size(), 1u);
    // The heard volume is the play's own times that of its kind: C4 at 0.8 under a notes volume of
    // 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(recording.Plays()[0].volume, c.heard);
  }
}

TEST_F(SoundManagerTest, VolumeChangesReachSoundsAlreadyPlaying) {
  const AudioSource loop = sounds.PlaySfx("click", true, 0, 0.5f);
  const AudioSource note = sounds.PlaySfx("C4", true);
  const VoiceId loopVoice = backend.Plays()[0].voice, noteVoice = backend.Plays()[1].voice;
  sounds.SetEffectsMuted(true);
  EXPECT_FLOAT_EQ(backend.VolumeOf(loopVoice), 0);
  EXPECT_FLOAT_EQ(backend.VolumeOf(noteVoice), 1);
  sounds.SetEffectsMuted(false);
  sounds.SetEffectsVolume(0.5f);
  sounds.SetNotesVolume(0.2f);
  // The loop keeps its own volume of 0.5 through the mute, and the new effects volume multiplies
  // it: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(backend.VolumeOf(loopVoice), 0.25f);
  EXPECT_FLOAT_EQ(backend.VolumeOf(noteVoice), 0.2f);
  EXPECT_TRUE(loop.IsPlaying());
}

TEST_F(SoundManagerTest, TheNotesMuteSilencesNotesOnlyAndKeepsTheirVolume) {
  const AudioSource loop = sounds.PlaySfx("click", true);
  const AudioSource note = sounds.PlaySfx("C4", true);
  const VoiceId loopVoice = backend.Plays()[0].voice, noteVoice = backend.Plays()[1].voice;
  sounds.SetNotesVolume(0.6f);
  sounds.SetNotesMuted(true);
  EXPECT_FLOAT_EQ(backend.VolumeOf(noteVoice), 0);
  EXPECT_FLOAT_EQ(backend.VolumeOf(loopVoice), 1);
  sounds.PlaySfx("C4");
  EXPECT_FLOAT_EQ(backend.Plays().back().volume, 0);  // a new note starts silent too
  sounds.SetNotesMuted(false);
  EXPECT_FLOAT_EQ(backend.VolumeOf(noteVoice), 0.6f);
  // The muted note kept running at volume 0, which is why it can be heard again without a new
  // play.
  EXPECT_TRUE(note.IsPlaying());
}

TEST_F(SoundManagerTest, DefaultAndOutOfRangeVolumeAndPitch) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    float volume, pitch;
    float expectedVolume, expectedPitch;
  };
  // Finite values are clamped, so a volume of 7 becomes 1 and -1 becomes 0. NaN and the infinities
  // fall back to 1 instead, even minus infinity, which a clamp would turn into 0.
  const Case cases[] = {
      {kDefault, kDefault, 1, 1},
      {0.3f, 1.5f, 0.3f, 1.5f},
      {7, 100, 1, SoundManager::kMaxPitch},
      {-1, 0, 0, SoundManager::kMinPitch},
      {kNan, kInf, 1, 1},
      {-kInf, kNan, 1, 1},
  };
  LogCapture capture;
  for (const Case& c : cases) sounds.PlaySfx("click", false, 0, c.volume, c.pitch);
  ASSERT_EQ(backend.Plays().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FLOAT_EQ(backend.Plays()[i].volume, cases[i].expectedVolume) << i;
    EXPECT_FLOAT_EQ(backend.Plays()[i].pitch, cases[i].expectedPitch) << i;
  }
  // The last two rows hold two such values each; kDefault is not reported.
  EXPECT_EQ(capture.Count("is not a number"), 4);
}

TEST_F(SoundManagerTest, StaleHandleNeverReachesTheSoundThatReusedItsSlot) {
  const AudioSource first = sounds.PlaySfx("click");
  first.Stop();
  // The Update lets the manager let go of the first sound, so the next play can take its slot
  // while the old handle is still held.
  sounds.Update(0.1f);
  const AudioSource second = sounds.PlaySfx("click", true);
  first.Stop();
  EXPECT_FALSE(first);
  EXPECT_TRUE(second.IsPlaying());
}

TEST_F(SoundManagerTest, EndCallbackMayPlayTheNextSound) {
  int chained = 0;
  // The callback names itself, so it is a std::function captured by reference, and it must live
  // until the last Update that may call it.
  std::function<void()> again = [&] {
    if (++chained < 3) sounds.PlaySfx("click", false, 0, kDefault, kDefault, again);
  };
  sounds.PlaySfx("click", false, 0, kDefault, kDefault, again);
  Run(30, 0.1f);
  EXPECT_EQ(chained, 3);
  // The first play comes from the test, and the callback adds one at counts 1 and 2 but none at 3,
  // which makes three.
  EXPECT_EQ(backend.Plays().size(), 3u);
}

TEST_F(SoundManagerTest, HandleOutlivesItsManager) {
  AudioSource source;
  {
    SoundManager manager(backend, library);
    source = manager.PlaySfx("click", true);
    EXPECT_TRUE(source);
  }
  EXPECT_FALSE(source);
  source.Stop();
  // The clip loops and would not end by itself, so its silence shows that the manager stopped it
  // on destruction. The backend belongs to the fixture and can still be asked.
  EXPECT_FALSE(backend.IsPlaying(backend.Plays()[0].voice));
}

}  // namespace
}  // namespace engine
