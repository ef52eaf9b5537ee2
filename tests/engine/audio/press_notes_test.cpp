/*
 * Checks that a press can start its notes the moment it arrives, ahead of the frame that handles
 * it, without a note starting twice. Tests arm areas with clip names, deliver a press through
 * Arrive, then call HandlePress with a callback that makes the frame's own plays. Those plays take
 * over voices already started for that press, and voices left unclaimed are stopped. The recording
 * backend lists plays in order, so tests compare clip names and find voices by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/audio/locked_backend.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_manager.h"

namespace engine {
namespace {

AudioClip Clip(std::string name) {
  return AudioClip{std::move(name), std::vector<std::int16_t>(AudioClip::kSampleRate * AudioClip::kChannels, 1000)};
}

// The pointer is fixed at 1, so presses built here are told apart by their stamps; tests that
// deliver several give each its own time.
PressNotes::Press At(Vec2 position, std::uint32_t timeMs = 100) { return {position, 1, timeMs}; }

// A board of one tile: the area from (100, 100) to (200, 300) starts C4 and E4.
class PressNotesTest : public ::testing::Test {
 protected:
  PressNotesTest() {
    library.Add(Clip("C4"), std::string(ClipLibrary::kNotesGroup));
    library.Add(Clip("E4"), std::string(ClipLibrary::kNotesGroup));
    library.Add(Clip("click"), "effects");
  }
  void ArmTile(std::vector<std::string> clips = {"C4", "E4"}) {
    sounds.ArmPresses({{{100, 100}, {200, 300}, std::move(clips)}});
  }
  std::vector<std::string> Played() const { return backend.ClipNames(); }

  RecordingBackend backend;
  ClipLibrary library;
  // The manager is built from the backend and the library, so both are declared before it and
  // destroyed after it.
  SoundManager sounds{backend, library};
};

TEST_F(PressNotesTest, APressInsideAnArmedAreaStartsItsNotesAndTheFrameTakesThemOver) {
  ArmTile();
  sounds.Presses().Arrive(At({150, 200}));
  ASSERT_EQ(Played(), (std::vector<std::string>{"C4", "E4"}));
  // The voices are noted before the frame runs, so the checks below can show that the handles took
  // over these very voices.
  const VoiceId c4 = backend.Plays()[0].voice, e4 = backend.Plays()[1].voice;
  AudioSource playedC4, playedE4;
  sounds.HandlePress(At({150, 200}), [&] {
    playedC4 = sounds.PlaySfx("C4");
    playedE4 = sounds.PlaySfx("E4");
  });
  EXPECT_EQ(Played(), (std::vector<std::string>{"C4", "E4"}));  // nothing started twice
  EXPECT_TRUE(playedC4.IsPlaying());
  EXPECT_TRUE(playedE4.IsPlaying());
  playedC4.Stop();  // the handle governs the voice the press started
  EXPECT_FALSE(backend.IsPlaying(c4));
  EXPECT_TRUE(backend.IsPlaying(e4));
}

TEST_F(PressNotesTest, NotesTheFrameDoesNotPlayAreStopped) {
  ArmTile();
  sounds.Presses().Arrive(At({150, 200}));
  AudioSource playedC4;
  sounds.HandlePress(At({150, 200}), [&] { playedC4 = sounds.PlaySfx("C4"); });
  // Still two plays: the frame's C4 took over the voice already sounding instead of adding a
  // third.
  ASSERT_EQ(backend.Plays().size(), 2u);
  EXPECT_TRUE(playedC4.IsPlaying());
  EXPECT_FALSE(backend.IsPlaying(backend.Plays()[1].voice));  // the frame judged E4 not due
}

TEST_F(PressNotesTest, APressStartsNothingAheadWhereNothingIsArmedForIt) {
  struct Case {
    const char* what;
    std::vector<std::string> clips;
    bool disarm;
    Vec2 at;
  };
  // The first point misses the area by one unit, as x is 201 and the right edge is 200. The last
  // lies inside, but click belongs to the effects group and only notes start ahead.
  const Case cases[] = {
      {"outside the area", {"C4"}, false, {201, 200}},
      {"after the frame's start took the arm back", {"C4"}, true, {150, 200}},
      {"an effect is never armed", {"click"}, false, {150, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingBackend recording;
    SoundManager manager(recording, library);
    manager.ArmPresses({{{100, 100}, {200, 300}, c.clips}});
    if (c.disarm) manager.Presses().Disarm();
    manager.Presses().Arrive(At(c.at));
    EXPECT_TRUE(recording.Plays().empty());
    // The frame's own play starts it then, as without the press path.
    manager.HandlePress(At(c.at), [&] { manager.PlaySfx(c.clips[0]); });
    EXPECT_EQ(recording.ClipNames(), c.clips);
  }
}

// A resize between the watch and the frame maps the same press elsewhere.
TEST_F(PressNotesTest, TheFrameFindsThePressByItsPointerAndStampWhereverItMapsIt) {
  ArmTile({"C4"});
  sounds.Presses().Arrive(At({150, 200}, 100));
  // The point (75, 100) lies outside the armed area, yet pointer 1 and stamp 100 match the
  // arrival, so C4 is taken over and not started again.
  sounds.HandlePress(At({75, 100}, 100), [&] { sounds.PlaySfx("C4"); });
  EXPECT_EQ(Played(), std::vector<std::string>{"C4"});
  EXPECT_TRUE(backend.IsPlaying(backend.Plays()[0].voice));
}

// A key stands at no point: it starts the area armed with it, and only that one.
TEST_F(PressNotesTest, AKeyStartsTheAreaArmedWithItsKeyAndTheFrameTakesItByKey) {
  sounds.ArmPresses({{{100, 100}, {200, 300}, {"C4"}, 'd'}, {{300, 100}, {400, 300}, {"E4"}, 'f'}});
  // The point (150, 200) lies inside the area armed with 'd', but the key 'f' decides, so E4
  // starts and C4 does not.
  const PressNotes::Press key{{150, 200}, 0, 100, 'f'};
  sounds.Presses().Arrive(key);
  ASSERT_EQ(Played(), std::vector<std::string>{"E4"});
  // Pointer and stamp equal those of the key press, but no key is given, so this press neither
  // claims E4 nor stops it; its C4 is a new play.
  sounds.HandlePress({{150, 200}, 0, 100}, [&] { sounds.PlaySfx("C4"); });  // the mouse, at the same stamp
  sounds.HandlePress(key, [&] { sounds.PlaySfx("E4"); });
  EXPECT_EQ(Played(), (std::vector<std::string>{"E4", "C4"}));
  EXPECT_TRUE(backend.IsPlaying(backend.Plays()[0].voice));
}

TEST_F(PressNotesTest, AnAreaIsSpentByItsFirstPress) {
  ArmTile({"C4"});
  sounds.Presses().Arrive(At({150, 200}, 100));
  // This point is inside the area too, but nothing has armed it again since the first press.
  sounds.Presses().Arrive(At({160, 210}, 101));
  EXPECT_EQ(Played(), std::vector<std::string>{"C4"});
}

TEST_F(PressNotesTest, MutedNotesStartSilentAndFollowTheNotesVolume) {
  sounds.SetNotesVolume(0.5f);
  ArmTile({"C4"});
  sounds.Presses().Arrive(At({150, 200}));
  EXPECT_FLOAT_EQ(backend.Plays()[0].volume, 0.5f);
  sounds.SetNotesMuted(true);
  ArmTile({"E4"});
  sounds.Presses().Arrive(At({150, 200}, 200));
  // A second entry exists at all because a muted note is still started, only at volume 0.
  EXPECT_FLOAT_EQ(backend.Plays()[1].volume, 0.0f);
}

TEST_F(PressNotesTest, APressTheGameNeverHandledIsStoppedWhenALaterOneIsClaimed) {
  ArmTile({"C4"});
  sounds.Presses().Arrive(At({150, 200}, 100));
  sounds.ArmPresses({{{300, 100}, {400, 300}, {"E4"}}});
  sounds.Presses().Arrive(At({350, 200}, 101));
  sounds.HandlePress(At({350, 200}, 101), [&] { sounds.PlaySfx("E4"); });
  ASSERT_EQ(Played(), (std::vector<std::string>{"C4", "E4"}));
  EXPECT_FALSE(backend.IsPlaying(backend.Plays()[0].voice));
  EXPECT_TRUE(backend.IsPlaying(backend.Plays()[1].voice));
}

// The delivering thread starts voices while the main thread plays, stops and polls.
TEST_F(PressNotesTest, PressesFromAnotherThreadShareTheLockedBackend) {
  auto recording = std::make_unique<RecordingBackend>();
  // The reference is taken before the move, since the pointer is handed to the locked backend; the
  // counts at the end are read through it.
  RecordingBackend& record = *recording;
  LockedBackend locked(std::move(recording));
  SoundManager manager(locked, library);
  constexpr int kPresses = 200;
  for (int i = 0; i < kPresses; ++i) {
    manager.ArmPresses({{{100, 100}, {200, 300}, {"C4"}}});
    std::thread input([&] { manager.Presses().Arrive(At({150, 200}, static_cast<std::uint32_t>(i))); });
    manager.PlaySfx("E4").Stop();
    manager.Update(0.01f);
    // The join comes before the claim so that the press has arrived by then, and before i changes,
    // because the thread reads i by reference.
    input.join();
    manager.HandlePress(At({150, 200}, static_cast<std::uint32_t>(i)), [&] { manager.PlaySfx("C4"); });
  }
  int c4 = 0;
  for (const std::string& clip : record.ClipNames()) c4 += clip == "C4";
  // A press started ahead and then again by its frame would push the count above 200.
  EXPECT_EQ(c4, kPresses);
}

}  // namespace
}  // namespace engine
