/*
 * Renders a score to a WAV file as a normal round would sound and measures how loud it came out.
 * RenderPreview runs the chain: the score is compiled to chart text, PreviewNotes turns chart
 * times into real seconds, PreviewMix pairs the notes with piano clips, and WritePreviewWav mixes
 * them block by block. The mix is made twice, once to find its peak and once to scale, measure and
 * write it, so it need not be held in memory whole. PreviewMix keeps pointers into the clips,
 * which must outlive it.
 */
#include "tools/score_preview.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "charts/chart_rules.h"
#include "engine/audio/piano_renderer.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/settings.h"
#include "scores/chart_rules.h"
#include "scores/file_output.h"
#include "scores/note_name.h"
#include "scores/score_compiler.h"
#include "scores/score_reader.h"
#include "tools/wav_header.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr double kReferenceBpm = 120;  // chart seconds are counted at this tempo
constexpr float kFullScale = 32767.0f;
// A mix that is too loud is brought down to a peak of 0.98 * 32767, about 32112, so rounding
// cannot push a sample past 16 bits.
constexpr float kHeadroom = 0.98f;
constexpr std::size_t kChannels = engine::AudioClip::kChannels;
constexpr std::size_t kSecondSamples = engine::AudioClip::kSampleRate * kChannels;

// Full scale (1) is 0 dB and half of it about -6. Silence has no logarithm, so -200 stands in for
// it and keeps the results finite.
double Decibels(double level) { return level > 0 ? 20 * std::log10(level) : -200.0; }

}  // namespace

std::optional<std::vector<PreviewNote>> PreviewNotes(std::string_view chartText, std::string& error) {
  // With exceptions turned off, text that is not JSON comes back as a discarded value, which the
  // next line tests.
  const nlohmann::json chart = nlohmann::json::parse(chartText, nullptr, false);
  if (chart.is_discarded() || !chart.contains("header") || !chart.contains("tracks") || chart["tracks"].empty()) {
    error = "not a chart";
    return std::nullopt;
  }
  const auto bpm = ParseTempoPair(chart["header"].value("bpm", ""), error);
  const auto ppq = bpm ? ParseTempoPair(chart["header"].value("PPQ", ""), error) : std::nullopt;
  if (!ppq) return std::nullopt;
  // An empty string means the pair is within its range.
  for (const std::string& problem : {BpmRangeProblem(*bpm), IncrementRangeProblem(*ppq)}) {
    if (!problem.empty()) {
      error = problem;
      return std::nullopt;
    }
  }
  std::vector<std::pair<double, int>> sounding;  // chart seconds, key
  std::vector<double> tierPoints;
  for (const auto& note : chart["tracks"][0].value("notes", nlohmann::json::array())) {
    const std::string name = note.value("name", "");
    const double time = note.value("time", 0.0);
    // Checked before the role, so tier markers are held to the same limits. The negated form would
    // refuse a NaN as well.
    if (!(time >= 0 && time <= chart_rules::kMaxSeconds)) {
      error = fmt::format("a note at {} s is outside the game's 0-{} s", time, chart_rules::kMaxSeconds);
      return std::nullopt;
    }
    if (RoleOfName(name) == NoteRole::TierMarker) tierPoints.push_back(time);
    if (RoleOfName(name) != NoteRole::Sound) continue;
    const auto key = KeyOfNoteName(name);
    if (!key) {
      error = fmt::format("\"{}\" at {} s is not a note", name, time);
      return std::nullopt;
    }
    sounding.emplace_back(time, *key);
  }
  // realSeconds stops at the first tier point that is not before the note, so the points must
  // ascend. The notes are sorted because RenderPreview reads the last one as the latest.
  std::sort(tierPoints.begin(), tierPoints.end());
  std::stable_sort(sounding.begin(), sounding.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Real time runs at the tempo reached so far; each tier point passed raises it.
  const auto realSeconds = [&](double chartSeconds) {
    // With tempo 60, an increment of 60 and a tier point at 10, chart second 15 becomes 10 * 120 /
    // 60 = 20 plus 5 * 120 / 120 = 5, so 25 real seconds.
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

PreviewMix::PreviewMix(const std::vector<PreviewNote>& notes, const std::vector<engine::AudioClip>& clips) {
  for (const PreviewNote& note : notes) {
    // Signed, so a key below the lowest clip turns negative and is caught before the cast. Keys
    // without a clip stay silent and do not lengthen the mix.
    const int index = note.key - kLowestClipKey;
    if (index < 0 || index >= static_cast<int>(clips.size())) continue;
    const engine::AudioClip& clip = clips[static_cast<std::size_t>(index)];
    const auto start = static_cast<std::size_t>(std::lround(note.seconds * engine::AudioClip::kSampleRate));
    voices_.push_back({start, &clip});
    // The mix lasts until the last clip has rung out, which need not be the clip that starts last.
    frames_ = std::max(frames_, start + clip.Frames());
    longestClipFrames_ = std::max(longestClipFrames_, clip.Frames());
  }
  // MixInto finds its first voice by binary search and stops at the first one past the block; both
  // need this order.
  std::stable_sort(voices_.begin(), voices_.end(),
                   [](const Voice& a, const Voice& b) { return a.startFrame < b.startFrame; });
}

void PreviewMix::MixInto(std::size_t fromFrame, std::span<float> out) const {
  const std::size_t toFrame = fromFrame + out.size() / kChannels;
  // Only voices that started at most one clip's length ago can still sound.
  const std::size_t earliest = fromFrame > longestClipFrames_ ? fromFrame - longestClipFrames_ : 0;
  auto voice = std::lower_bound(voices_.begin(), voices_.end(), earliest,
                                [](const Voice& v, std::size_t frame) { return v.startFrame < frame; });
  for (; voice != voices_.end() && voice->startFrame < toFrame; ++voice) {
    // A voice that ended before the block gets an end at or below its begin, so the loop does not
    // run for it.
    const std::size_t begin = std::max(fromFrame, voice->startFrame);
    const std::size_t end = std::min(toFrame, voice->startFrame + voice->clip->Frames());
    for (std::size_t i = begin * kChannels; i < end * kChannels; ++i) {
      // i counts samples from the start of the mix and is rebased twice. With two channels, a
      // block from frame 100 and a voice from frame 90, i = 200 adds the clip's sample 20 to
      // out[0].
      out[i - fromFrame * kChannels] += voice->clip->samples[i - voice->startFrame * kChannels];
    }
  }
}

std::string FormatLoudness(const PreviewLoudness& loudness) {
  return fmt::format("{:.1f} s, peak {:.1f} dBFS, RMS {:.1f} dBFS, quietest second {:.1f} dBFS (from {} s)",
                     loudness.seconds, loudness.peakDb, loudness.rmsDb, loudness.quietestSecondDb,
                     loudness.quietestSecond);
}

// Only seconds up to the last note compete for the quietest, so the final fade is not taken for a
// gap. A last note at 12.3 s gives 13, meaning seconds 0 to 12.
LoudnessMeter::LoudnessMeter(double lastNoteSeconds)
    : lastSecond_(static_cast<std::size_t>(std::max(1.0, std::ceil(lastNoteSeconds)))) {
  // Starts at 0 dB, so the first second below full scale replaces it.
  quietest_.quietestSecondDb = Decibels(1);
}

void LoudnessMeter::Add(std::span<const std::int16_t> samples) {
  for (const std::int16_t sample : samples) {
    const double value = sample;
    peak_ = std::max(peak_, std::abs(value));
    sum_ += value * value;
    if (count_ / kSecondSamples < lastSecond_) {
      secondSum_ += value * value;
      ++secondCount_;
    }
    ++count_;
    // The counters live across calls, so a second may span several blocks.
    if (count_ % kSecondSamples == 0) EndSecond();
  }
}

void LoudnessMeter::EndSecond() {
  // Nothing was gathered past the last note's second, or right after a second was closed; this
  // also prevents a division by zero.
  if (secondCount_ == 0) return;
  const double db = Decibels(std::sqrt(secondSum_ / static_cast<double>(secondCount_)) / kFullScale);
  if (db < quietest_.quietestSecondDb) {
    quietest_.quietestSecondDb = db;
    // count_ already includes the second's final sample, so without the -1 second 0 would be
    // reported as 1.
    quietest_.quietestSecond = static_cast<int>((count_ - 1) / kSecondSamples);
  }
  secondSum_ = 0;
  secondCount_ = 0;
}

PreviewLoudness LoudnessMeter::Result() const {
  // Closing the unfinished second on a copy keeps Result const and lets Add carry on afterwards.
  LoudnessMeter ended = *this;
  ended.EndSecond();  // the last second, if it is a part of one
  PreviewLoudness loudness = ended.quietest_;
  loudness.seconds = static_cast<double>(count_ / kChannels) / engine::AudioClip::kSampleRate;
  loudness.peakDb = Decibels(peak_ / kFullScale);
  loudness.rmsDb = count_ == 0 ? Decibels(0) : Decibels(std::sqrt(sum_ / static_cast<double>(count_)) / kFullScale);
  return loudness;
}

std::optional<PreviewLoudness> WritePreviewWav(const PreviewMix& mix, double lastNoteSeconds, const fs::path& wav,
                                               std::size_t blockFrames) {
  std::vector<float> block;
  // Hands `use` the mix a block at a time, until it says stop.
  const auto eachBlock = [&](const auto& use) {
    for (std::size_t from = 0; from < mix.Frames(); from += blockFrames) {
      // assign zeroes the block each time, which MixInto needs because it only adds. The last
      // block is shorter: 150000 frames in blocks of 65536 leave 18928.
      block.assign(std::min(blockFrames, mix.Frames() - from) * kChannels, 0.0f);
      mix.MixInto(from, block);
      if (!use(block)) return false;
    }
    return true;
  };
  float peak = 0;
  eachBlock([&](const std::vector<float>& samples) {
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return true;
  });
  // A peak of 65534 gives a scale of 0.49; one of 32767 or less leaves the samples as they are.
  const float scale = peak > kFullScale ? kHeadroom * kFullScale / peak : 1.0f;

  AtomicFile file(wav);
  LoudnessMeter meter(lastNoteSeconds);
  std::vector<std::int16_t> pcm;
  std::string bytes;
  // The header can go first because the mix already knows its length. If writing it fails, no
  // block is mixed.
  const bool written = file.Write(WavHeader(mix.Frames())) && eachBlock([&](const std::vector<float>& samples) {
    pcm.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] * scale));
    // Measures the scaled and rounded samples, so the loudness is that of the file and not of the
    // raw mix.
    meter.Add(pcm);
    bytes.clear();
    for (std::int16_t sample : pcm) AppendLittle(bytes, static_cast<std::uint16_t>(sample), 2);
    return file.Write(bytes);
  });
  if (!written || !file.Commit()) return std::nullopt;
  return meter.Result();
}

std::optional<std::string> GameSoundFont(const std::filesystem::path& settingsFile) {
  const auto text = engine::ReadFileCapped(settingsFile, engine::Resources::kMaxFileBytes);
  if (!text) return std::nullopt;
  engine::Settings::LoadFromText(*text);
  for (const std::string& soundFont : engine::Settings::GetStrings("audio.soundFonts")) {
    // With an error code, a path that cannot be examined does not throw but counts as missing, and
    // the next one is tried.
    std::error_code ec;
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
  const std::vector<engine::AudioClip> clips = engine::PianoRenderer::RenderAll(soundFont);
  if (clips.empty()) return false;  // the renderer has said why
  const double lastNote = notes->empty() ? 0 : notes->back().seconds;
  // The mix is a temporary that lives until this call returns, and the clips it points into are a
  // local that outlasts it.
  const auto loudness = WritePreviewWav(PreviewMix(*notes, clips), lastNote, wav);
  if (!loudness) return false;
  engine::Debug::Log(fmt::format("{}: {}", wav.string(), FormatLoudness(*loudness)));
  return true;
}

}  // namespace tools
