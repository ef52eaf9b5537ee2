#pragma once
#include "play/round_fixture.h"

// A short song at 120 (rush 150), increments 10 and 5: single tiles on rows 0
// to 4, a long tile of three rows on row 5 whose notes start at 0, 0.25 and
// 0.5 s after its head, a double tile on row 8 and a single one on row 9.
// Tier points on rows 2, 4 and 9; stars at scores 3, 5 and 13.
inline nlohmann::json ShortSong() {
  return MakeChart({{"C0", 0, 0.25},     {"E4", 0, 0.1},     {"C0", 0.25, 0.25}, {"G4", 0.25, 0.1},
                    {"C0", 0.5, 0.25},   {"C-1", 0.5, 0},    {"A4", 0.5, 0.1},   {"C0", 0.75, 0.25},
                    {"C0", 1.0, 0.25},   {"C-1", 1.0, 0},    {"C0", 1.25, 0.75}, {"C4", 1.25, 0.2},
                    {"E4", 1.5, 0.2},    {"G4", 1.75, 0.2},  {"D0", 2.0, 0.25},  {"C5", 2.0, 0.1},
                    {"C0", 2.25, 0.25},  {"C-1", 2.25, 0},   {"B4", 2.25, 0.1}},
                   2.5);
}
