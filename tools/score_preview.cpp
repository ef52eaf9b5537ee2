/*
 * Renders a score to a WAV file and logs how loud it came out. RenderPreview drives the work: the
 * score is compiled to chart text, the chart's notes become keys at real times, and the piano's
 * clips are mixed at those times, written out and measured. Clips are found by position, the first
 * belonging to kLowestClipKey, so the renderer's list must keep that order. The SoundFont is
 * chosen beforehand, by the caller or from the settings.
 */
#include "tools/score_preview.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/piano_renderer.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "tools/chart_rules.h"
#include "tools/file_output.h"
#include "tools/note_name.h"
#include "tools/score_compiler.h"
#include "tools/score_reader.h"

namespace tools {
namespace {

constexpr double kReferenceBpm = 120;  // chart seconds are counted at this tempo
constexpr float kFullScale = 32767.0f;
// A mix that is too loud is brought down to 98% of full scale, which leaves room for rounding to
// 16 bits.
constexpr float kHeadroom = 0.98f;

// The logarithm of zero is minus infinity, so silence is given as -200 dB. Full scale (1) is 0 dB
// and half of it about -6 dB.
double Decibels(double level) { return level > 0 ? 20 * std::log10(level) : -200.0; }

// Writes the lowest byte first, as WAV needs on any machine: 36 in 4 bytes is 24 00 00 00 in hex.
void AppendLittle(std::string& bytes, std::uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::optional<std::vector<PreviewNote>> PreviewNotes(std::string_view chartText, std::string& error) {
  // The last argument turns exceptions off; malformed text comes back as a discarded value, tested
  // next.
  const nlohmann::json chart = nlohmann::json::parse(chartText, nullptr, false);
  if (chart.is_discarded() || !chart.contains("header") || !chart.contains("tracks") || chart["tracks"].empty()) {
    error = "not a chart";
    return std::nullopt;
  }
  const auto bpm = ParseTempoPair(chart["header"].value("bpm", ""), error);
  // ppq is parsed only after bpm succeeded, so error keeps the message of the first failure and
  // one test covers both.
  const auto ppq = bpm ? ParseTempoPair(chart["header"].value("PPQ", ""), error) : std::nullopt;
  if (!ppq) return std::nullopt;
  std::vector<std::pair<double, int>> sounding;  // chart seconds, key
  std::vector<double> tierPoints;
  for (const auto& note : chart["tracks"][0].value("notes", nlohmann::json::array())) {
    const std::string name = note.value("name", "");
    const double time = note.value("time", 0.0);
    if (RoleOfName(name) == NoteRole::TierMarker) tierPoints.push_back(time);
    if (RoleOfName(name) != NoteRole::Sound) continue;
    const auto key = KeyOfNoteName(name);
    if (!key) {
      error = fmt::format("\"{}\" at {} s is not a note", name, time);
      return std::nullopt;
    }
    sounding.emplace_back(time, *key);
  }
  // realSeconds walks these points in order and stops at the first one not before its note, so
  // they must be sorted.
  std::sort(tierPoints.begin(), tierPoints.end());
  // A stable sort keeps notes of the same time in chart order.
  std::stable_sort(sounding.begin(), sounding.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Real time runs at the tempo reached so far; each tier point passed raises it.
  const auto realSeconds = [&](double chartSeconds) {
    // With a normal tempo of 100, a step of 20 and a tier point at 10, a note at chart second 21
    // sounds at 23: the first 10 s take 10 * 120 / 100 = 12, the other 11 run at 120 and take 11.
    double real = 0, from = 0, tempo = bpm->normal;
    for (double point : tierPoints) {
      if (point >= chartSeconds) break;
      real += (point - from) * kReferenceBpm / tempo;
      from = point;
      tempo += ppq->normal;
    }
    return real + (chartSeconds - from) * kReferenceBpm / tempo;
  };
  std::vector<PreviewNote> notes;
  for (const auto& [time, key] : sounding) notes.push_back({realSeconds(time), key});
  return notes;
}

// Works in two passes: the first finds where the last clip ends, the second adds the clips into a
// buffer of that length. Sums are kept as floats because overlapping clips can exceed 16 bits.
// Notes without a clip are skipped in both, and note times must not be negative.
engine::AudioClip MixPreview(const std::vector<PreviewNote>& notes, const std::vector<engine::AudioClip>& clips) {
  constexpr int kChannels = engine::AudioClip::kChannels;
  const auto clipOf = [&](int key) -> const engine::AudioClip* {
    const int index = key - kLowestClipKey;
    return index >= 0 && index < static_cast<int>(clips.size()) ? &clips[index] : nullptr;
  };
  std::size_t frames = 0;
  for (const PreviewNote& note : notes) {
    if (const auto* clip = clipOf(note.key)) {
      const auto start = static_cast<std::size_t>(std::lround(note.seconds * engine::AudioClip::kSampleRate));
      frames = std::max(frames, start + clip->Frames());
    }
  }
  std::vector<float> mix(frames * kChannels, 0.0f);
  for (const PreviewNote& note : notes) {
    const auto* clip = clipOf(note.key);
    if (!clip) continue;
    // Rounded to a whole frame before multiplying by the channels, as in the first pass; this
    // keeps clips inside the buffer and their channels in place.
    const auto start = static_cast<std::size_t>(std::lround(note.seconds * engine::AudioClip::kSampleRate)) * kChannels;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) mix[start + i] += clip->samples[i];
  }
  float peak = 0;
  for (float sample : mix) peak = std::max(peak, std::abs(sample));
  // One factor for the whole mix keeps the balance between notes. A peak of 65534 gives 0.49 and
  // lands near 32112; a mix that already fits is left at its own level.
  const float scale = peak > kFullScale ? kHeadroom * kFullScale / peak : 1.0f;
  engine::AudioClip out{"preview", std::vector<std::int16_t>(mix.size())};
  for (std::size_t i = 0; i < mix.size(); ++i) out.samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
  return out;
}

std::string WavBytes(const engine::AudioClip& clip) {
  constexpr int kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * kBytesPerSample);
  std::string bytes = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
  // samples.
  AppendLittle(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  AppendLittle(bytes, 16, 4);  // the format chunk's size
  AppendLittle(bytes, 1, 2);   // PCM
  AppendLittle(bytes, engine::AudioClip::kChannels, 2);
  AppendLittle(bytes, engine::AudioClip::kSampleRate, 4);
  // Bytes per second, followed by bytes per frame and bits per sample; these must agree with the
  // channels and rate above.
  AppendLittle(bytes, engine::AudioClip::kSampleRate * engine::AudioClip::kChannels * kBytesPerSample, 4);
  AppendLittle(bytes, engine::AudioClip::kChannels * kBytesPerSample, 2);
  AppendLittle(bytes, 8 * kBytesPerSample, 2);
  bytes += "data";
  AppendLittle(bytes, dataBytes, 4);
  for (std::int16_t sample : clip.samples) AppendLittle(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

PreviewLoudness MeasurePreview(const engine::AudioClip& clip, double lastNoteSeconds) {
  PreviewLoudness loudness;
  loudness.seconds = clip.Seconds();
  double peak = 0, sum = 0;
  for (std::int16_t sample : clip.samples) {
    peak = std::max(peak, std::abs(static_cast<double>(sample)));
    sum += static_cast<double>(sample) * sample;
  }
  loudness.peakDb = Decibels(peak / kFullScale);
  loudness.rmsDb = clip.samples.empty() ? Decibels(0) : Decibels(std::sqrt(sum / clip.samples.size()) / kFullScale);
  const std::size_t second = engine::AudioClip::kSampleRate * engine::AudioClip::kChannels;
  // Seconds after the one leading up to the last note are not judged, or the final ring-out would
  // win as the quietest. A last note at 3.2 s gives seconds 0 to 3; the minimum of 1 covers a note
  // at 0.
  const auto lastSecond = static_cast<std::size_t>(std::max(1.0, std::ceil(lastNoteSeconds)));
  // Starts at full scale (0 dB), so a quieter second replaces it; among equals the earliest stays.
  loudness.quietestSecondDb = Decibels(1);
  for (std::size_t s = 0; s < lastSecond && s * second < clip.samples.size(); ++s) {
    double secondSum = 0;
    // The last stretch may be shorter than a second, so it is averaged over its own length.
    const std::size_t end = std::min(clip.samples.size(), (s + 1) * second);
    for (std::size_t i = s * second; i < end; ++i) secondSum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    const double db = Decibels(std::sqrt(secondSum / static_cast<double>(end - s * second)) / kFullScale);
    if (db < loudness.quietestSecondDb) {
      loudness.quietestSecondDb = db;
      loudness.quietestSecond = static_cast<int>(s);
    }
  }
  return loudness;
}

std::string FormatLoudness(const PreviewLoudness& loudness) {
  return fmt::format("{:.1f} s, peak {:.1f} dBFS, RMS {:.1f} dBFS, quietest second {:.1f} dBFS (from {} s)",
                     loudness.seconds, loudness.peakDb, loudness.rmsDb, loudness.quietestSecondDb,
                     loudness.quietestSecond);
}

std::optional<std::string> GameSoundFont(const std::filesystem::path& settingsFile) {
  const auto text = engine::ReadFileCapped(settingsFile, engine::Resources::kMaxFileBytes);
  if (!text) return std::nullopt;
  engine::Settings::LoadFromText(*text);
  for (const std::string& soundFont : engine::Settings::GetStrings("audio.soundFonts")) {
    std::error_code ec;
    // The first file in the settings' order that exists wins. With ec, a path that cannot be
    // examined counts as missing instead of throwing.
    if (std::filesystem::is_regular_file(soundFont, ec)) return soundFont;
  }
  return std::nullopt;
}

bool RenderPreview(const std::filesystem::path& score, const std::filesystem::path& wav, const std::string& soundFont) {
  const auto text = engine::ReadFileCapped(score, ScoreReader::kMaxBytes);
  if (!text) {
    engine::Debug::LogError(fmt::format("cannot read {}", score.string()));
    return false;
  }
  const auto chart = CompileScore(*text, score.stem().string(), score.string());
  if (!chart) return false;
  std::string error;
  const auto notes = PreviewNotes(*chart, error);
  if (!notes) {
    engine::Debug::LogError(fmt::format("{}: {}", score.string(), error));
    return false;
  }
  // The piano is rendered only after the score has compiled and its notes are known, so a bad
  // score fails before this step.
  const std::vector<engine::AudioClip> clips = engine::PianoRenderer::RenderAll(soundFont);
  if (clips.empty()) return false;  // the renderer has said why
  const engine::AudioClip preview = MixPreview(*notes, clips);
  if (!WriteFileAtomically(wav, WavBytes(preview))) return false;
  // PreviewNotes returns the notes in time order, so the last entry is the latest.
  const double lastNote = notes->empty() ? 0 : notes->back().seconds;
  engine::Debug::Log(fmt::format("{}: {}", wav.string(), FormatLoudness(MeasurePreview(preview, lastNote))));
  return true;
}

}  // namespace tools
