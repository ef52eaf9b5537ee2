/*
 * Builds charts as JSON values in memory, so that a test states just the notes it cares about.
 * ThreeTierTiles and Joined make the note list, and ChartJson wraps it in one track under a
 * header. Callers may edit the result before they dump it to text for the parser.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Small charts for tests: one track of notes, in listed order.
struct TestNote {
  std::string name;
  double time = 0;
  double duration = 0.25;
};

inline nlohmann::json ChartJson(const std::vector<TestNote>& notes, double trackDuration = 60,
                                const std::string& bpm = "120,150", const std::string& ppq = "10,5") {
  nlohmann::json list = nlohmann::json::array();
  for (const TestNote& n : notes) list.push_back({{"name", n.name}, {"time", n.time}, {"duration", n.duration}});
  nlohmann::json track = {{"duration", trackDuration}, {"notes", std::move(list)}};
  nlohmann::json chart;
  chart["header"] = {{"bpm", bpm}, {"PPQ", ppq}};
  chart["tracks"] = nlohmann::json::array({std::move(track)});
  return chart;
}

// Three single tiles from `start`, a row apart, each a tier point.
inline std::vector<TestNote> ThreeTierTiles(double start = 0) {
  std::vector<TestNote> notes;
  for (int i = 0; i < 3; ++i) {
    const double time = start + 0.25 * i;
    // Marker and sounding note follow their head at the same time, so they belong to its tile.
    notes.insert(notes.end(), {{"C0", time}, {"C-1", time}, {"E4", time}});
  }
  return notes;
}

inline std::vector<TestNote> Joined(std::vector<TestNote> first, const std::vector<TestNote>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
