/*
 * Checks how clips are added to a library and found again by name. Clips come from a synthesis
 * function or from a background job, and Find() returns an entry with the clip and its group, or
 * null. One test goes on through SoundManager to a recording backend to see which clip is really
 * played.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/clip_library.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"
#include "support/no_spare_threads.h"

namespace engine {
namespace {

// A short sound for tests that care about names and groups rather than content.
void Blip(SynthBuffer& buffer) { buffer.Add(Tone(Waveform::Sine, 1200).For(0.05f)); }

TEST(ClipLibraryTest, SynthesizedClipsAreFoundByNameWithTheirGroup) {
  ClipLibrary library;
  library.AddSynthesized("blip", "effects", Blip);
  const ClipLibrary::Entry* entry = library.Find("blip");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->group, "effects");
  EXPECT_EQ(entry->clip->name, "blip");
  // The clip is longer than the tone's 0.05 s because the default envelope's release is added at
  // the end.
  EXPECT_NEAR(entry->clip->Seconds(), 0.05 + AdsrEnvelope{}.release, 1e-3);
  EXPECT_EQ(library.Find("blop"), nullptr);
}

TEST(ClipLibraryTest, NoteClipsAreFoundByEitherSpelling) {
  ClipLibrary library;
  library.AddSynthesized("C#4", std::string(ClipLibrary::kNotesGroup), Blip);
  // C#4 and Db4 are the same pitch. The clip keeps the name it was added under, whichever spelling
  // finds it.
  for (const char* name : {"C#4", "Db4"}) {
    const ClipLibrary::Entry* entry = library.Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->clip->name, "C#4");
  }
  EXPECT_EQ(library.Find("D4"), nullptr);

  RecordingBackend backend;
  SoundManager sounds(backend, library);
  sounds.PlaySfx("Db4");
  EXPECT_EQ(backend.ClipNames(), std::vector<std::string>{"C#4"});
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own mappings do not fit under such a cap
// The exit code of clips asked for in the background when no thread can be made.
[[noreturn]] void MakeInTheBackgroundWithoutAThread() {
  // Exit code 2 means the set-up failed and 1 that the clip was not found, so a failing run tells
  // them apart.
  if (!testing_support::LeaveNoRoomForThreads()) std::_Exit(2);
  ClipLibrary library;
  library.AddInBackground([] { return std::vector<ClipLibrary::Made>{{AudioClip{"blip", {1, 2}}, "effects"}}; });
  std::_Exit(library.Find("blip") ? 0 : 1);
}

TEST(ClipLibraryTest, ClipsAskedForInTheBackgroundComeWhenNoThreadCanBeMade) {
  // The thread limit must not reach the other tests, so the body runs in a child process; this
  // style starts the test program afresh for it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(MakeInTheBackgroundWithoutAThread(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(ClipLibraryTest, ReplacedClipLivesOnWhileShared) {
  ClipLibrary library;
  library.AddSynthesized("blip", "effects", Blip);
  // This shared pointer keeps the first clip alive after its entry is replaced, so its length can
  // still be compared below.
  const std::shared_ptr<const AudioClip> old = library.Find("blip")->clip;
  library.AddSynthesized("blip", "voices", [](SynthBuffer& buffer) { buffer.Add(Tone().For(0.5f)); });
  EXPECT_EQ(library.Size(), 1u);
  EXPECT_EQ(library.Find("blip")->group, "voices");
  EXPECT_GT(library.Find("blip")->clip->Frames(), old->Frames());
}

TEST(ClipLibraryTest, ClipWithoutNameIsRefused) {
  ClipLibrary library;
  LogCapture capture;
  library.AddSynthesized("", "effects", Blip);
  EXPECT_EQ(library.Size(), 0u);
  EXPECT_TRUE(capture.Contains("without a name"));
}

}  // namespace
}  // namespace engine
