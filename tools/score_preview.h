#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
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
// the game does. Nothing, with `error` saying why, for a chart the game cannot read.
std::optional<std::vector<PreviewNote>> PreviewNotes(std::string_view chartText, std::string& error);

// The notes mixed from the game's piano clips (`clips` from A0 up, as the
// piano renderer makes them), each played whole from its time as the game
// plays it; scaled down only if the sum would clip.
engine::AudioClip MixPreview(const std::vector<PreviewNote>& notes, const std::vector<engine::AudioClip>& clips);

// A 16-bit PCM WAV file of the clip.
std::string WavBytes(const engine::AudioClip& clip);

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
PreviewLoudness MeasurePreview(const engine::AudioClip& clip, double lastNoteSeconds);
std::string FormatLoudness(const PreviewLoudness& loudness);

// The SoundFont the game plays: the first of settings.json's "audio.soundFonts" that exists.
std::optional<std::string> GameSoundFont(const std::filesystem::path& settingsFile);

// Compiles the score, renders its preview into a WAV file and logs its loudness.
bool RenderPreview(const std::filesystem::path& score, const std::filesystem::path& wav, const std::string& soundFont);

}  // namespace tools
