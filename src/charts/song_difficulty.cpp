/*
 * Rates songs by reading each chart, turning its tile count and tempo into touches a second, and
 * counting the thresholds that rate reaches.
 */
#include "charts/song_difficulty.h"

#include <random>

#include "charts/chart_reader.h"
#include "engine/base/json_reader.h"
#include "engine/base/resources.h"

namespace song_difficulty {

double TouchesPerSecond(const SongChart& chart) {
  // Written as a negation so that a NaN duration is turned away along with zero and negative ones.
  if (!(chart.durationOfSong > 0) || chart.bpm <= 0) return 0;
  std::size_t touches = 0;
  for (const auto& [time, chords] : chart.dicChord) touches += chords.size();
  // 300 touches over 100 chart seconds give 3.0 a second at 120 bpm and 1.5 at 60 bpm.
  return static_cast<double>(touches) * chart.bpm / 120.0 / chart.durationOfSong;
}

int NotesFor(double touchesPerSecond) {
  int notes = 1;
  // Each threshold reached adds one: 2.5 passes 1.8 and 2.3, which makes 3 notes. A rate of 0
  // still gives 1.
  for (double threshold : kThresholds) notes += touchesPerSecond >= threshold;
  return notes;
}

void RateSongs(const std::vector<Music*>& songs, float singleKeyDuration) {
  std::mt19937 lanes;  // the lanes drawn while reading do not count
  for (Music* music : songs) {
    music->difficulty = 0;
    const auto text = engine::Resources::LoadText(music->musicFile);
    if (!text) continue;
    engine::JsonReader json(ChartReader::Limits());
    const auto root = json.Parse(*text, music->musicFile);
    SongChart chart;
    if (!root || !ChartReader(singleKeyDuration, lanes).Read(*root, chart)) continue;
    music->difficulty = NotesFor(TouchesPerSecond(chart));
  }
}

}  // namespace song_difficulty
