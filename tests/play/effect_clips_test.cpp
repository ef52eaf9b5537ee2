/*
 * Checks the game's sound clips by measuring their samples: names, groups, length, loudness and
 * how far the companion voices differ. The suite fills one clip library before its first test, and
 * the tests only read it. Names come from two places, the table of SoundSFX and the literals found
 * in the source tree. Loudness is judged twice, against a constant and, where the sound font is
 * installed, against piano notes rendered on the spot.
 */
#include "play/effect_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/note_name.h"
#include "engine/audio/piano_renderer.h"
#include "play/clip_loudness.h"
#include "ui/sound_sfx.h"

namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Clip names the game's sources spell out: every "lumo_..." literal.
std::set<std::string> ClipNamesInSources() {
  const std::filesystem::path src = std::filesystem::path(LUMO_TEST_DATA_DIR).parent_path() / "src";
  // Only names written out whole between quotes match, so one pieced together at run time is not
  // found here. Group 1 leaves the quotes out, and the set folds repeated names into one.
  const std::regex literal("\"(lumo_[a-z0-9_]+)\"");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

float Decibels(float ratio) { return 20 * std::log10(ratio); }

class EffectClipsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EffectClips::Register(library); }
  static const engine::AudioClip& Clip(const std::string& name) {
    const engine::ClipLibrary::Entry* entry = library.Find(name);
    EXPECT_NE(entry, nullptr) << name;
    return *entry->clip;
  }
  static std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const auto& [index, name] : SoundSFX::dicString()) names.push_back(name);
    return names;
  }
  static engine::ClipLibrary library;
};
engine::ClipLibrary EffectClipsTest::library;

TEST_F(EffectClipsTest, EveryClipTheCodeNamesIsThere) {
  const std::set<std::string> named = ClipNamesInSources();
  // Shows that the scan reached the sources: with an empty set the first loop below would pass
  // without checking a name.
  EXPECT_TRUE(named.contains("lumo_lobby_signal"));
  for (const std::string& name : named) EXPECT_NE(library.Find(name), nullptr) << name;
  for (const std::string& name : AllNames()) EXPECT_NE(library.Find(name), nullptr) << name;
}

TEST_F(EffectClipsTest, VoicesAndEffectsKeepToTheirGroups) {
  for (const auto& [index, name] : SoundSFX::dicString()) {
    const int i = static_cast<int>(index);
    // Both ends belong to the voices, so the test relies on these indices standing in one unbroken
    // run.
    const bool voice = i >= static_cast<int>(SFXIndex::GameStartButton_0) && i <= static_cast<int>(SFXIndex::GameStartButton_16);
    EXPECT_EQ(library.Find(name)->group, voice ? EffectClips::kVoicesGroup : EffectClips::kEffectsGroup) << name;
  }
}

TEST_F(EffectClipsTest, ClipsAreShortAndLevelledWithoutClipping) {
  for (const std::string& name : AllNames()) {
    const engine::AudioClip& clip = Clip(name);
    EXPECT_GT(clip.Seconds(), 0.03) << name;
    EXPECT_LT(clip.Seconds(), 1.2) << name;
    // One decibel either way lets the ratio lie between about 0.89 and 1.12.
    EXPECT_NEAR(Decibels(ClipLoudness(clip) / EffectClips::kPianoLoudness), 0, 1.0) << name;
    // The limiter stays out of the way: its knee is half of the ceiling.
    EXPECT_LT(ClipPeak(clip), engine::SynthBuffer::kCeiling * 0.9f) << name;
  }
}

// A coarse fingerprint: zero crossings per 40 ms slice, and the length.
std::vector<double> Fingerprint(const engine::AudioClip& clip) {
  constexpr std::size_t kSlice = engine::AudioClip::kSampleRate / 25;
  // The length counts in hundredths of a second, so 10 ms weighs as much as one crossing in one
  // slice; a difference in length alone would have to exceed 0.2 s to give a distance over 20.
  std::vector<double> print{clip.Seconds() * 100};
  for (std::size_t start = 0; start + kSlice <= clip.Frames(); start += kSlice) {
    int crossings = 0;
    for (std::size_t i = start + 1; i < start + kSlice; ++i) {
      // Frames hold two interleaved samples and only the first of each is read. Zero counts as
      // positive, so digital silence gives no crossings.
      crossings += (clip.samples[i * 2] >= 0) != (clip.samples[(i - 1) * 2] >= 0);
    }
    print.push_back(crossings);
  }
  return print;
}

// Euclidean distance. The shorter print is padded with zeros, so the extra slices of a longer clip
// count in full.
double Distance(std::vector<double> a, std::vector<double> b) {
  const std::size_t n = std::max(a.size(), b.size());
  a.resize(n, 0);
  b.resize(n, 0);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return std::sqrt(sum);
}

TEST_F(EffectClipsTest, EveryCompanionHasItsOwnVoice) {
  std::vector<std::vector<double>> prints;
  for (int v = 0; v < 17; ++v) {
    const auto index = static_cast<SFXIndex>(static_cast<int>(SFXIndex::GameStartButton_0) + v);
    prints.push_back(Fingerprint(Clip(SoundSFX::dicString().at(index))));
  }
  for (int a = 0; a < 17; ++a) {
    for (int b = a + 1; b < 17; ++b) EXPECT_GT(Distance(prints[a], prints[b]), 20) << "voices " << a << " and " << b;
  }
}

TEST_F(EffectClipsTest, EffectsAreAsLoudAsThePianoNotes) {
  if (!std::filesystem::exists(kSoundFont)) GTEST_SKIP() << kSoundFont << " is not installed";
  const std::vector<engine::AudioClip> notes = engine::PianoRenderer::RenderAll(kSoundFont);
  ASSERT_FALSE(notes.empty());
  // The keys an octave either side of middle C, where melodies live.
  std::vector<float> loudness;
  for (const engine::AudioClip& note : notes) {
    const auto key = engine::NoteKey(note.name);
    if (key && *key >= *engine::NoteKey("C3") && *key < *engine::NoteKey("C6")) loudness.push_back(ClipLoudness(note));
  }
  ASSERT_GE(loudness.size(), 3u);
  std::sort(loudness.begin(), loudness.end());
  // The median, so a few odd notes hardly shift it; with an even count it is the upper of the
  // middle two.
  const float piano = loudness[loudness.size() / 2];
  EXPECT_NEAR(Decibels(piano / EffectClips::kPianoLoudness), 0, 1.5) << "piano loudness " << piano;
  float pianoPeak = 0;
  for (const engine::AudioClip& note : notes) pianoPeak = std::max(pianoPeak, ClipPeak(note));
  for (const std::string& name : AllNames()) {
    EXPECT_NEAR(Decibels(ClipLoudness(Clip(name)) / piano), 0, 2.0) << name;
    // 4 dB allows about 1.58 times the loudest peak of all the notes, not just of the middle keys.
    EXPECT_LT(Decibels(ClipPeak(Clip(name)) / pianoPeak), 4.0) << name;
  }
}

}  // namespace
