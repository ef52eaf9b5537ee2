#pragma once
#include <map>
#include <random>
#include <vector>

#include "charts/chord.h"
#include "charts/note.h"

// What one parsed chart gives the play session: chords by chart time, tier
// points, tier scores and tempos, plus the lanes of the last tile, which the
// next chart's lanes avoid.
struct SongChart {
  std::map<double, std::vector<Chord>> dicChord;  // by tile key (head time)
  std::vector<double> listUpgradePointOfTier;     // tier marker times, in chart order
  int bpm = 0;
  int bpmIncrementPerLoop = 0;
  int rushBPM = 0;
  int rushBPMIncrementPerLoop = 0;
  double durationOfSong = 0;              // chart seconds of one pass
  std::vector<int> listScoreByEachTier;   // stars 1 to 3, then crowns 1 to 3
  std::vector<int> listPrevRow;           // lanes of the previous tile

  // num to 3 decimals, halves to even, judged on the shortest decimal text of
  // num: 0.0645 is a half however its binary value falls. Every stored or
  // looked-up chart time passes through here, so keys compare exactly.
  static double RoundNumber(double num);

  // Adds the tile's worth (2 × size − 1) to score and files its chord under key.
  void AddChordData(std::vector<Note> notes, double key, int sizeOfTile, int row, int& score);
  // A lane for the next tile that shares none with the previous tile; a double
  // tile takes the lane and the one two to its right (mod 4).
  int GetRandomRow(bool isDoubleTile, std::mt19937& random);
  // Appends the crown scores S0 + S2, 2 × S2, 3 × S2 to the star scores S0, S1, S2;
  // false, unchanged, when there are fewer than three.
  bool AppendCrownScores();
};
