#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "charts/chord.h"
#include "charts/song_chart.h"
#include "data/mono_singleton.h"
#include "data/music.h"
#include "engine/base/random_seed.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// Turns the chosen song's chart into what the play session asks for row by row,
// and starts the round. It lives with the other managers on the first-load scene,
// which is never unloaded, so the parsed song outlives the game scene: a retry
// replays the same lanes without parsing again.
class SongParser : public MonoSingleton<SongParser>, public SongChart {
 public:
  // The developer chart check: a chart name typed into inputField is parsed
  // without starting a round, and feedback says how it went.
  bool isTestTool = false;
  engine::Ref<engine::Text> inputField;
  engine::Ref<engine::Text> feedback;

  // What the layers above do with a parse, set once at start-up: start the round with
  // the new song, tell the player a chart cannot be played, and whether a round runs now.
  std::function<void()> onSongReady;
  std::function<void()> onSongRefused;
  std::function<bool()> isRoundPlaying;

  float singleKeyDuration = 0.25f;  // chart seconds per row
  int loop = 0;                     // the pass of the song the newest row belongs to
  // The chosen song: the catalogue's own record, so a retry sees the best score and
  // tier the round before stored. Null when no song is chosen.
  const Music* curMusic = nullptr;
  // The chosen song, or an empty record (number 0, no tier) when none is chosen.
  const Music& ChosenSong() const;

  // Parses the chart and, unless isTestTool, loads the game scene. `music` is kept
  // by address: pass the catalogue's record. A chart that cannot be played leaves
  // the previous song as it was, is logged with its name and what is wrong, loads
  // nothing and gives false; LastError() then says why.
  bool ParseTheSong(std::string_view textAsset, const Music& music);
  bool ParseTheSong(const nlohmann::json& jsonData, std::string_view chartName = "chart");
  const std::string& LastError() const { return lastError_; }

  int GetRandomRow(bool isDoubleTile) { return SongChart::GetRandomRow(isDoubleTile, random); }
  // Lanes are drawn from this source; a fixed seed gives the same lanes again.
  void SetRandomSeed(std::uint32_t seed) { random.seed(seed); }
  // The same source serves the round's other draws (bonus tiles), so a seed fixes a whole round.
  std::mt19937& Random() { return random; }

  // The chords that start on row `order`, or null for a row without a tile.
  const std::vector<Chord>* GetChords(int order) const;
  bool GetUpgradePointOfTier(int order) const;
  // True on the first row of each new pass; call once per new row, in order.
  bool IsEndOfSong(int order);
  void ResetData() { loop = 0; }

  // Checks the chart named in inputField, from the data folder's charts only.
  void OnValueChanged();

 protected:
  // Rates every song of the catalogue by its chart, once.
  void Awake() override;
  void Start() override;

 private:
  bool Parse(const nlohmann::json& jsonData, std::string_view chartName, const Music* music);
  std::optional<nlohmann::json> ReadChartJson(std::string_view text, std::string_view chartName);
  double RowTime(int order) const;
  std::optional<double> KeyOfRow(int order) const;
  bool Refuse(std::string_view chartName, const std::string& problem, std::string_view where);
  void SetFeedback(const std::string& text) const;

  std::mt19937 random{engine::NextRandomSeed()};
  std::string lastError_;
};
