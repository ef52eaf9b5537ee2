#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace tools {

// One note of a preview: when it is touched in a normal round, in real seconds.
struct PreviewNote {
  double seconds = 0;
  int key = 0;
};

// The sounding notes of a chart in real time: a normal round starts at the
// normal tempo and raises it by the normal increment at each tier point, as
// the game does. Nothing, with `error` saying why, for a chart the game cannot
// read or refuses (tempos or times past its caps), so a preview is never longer
// than a song the game plays.
std::optional<std::vector<PreviewNote>> PreviewNotes(std::string_view chartText, std::string& error);

// The notes mixed from the game's piano clips (`clips` from A0 up, as the piano
// renderer makes them), each played whole from its time as the game plays it,
// a block of frames at a time.
class PreviewMix {
 public:
  PreviewMix(const std::vector<PreviewNote>& notes, const std::vector<engine::AudioClip>& clips);
  std::size_t Frames() const { return frames_; }
  // Adds the frames from `fromFrame` on into `out` (interleaved), unscaled.
  void MixInto(std::size_t fromFrame, std::span<float> out) const;

 private:
  struct Voice {
    std::size_t startFrame = 0;
    const engine::AudioClip* clip = nullptr;
  };
  std::vector<Voice> voices_;  // by start
  std::size_t frames_ = 0;
  std::size_t longestClipFrames_ = 0;
};

// How loud a preview is, in dB of full scale, so a silent or broken one shows
// without listening: the quietest whole second between the first and last note
// finds gaps.
struct PreviewLoudness {
  double seconds = 0;
  double peakDb = 0;
  double rmsDb = 0;
  double quietestSecondDb = 0;
  int quietestSecond = 0;
};
std::string FormatLoudness(const PreviewLoudness& loudness);

// Measures interleaved samples as they come, in blocks of any size.
class LoudnessMeter {
 public:
  explicit LoudnessMeter(double lastNoteSeconds);
  void Add(std::span<const std::int16_t> samples);
  PreviewLoudness Result() const;

 private:
  void EndSecond();

  std::size_t lastSecond_;
  std::size_t count_ = 0;
  double peak_ = 0, sum_ = 0, secondSum_ = 0;
  std::size_t secondCount_ = 0;
  PreviewLoudness quietest_;
};

// Writes the mix as a 16-bit PCM WAV file, `blockFrames` at a time, so that the
// memory it takes does not grow with the song's length; scaled down only if the
// sum would clip. Its loudness; nothing when the file could not be written.
inline constexpr std::size_t kPreviewBlockFrames = 1 << 16;
std::optional<PreviewLoudness> WritePreviewWav(const PreviewMix& mix, double lastNoteSeconds,
                                               const std::filesystem::path& wav,
                                               std::size_t blockFrames = kPreviewBlockFrames);

// The SoundFont the game plays: the first of settings.json's "audio.soundFonts" that exists.
std::optional<std::string> GameSoundFont(const std::filesystem::path& settingsFile);

// Compiles the score, renders its preview into a WAV file and logs its loudness.
bool RenderPreview(const std::filesystem::path& score, const std::filesystem::path& wav, const std::string& soundFont);

}  // namespace tools
