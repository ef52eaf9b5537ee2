/*
 * Checks that ClipLibrary finds synthesized clips by name together with their group, and that
 * SoundManager plays what it finds. Adding a name again replaces the entry, but holders of the old
 * clip keep it alive.
 */
#include <gtest/gtest.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/recording_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/base/log.h"

namespace engine {
namespace {

void Blip(SynthBuffer& buffer) { buffer.Add(Tone(Waveform::Sine, 1200).For(0.05f)); }

TEST(ClipLibraryTest, SynthesizedClipsAreFoundByNameWithTheirGroup) {
  ClipLibrary library;
  library.AddSynthesized("blip", "effects", Blip);
  const ClipLibrary::Entry* entry = library.Find("blip");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->group, "effects");
  EXPECT_EQ(entry->clip->name, "blip");
  // The clip lasts for the tone plus the release of the default envelope. The tolerance of a
  // millisecond leaves room for rounding to whole frames.
  EXPECT_NEAR(entry->clip->Seconds(), 0.05 + AdsrEnvelope{}.release, 1e-3);
  EXPECT_EQ(library.Find("blop"), nullptr);
}

TEST(ClipLibraryTest, NoteClipsAreFoundByEitherSpelling) {
  ClipLibrary library;
  library.AddSynthesized("C#4", std::string(ClipLibrary::kNotesGroup), Blip);
  for (const char* name : {"C#4", "Db4"}) {
    const ClipLibrary::Entry* entry = library.Find(name);
    ASSERT_NE(entry, nullptr) << name;
    // Db4 is an alias for the lookup; the clip keeps the name it was added under, and that name is
    // what the backend receives below.
    EXPECT_EQ(entry->clip->name, "C#4");
  }
  EXPECT_EQ(library.Find("D4"), nullptr);

  RecordingBackend backend;
  SoundManager sounds(backend, library);
  sounds.PlaySfx("Db4");
  EXPECT_EQ(backend.ClipNames(), std::vector<std::string>{"C#4"});
}

TEST(ClipLibraryTest, ReplacedClipLivesOnWhileShared) {
  ClipLibrary library;
  library.AddSynthesized("blip", "effects", Blip);
  // This shared pointer keeps the first clip valid after the library has replaced it, so its
  // length can still be compared.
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
