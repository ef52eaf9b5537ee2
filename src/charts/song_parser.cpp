/*
 * Turns chart text or JSON into the current song and answers the play session's questions about
 * its rows. Both ParseTheSong overloads end in Parse, which replaces the inherited chart data only
 * on success, while failures go through Refuse. Row lookups wrap the row's time into one pass and
 * search by rounded time, so they work for endless loops of the song. In the test tool, a typed
 * chart name drives the same path and the result appears as feedback text.
 */
#include "charts/song_parser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "charts/chart_reader.h"
#include "charts/song_difficulty.h"
#include "data/song_data.h"
#include "engine/base/json_reader.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"

namespace {

constexpr std::size_t kMaxChartNameBytes = 64;
constexpr std::string_view kChartFolder = "charts/";

// Only a bare file name of the charts folder: nothing typed can reach another file.
bool IsChartName(std::string_view name) {
  if (name.empty() || name.size() > kMaxChartNameBytes) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

}  // namespace

// The static empty song gives callers a valid reference even before a song is chosen.
const Music& SongParser::ChosenSong() const {
  static const Music none;
  return curMusic ? *curMusic : none;
}

// The address of `music` is kept in curMusic on success, so the object must outlive its time as
// the chosen song.
bool SongParser::ParseTheSong(std::string_view textAsset, const Music& music) {
  const std::string chartName = music.musicFile.empty() ? fmt::format("song {}", music.index) : music.musicFile;
  const auto root = ReadChartJson(textAsset, chartName);
  return root && Parse(*root, chartName, &music);
}

// With no Music given, curMusic and the last played song stay as they were.
bool SongParser::ParseTheSong(const nlohmann::json& jsonData, std::string_view chartName) {
  return Parse(jsonData, chartName, nullptr);
}

// Builds the new song aside and takes it only when all of it is good, so a bad
// chart leaves the previous song (and its lanes) playable.
bool SongParser::Parse(const nlohmann::json& jsonData, std::string_view chartName, const Music* music) {
  SongChart fresh;
  fresh.listPrevRow = listPrevRow;
  ChartReader reader(singleKeyDuration, random);
  if (!reader.Read(jsonData, fresh)) return Refuse(chartName, reader.Problem(), reader.Where());
  // Only a message: more than three scores still go on, while fewer are refused just below.
  if (isTestTool && fresh.listScoreByEachTier.size() != 3) SetFeedback("티어를 확인해주세요.");
  const std::size_t tierScores = fresh.listScoreByEachTier.size();
  if (!fresh.AppendCrownScores()) {
    return Refuse(chartName, fmt::format("the chart has {} tier points on tile starts, 3 are needed", tierScores), "");
  }
  // Moves only the SongChart part, so the parser's own members, such as loop and the callbacks,
  // are untouched.
  static_cast<SongChart&>(*this) = std::move(fresh);
  if (music) curMusic = music;
  lastError_.clear();
  // The test tool stops here: it neither records a last played song nor announces a ready one.
  if (isTestTool) return true;
  if (music && SongData::Exists()) SongData::Inst()->SetLastPlayedSong(music->index);
  if (onSongReady) onSongReady();
  return true;
}

std::optional<nlohmann::json> SongParser::ReadChartJson(std::string_view text, std::string_view chartName) {
  engine::JsonReader reader(ChartReader::Limits());
  auto root = reader.Parse(text, chartName);
  if (!root) Refuse(chartName, "the chart is not readable JSON", reader.Error());
  return root;
}

// lastError_ keeps the bare problem for the feedback label, and the place goes to the log only.
// The constant false lets a caller refuse and return in one statement.
bool SongParser::Refuse(std::string_view chartName, const std::string& problem, std::string_view where) {
  lastError_ = problem;
  engine::Debug::LogError(fmt::format("SongParser: chart {} cannot be played: {}{}{}{}", chartName, problem,
                                      where.empty() ? "" : " (", where, where.empty() ? "" : ")"));
  if (!isTestTool && onSongRefused) onSongRefused();
  return false;
}

// The row's chart time, with the product in 32-bit float as the keys were made.
double SongParser::RowTime(int order) const {
  return static_cast<double>(singleKeyDuration * static_cast<float>(order));
}

// With rows of 0.5 s and a song of 60 s, row 125 lies at 62.5 s and gets the key 2.5, the same as
// row 5. Rounding matches the key to the stored times.
std::optional<double> SongParser::KeyOfRow(int order) const {
  if (!(durationOfSong > 0)) return std::nullopt;  // no song yet
  return RoundNumber(std::fmod(RowTime(order), durationOfSong));
}

// Null means either no song or no tile starting at this row. The pointer leads into dicChord, so
// it must not be kept across a successful Parse.
const std::vector<Chord>* SongParser::GetChords(int order) const {
  const auto key = KeyOfRow(order);
  if (!key) return nullptr;
  const auto found = dicChord.find(*key);
  return found == dicChord.end() ? nullptr : &found->second;
}

bool SongParser::GetUpgradePointOfTier(int order) const {
  const auto key = KeyOfRow(order);
  return key && std::find(listUpgradePointOfTier.begin(), listUpgradePointOfTier.end(), *key) !=
                    listUpgradePointOfTier.end();
}

// Asking changes the state: the pass is stored in loop, so only the first call in a new pass
// returns true. With 0.5 s rows and a 60 s song, row 119 is in pass 0 and row 120 in pass 1; if
// loop was 0, row 120 gives true and row 121 then gives false.
bool SongParser::IsEndOfSong(int order) {
  if (!(durationOfSong > 0)) return false;
  const double pass = std::trunc(RowTime(order) / durationOfSong);
  // Casting a double outside int's range is undefined, so such a pass, or a NaN, is answered
  // before the cast and leaves loop alone.
  if (!(pass > std::numeric_limits<int>::min() && pass < std::numeric_limits<int>::max())) return false;
  const bool newPass = static_cast<int>(pass) != loop;
  loop = static_cast<int>(pass);
  return newPass;
}

void SongParser::Awake() {
  MonoSingleton::Awake();
  // Ratings are made here only if SongData already exists at this point; nothing in this class
  // retries later.
  if (SongData::Exists()) song_difficulty::RateSongs(SongData::Inst()->listMusic, singleKeyDuration);
}

void SongParser::Start() {
  if (isTestTool) OnValueChanged();
}

void SongParser::OnValueChanged() {
  if (isRoundPlaying && isRoundPlaying()) return;  // never swap the song under a round
  const std::string name = inputField ? inputField->text : std::string();
  if (!IsChartName(name)) {
    engine::Debug::LogWarning("SongParser: a chart name is 1 to 64 letters, digits, '_' or '-'");
    SetFeedback("파일이 없어요.");
    return;
  }
  const std::string resource = std::string(kChartFolder) + name;
  const auto text = engine::Resources::LoadText(resource);
  if (!text) {
    SetFeedback("파일이 없어요.");
    return;
  }
  const auto root = ReadChartJson(*text, resource);
  if (!root) {
    // ReadChartJson has just filled lastError_ through Refuse.
    SetFeedback(lastError_);
    return;
  }
  // Set before the parse, so that Parse's message about the tiers can replace it.
  SetFeedback("굿!");
  ParseTheSong(*root, resource);
}

void SongParser::SetFeedback(const std::string& text) const {
  if (engine::Text* label = feedback.Get()) label->text = text;
}
