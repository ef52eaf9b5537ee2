/*
 * Renders piano notes from a SoundFont and checks them twice: as raw clips, and as a library
 * filled through a cache file on disk. The first suite renders the whole keyboard once and shares
 * the clips, which its tests reach by key index. The second gives each test its own folder and
 * plants an intact, damaged or partial cache there to see whether it is used or replaced. Tiny
 * marked clips stand in for real notes, so a cache read can be told from a fresh rendering. Both
 * suites skip when the SoundFont is not installed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/audio/clip_cache.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/note_name.h"
#include "engine/audio/piano_renderer.h"
#include "engine/audio/signal_probe.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// Both end keys count, hence the + 1. Clip i of a full rendering belongs to key kLowestNoteKey +
// i.
constexpr std::size_t kKeys = kHighestNoteKey - kLowestNoteKey + 1;

// The keys are rendered once for the whole suite.
class PianoNotesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The pointer stays null when the file is absent, and SetUp turns that into a skip for each
    // test.
    if (std::filesystem::exists(kSoundFont)) notes = new std::vector<AudioClip>(PianoRenderer::RenderAll(kSoundFont));
  }
  static void TearDownTestSuite() {
    delete notes;
    // Should the suite be set up again in the same process, as with --gtest_repeat, SetUp must not
    // find a dangling pointer.
    notes = nullptr;
  }
  void SetUp() override {
    if (!notes) GTEST_SKIP() << kSoundFont << " is not installed";
  }
  // The name must be one that NoteKey knows, because its result is dereferenced unchecked.
  static const AudioClip& Note(std::string_view name) { return (*notes)[*NoteKey(name) - kLowestNoteKey]; }

  static std::vector<AudioClip>* notes;
};
std::vector<AudioClip>* PianoNotesTest::notes = nullptr;

TEST_F(PianoNotesTest, EveryKeyIsRenderedToACommonPeakAndEndsInSilence) {
  ASSERT_EQ(notes->size(), kKeys);
  const int peak = static_cast<int>(std::lround(PianoRenderer::kPeak * 32767));
  const auto rendered = static_cast<std::size_t>((PianoRenderer::kHoldSeconds + PianoRenderer::kReleaseSeconds) *
                                                 AudioClip::kSampleRate);
  for (std::size_t i = 0; i < kKeys; ++i) {
    const AudioClip& clip = (*notes)[i];
    SCOPED_TRACE(clip.name);
    EXPECT_EQ(clip.name, NoteName(kLowestNoteKey + static_cast<int>(i)));
    // Only the silent start is dropped: at most one 10 ms stretch.
    EXPECT_LE(clip.Frames(), rendered);
    EXPECT_GT(clip.Frames(), rendered - 480);
    // Sounding from the first frames, so a touched key is heard in the buffer it is played in.
    EXPECT_GT(probe::Peak(clip, 0, 32), peak / 500);
    EXPECT_NEAR(probe::Peak(clip), peak, 1);
    // With no end given the probe runs to the end of the clip, so starting at the last frame
    // examines that frame alone.
    EXPECT_EQ(probe::Peak(clip, clip.Frames() - 1), 0);
    // A natural release: well below the peak before the final fade begins.
    EXPECT_LT(probe::Peak(clip, clip.Frames() - 2400, clip.Frames() - 960), peak / 4);
  }
}

TEST_F(PianoNotesTest, KeysSoundAtTheirPitch) {
  struct Case {
    const char* name;
    double hz;
  };
  for (const Case& c : {Case{"A2", 110.0}, Case{"C4", 261.63}, Case{"A4", 440.0}, Case{"C6", 1046.5}}) {
    SCOPED_TRACE(c.name);
    const AudioClip& clip = Note(c.name);
    EXPECT_GT(probe::Peak(clip, 4800, 24000), 0.1 * 32767);
    // The 3% tolerance is narrower than a semitone, which is about 6%: A4 may read from 426.8 to
    // 453.2 Hz, while its neighbours lie near 415 and 466.
    EXPECT_NEAR(probe::EstimateHz(clip, 4800, 9600), c.hz, c.hz * 0.03);
  }
}

TEST_F(PianoNotesTest, AreTheSameWhateverTheNumberOfThreads) {
  const std::vector<AudioClip> alone = PianoRenderer::RenderAll(kSoundFont, 1);
  ASSERT_EQ(alone.size(), kKeys);
  for (std::size_t i = 0; i < kKeys; ++i) {
    SCOPED_TRACE(alone[i].name);
    EXPECT_EQ(alone[i].name, (*notes)[i].name);
    // Comparing inside EXPECT_TRUE keeps a failure to one message instead of a dump of samples.
    EXPECT_TRUE(alone[i].samples == (*notes)[i].samples) << "the note differs from the one rendered by several threads";
  }
}

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer reserves far more address space than any cap
// The exit code of rendering every key within `cap` bytes of address space.
[[noreturn]] void RenderWithin(rlim_t cap) {
  const rlimit limit{cap, cap};
  // Code 2 tells a refused limit from code 1, a wrong number of clips; the test accepts neither.
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  std::_Exit(PianoRenderer::RenderAll(kSoundFont).size() == kKeys ? 0 : 1);
}

// A first start renders every key within an address space the smallest machines allow.
TEST_F(PianoNotesTest, AreRenderedWithinASmallAddressSpace) {
  // In this style the child starts the test binary afresh instead of continuing from a fork, and
  // the cap is set in the child alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RenderWithin(1536ull << 20), ::testing::ExitedWithCode(0), "");
}
#endif

class PianoLibraryTest : public ::testing::Test {
 protected:
  PianoLibraryTest()
      : folder(std::filesystem::temp_directory_path() /
               ("lumo_piano_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(folder);
  }
  ~PianoLibraryTest() override { std::filesystem::remove_all(folder); }
  void SetUp() override {
    if (!std::filesystem::exists(kSoundFont)) GTEST_SKIP() << kSoundFont << " is not installed";
  }
  std::filesystem::path CacheFile() const { return folder / ClipLibrary::kCacheFileName; }

  // A cache of this SoundFont holding tiny marked clips in place of the real ones.
  void WriteMarkedCache() const {
    std::vector<AudioClip> marked;
    for (int key = kLowestNoteKey; key <= kHighestNoteKey; ++key) {
      // The key number is the sample value, so C4, key 60, becomes twenty samples of 60, the
      // pattern IsMarked looks for.
      marked.push_back(AudioClip{NoteName(key), std::vector<std::int16_t>(20, static_cast<std::int16_t>(key))});
    }
    ASSERT_TRUE(ClipCache::Write(CacheFile(), PianoRenderer::Fingerprint(kSoundFont), marked));
  }
  static bool IsMarked(const ClipLibrary& library) {
    const ClipLibrary::Entry* c4 = library.Find("C4");
    return c4 && c4->clip->samples == std::vector<std::int16_t>(20, 60);
  }

  const std::filesystem::path folder;
};

TEST_F(PianoLibraryTest, RendersOnceThenReadsTheCache) {
  ClipLibrary first;
  ASSERT_TRUE(first.AddPianoNotes(kSoundFont, folder));
  EXPECT_EQ(first.Size(), kKeys);
  EXPECT_EQ(first.Find("C1")->group, ClipLibrary::kNotesGroup);
  ASSERT_TRUE(std::filesystem::exists(CacheFile()));

  ClipLibrary second;
  ASSERT_TRUE(second.AddPianoNotes(kSoundFont, folder));
  for (const char* name : {"A0", "C4", "Bb5", "C8"}) {
    // Equal samples show that nothing is lost on the way through the file; that the file is really
    // read is proved by the marked clips in the next test.
    EXPECT_EQ(second.Find(name)->clip->samples, first.Find(name)->clip->samples) << name;
  }
}

TEST_F(PianoLibraryTest, AnIntactCacheIsUsedAsItIs) {
  WriteMarkedCache();
  ClipLibrary library;
  ASSERT_TRUE(library.AddPianoNotes(kSoundFont, folder));
  EXPECT_TRUE(IsMarked(library));
}

TEST_F(PianoLibraryTest, ADamagedCacheIsRenderedAgainAndRewritten) {
  WriteMarkedCache();
  std::string bytes;
  {
    std::ifstream in(CacheFile(), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // One flipped bit in the middle leaves the length as it was, so the damage shows only in the
  // content.
  bytes[bytes.size() / 2] ^= 0x40;
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the library reads it.
  std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << bytes;

  LogCapture capture;
  ClipLibrary library;
  ASSERT_TRUE(library.AddPianoNotes(kSoundFont, folder));
  EXPECT_TRUE(capture.Contains("stale or damaged"));
  EXPECT_FALSE(IsMarked(library));
  // A real note is longer than a second, whereas a marked clip holds only 20 samples.
  for (const char* key : {"A0", "C4"}) EXPECT_GT(library.Find(key)->clip->Frames(), AudioClip::kSampleRate) << key;
  const auto rewritten = ClipCache::Read(CacheFile(), PianoRenderer::Fingerprint(kSoundFont));
  ASSERT_TRUE(rewritten.has_value());
  EXPECT_EQ(rewritten->size(), kKeys);
}

TEST_F(PianoLibraryTest, ACacheMissingKeysIsRenderedAgain) {
  // The single clip carries the C4 mark, so IsMarked would notice if this readable but incomplete
  // cache were used.
  std::vector<AudioClip> partial = {{"C4", std::vector<std::int16_t>(20, 60)}};
  ASSERT_TRUE(ClipCache::Write(CacheFile(), PianoRenderer::Fingerprint(kSoundFont), partial));
  ClipLibrary library;
  ASSERT_TRUE(library.AddPianoNotes(kSoundFont, folder));
  EXPECT_EQ(library.Size(), kKeys);
  EXPECT_FALSE(IsMarked(library));
}

TEST(PianoSoundFontTest, MissingOrUnusableSoundFontLeavesTheNotesOut) {
  const std::filesystem::path bogus = std::filesystem::temp_directory_path() /
                                      ("lumo_bogus_" + std::to_string(getpid()) + ".sf2");
  // The file exists but holds plain text, so it passes the not-found check and fails as a
  // SoundFont, which the second case tells apart by its message.
  std::ofstream(bogus) << "this is not a SoundFont";
  struct Case {
    std::string path;
    const char* logged;
  };
  for (const Case& c : {Case{"/nonexistent/piano.sf2", "SoundFont not found: /nonexistent/piano.sf2"},
                        Case{bogus.string(), "has no usable piano"}}) {
    SCOPED_TRACE(c.path);
    Debug::SetQuiet(true);
    LogCapture capture;
    ClipLibrary library;
    EXPECT_FALSE(library.AddPianoNotes(c.path, {}));
    Debug::SetQuiet(false);
    EXPECT_EQ(library.Size(), 0u);
    EXPECT_TRUE(capture.Contains(c.logged));
  }
  std::filesystem::remove(bogus);
}

}  // namespace
}  // namespace engine
