/*
 * Checks the preview that renders a score as sound without the game. PreviewNotes turns a chart
 * into keys with times in seconds, PreviewMix lays the keys' clips over each other, and
 * WritePreviewWav scales the mix, writes it block by block and reports its loudness. RenderPreview
 * runs the way from score file to WAV file. The tests read the WAV back and compare samples or
 * levels, so the helpers below share its layout: 48000 frames a second, two 16-bit samples a
 * frame.
 */
#include "tools/score_preview.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "scores/score_compiler.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

// Six one-row tiles at 60 bpm: a row is half a second until the first tier
// point (the third tile), then the tempo rises by 30 at each tier point.
const char* kScale = "title Scale\ncomposer Nobody\nbpm 60,80\nppq 30,30\nC4 D4 E4+C3 F4 G4 A4\n";

// A row lasts 30 / bpm seconds: 0.5 at 60, a third at 90 and 0.25 at 120. The tempo rises at the
// third and the fifth tile, so F4 comes a third of a second after E4, and A4 a quarter second
// after G4. C3 shares the time of E4 and follows it in the list.
TEST(ScorePreviewTest, NotesSoundWhenANormalRoundTouchesThem) {
  const auto chart = CompileScore(kScale, "scale", "scale.score");
  ASSERT_TRUE(chart);
  std::string error;
  const auto notes = PreviewNotes(*chart, error);
  ASSERT_TRUE(notes) << error;
  const std::vector<std::pair<double, int>> expected = {
      {0.0, 60}, {0.5, 62}, {1.0, 64}, {1.0, 48}, {1.0 + 1.0 / 3, 65}, {1.0 + 2.0 / 3, 67}, {1.0 + 2.0 / 3 + 0.25, 69}};
  ASSERT_EQ(notes->size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR((*notes)[i].seconds, expected[i].first, 1e-9) << i;
    EXPECT_EQ((*notes)[i].key, expected[i].second) << i;
  }
}

// Reads the WAV back: its format, and the samples as the preview wrote them.
std::vector<std::int16_t> ReadWav(const fs::path& path) {
  const std::string bytes = engine::ReadFileCapped(path, 64u << 20).value_or("");
  // EXPECT with an early return stands in for ASSERT, which needs a void function; without the
  // return, the header reads below would run past the end of a short file.
  EXPECT_GE(bytes.size(), 44u);
  if (bytes.size() < 44) return {};
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  // Builds a little-endian number from its highest byte down. The cast to an unsigned byte keeps
  // values from 0x80 up from being sign-extended into the upper bits.
  const auto little = [&](std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  };
  EXPECT_EQ(little(22, 2), 2u);      // stereo
  EXPECT_EQ(little(24, 4), 48000u);  // the game's mixing rate
  EXPECT_EQ(little(34, 2), 16u);
  EXPECT_EQ(bytes.substr(36, 4), "data");
  // The data length leaves out the 44 header bytes.
  EXPECT_EQ(little(40, 4), bytes.size() - 44);
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  return samples;
}

double RmsBetween(const std::vector<std::int16_t>& samples, double from, double to) {
  // Seconds are cut to whole frames before doubling, so the range starts on a left sample: 2.5 s
  // is frame 120000, index 240000. The end is clamped to the file, and an empty range gives 0.
  const auto begin = static_cast<std::size_t>(from * 48000) * 2, end = std::min(samples.size(), static_cast<std::size_t>(to * 48000) * 2);
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0;
}

TEST(ScorePreviewTest, RendersTheGamesPianoIntoAWavOfTheRoundsLength) {
  const auto soundFont = GameSoundFont(fs::path(LUMO_TEST_DATA_DIR) / "settings.json");
  // The sound depends on an installed SoundFont, so the test is skipped rather than failed where
  // there is none.
  if (!soundFont) GTEST_SKIP() << "none of the game's SoundFonts is installed (scripts/setup installs them)";
  const fs::path folder = fs::temp_directory_path() / ("lumo_preview_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Two notes three seconds apart: the first clip has rung out before the second starts.
  std::ofstream(folder / "gap.score") << "title Gap\ncomposer Nobody\nbpm 60,80\nppq 0,0\nC4:6 E4 G4\n";
  engine::LogCapture capture;
  ASSERT_TRUE(RenderPreview(folder / "gap.score", folder / "gap.wav", *soundFont));
  EXPECT_TRUE(capture.Contains("gap.wav: ")) << ::testing::PrintToString(capture.Lines());
  const std::vector<std::int16_t> samples = ReadWav(folder / "gap.wav");
  // G4 starts at 3.5 s and its clip plays whole.
  const double seconds = static_cast<double>(samples.size()) / 2 / 48000;
  // C4 lasts 6 rows of 0.5 s, which puts E4 at 3.0 s and G4 at 3.5 s. The limits are wide because
  // the length of G4's clip is up to the SoundFont.
  EXPECT_GT(seconds, 3.5 + 1.0);
  EXPECT_LT(seconds, 3.5 + 3.0);
  EXPECT_GT(RmsBetween(samples, 0.0, 0.5), 1000);  // C4 sounds
  EXPECT_LT(RmsBetween(samples, 2.5, 2.9), 10);    // and has rung out
  EXPECT_GT(RmsBetween(samples, 3.0, 3.4), 1000);  // E4
  fs::remove_all(folder);
}

TEST(ScorePreviewTest, ChartsTheGameRefusesAreNotPreviewed) {
  // Doubled braces are fmt's escape for literal ones; the bpm and PPQ pairs are strings in the
  // chart's header.
  const auto chart = [](const char* bpm, const char* ppq, double time) {
    return fmt::format(R"({{"header": {{"bpm": "{}", "PPQ": "{}"}}, "tracks": [{{"notes": [{{"name": "C4", "time": {}}}]}}]}})",
                       bpm, ppq, time);
  };
  std::string error;
  // The end of the range, 3600 s, is still accepted; 3600.5 below is not.
  ASSERT_TRUE(PreviewNotes(chart("60,80", "0,0", 3600), error)) << error;
  const std::vector<std::pair<std::string, std::string>> refused = {
      {chart("30,80", "0,0", 1), "the normal value 30 is outside the playable 60-400 bpm"},
      {chart("60,500", "0,0", 1), "the rush value 500 is outside the playable 60-400 bpm"},
      {chart("60,80", "0,90", 1), "the rush value 90 is outside the playable 0-50 bpm per tier point"},
      {chart("60,80", "0,0", 3600.5), "a note at 3600.5 s is outside the game's 0-3600 s"},
      {chart("60,80", "0,0", -1), "a note at -1 s is outside the game's 0-3600 s"},
  };
  for (const auto& [text, expected] : refused) {
    // Cleared so that a message from the case before cannot pass for this one.
    error.clear();
    EXPECT_FALSE(PreviewNotes(text, error)) << text;
    EXPECT_EQ(error, expected) << text;
  }
}

TEST(ScorePreviewTest, TheWavIsTheSameWhateverBlocksItIsWrittenIn) {
  // Key 60's clip: 100 frames at 20000, touched twice 50 frames apart, so the
  // overlap sums past full scale and the whole mix is scaled down.
  std::vector<engine::AudioClip> clips(60 - 21 + 1);
  // Clips are indexed from key 21, so key 60 is the last of the 40 entries.
  clips.back() = engine::AudioClip{"C4", std::vector<std::int16_t>(100 * 2, 20000)};
  const std::vector<PreviewNote> notes = {{0.0, 60}, {50.0 / 48000, 60}, {1.0, 100}};  // 100 has no clip here
  const PreviewMix mix(notes, clips);
  // The second touch ends at frame 50 + 100 = 150. The note at 1.0 s has no clip and must not
  // lengthen the mix.
  EXPECT_EQ(mix.Frames(), 150u);
  const fs::path folder = fs::temp_directory_path() / ("lumo_preview_blocks_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // Brings the peak of 20000 + 20000 down to 98% of full scale: 40000 becomes 32112 and 20000
  // becomes 16056.
  const float scale = 0.98f * 32767 / 40000;
  std::vector<std::int16_t> expected(150 * 2);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Samples 100 to 199 are frames 50 to 99 in stereo, where both touches sound.
    expected[i] = static_cast<std::int16_t>(std::lround((i >= 100 && i < 200 ? 40000 : 20000) * scale));
  }
  // Sizes 7 and 64 do not divide 150 frames, so the last block is a short one, and blocks of 1 and
  // 7 split the overlap.
  for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{64}, kPreviewBlockFrames}) {
    const auto loudness = WritePreviewWav(mix, 50.0 / 48000, folder / "blocks.wav", block);
    ASSERT_TRUE(loudness) << block;
    EXPECT_EQ(ReadWav(folder / "blocks.wav"), expected) << block;
    EXPECT_NEAR(loudness->peakDb, 20 * std::log10(0.98), 0.01) << block;
  }
  fs::remove_all(folder);
}

TEST(ScorePreviewTest, WavesAreMeasuredSoSilenceShows) {
  engine::AudioClip clip{"test", std::vector<std::int16_t>(48000 * 2 * 3, 0)};
  // i / 2 is the frame number, so both channels get the same value. 16384 is half of full scale,
  // which is -6.02 dB.
  for (std::size_t i = 0; i < 48000 * 2; ++i) clip.samples[i] = (i / 2) % 2 ? 16384 : -16384;  // a loud first second
  // Measured in blocks that do not end on seconds.
  LoudnessMeter meter(2.0);
  const std::span<const std::int16_t> samples(clip.samples);
  // The odd size also splits a frame between two blocks, left sample in one and right in the next;
  // a second is 96000 samples.
  for (std::size_t from = 0; from < samples.size(); from += 70001) {
    meter.Add(samples.subspan(from, std::min<std::size_t>(70001, samples.size() - from)));
  }
  const PreviewLoudness loudness = meter.Result();
  EXPECT_DOUBLE_EQ(loudness.seconds, 3.0);
  EXPECT_NEAR(loudness.peakDb, -6.02, 0.01);
  // One loud second in three adds 10 * log10(1/3) = -4.77 dB to the level.
  EXPECT_NEAR(loudness.rmsDb, -6.02 - 4.77, 0.01);  // a third of the power
  // Seconds count from 0, and of the two silent ones the first is named.
  EXPECT_EQ(loudness.quietestSecond, 1);
  EXPECT_LT(loudness.quietestSecondDb, -150);
}

}  // namespace
}  // namespace tools
