#pragma once
#include <string>
#include <utility>

// One note of a chart: a key sound, a tile head or a tier marker, by its name.
struct Note {
  std::string Key;
  double Time = 0;      // chart seconds, rounded to 3 decimals
  double Duration = 0;  // chart seconds, rounded to 3 decimals

  void SetData(std::string key, double time, double duration) {
    Key = std::move(key);
    Time = time;
    Duration = duration;
  }
};
