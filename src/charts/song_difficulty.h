#pragma once
#include <vector>

#include "charts/song_chart.h"
#include "data/music.h"

// How hard a song is, in one to five notes: its touches a second at the base tempo
// (every tile of one pass, a double tile twice, over the pass's real seconds). A row
// lasts `singleKeyDuration` chart seconds at 120 bpm, so the pass takes
// durationOfSong × 120 / bpm seconds. The thresholds spread the shipped songs over
// all five marks; the README lists them.
namespace song_difficulty {

inline constexpr int kMaxNotes = 5;
// Touches a second from which a song earns its 2nd, 3rd, 4th and 5th note.
inline constexpr double kThresholds[kMaxNotes - 1] = {1.8, 2.3, 2.7, 3.0};

double TouchesPerSecond(const SongChart& chart);
int NotesFor(double touchesPerSecond);

// Reads every song's chart once and sets its difficulty; a chart that cannot be
// read leaves 0 (no mark).
void RateSongs(const std::vector<Music*>& songs, float singleKeyDuration);

}  // namespace song_difficulty
