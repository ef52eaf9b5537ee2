#pragma once
#include <random>
#include <vector>

#include "data/music.h"

// The song the result screen suggests next, from the catalogue in song-number order.
struct RecommendSong {
  // First non-empty of: never played and unlockable with the jewels held; locked
  // for an advert; unlocked and never played. A song that opens by a step and is
  // not open yet is never suggested. When all are empty, a song drawn from all
  // that can be played (drawn first, possibly the song just played). 0 when
  // there are no songs.
  static int Pick(const std::vector<const Music*>& songs, int playedSong, int jewelBalance, std::mt19937& random);
};
