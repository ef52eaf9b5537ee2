#pragma once
#include <string_view>

#include "data/music.h"

// How a song is unlocked and whether it can be played now; the song list and
// the result screen both ask here.
struct MusicLock {
  Music::MusicLockType lockType = Music::MusicLockType::Free;
  bool isAvailable = true;
  // Step-open songs: the text key of the condition and the stars or crowns it asks.
  std::string_view stepOpenTextKey;
  int stepOpenCount = 0;

  // `previous` is the song numbered one below, null for song 1.
  static MusicLock Of(const Music& music, const Music* previous);
  // Song 2 on, with a step set: it opens on the song before, not on its lock flag.
  static bool IsStepOpen(const Music& music);
};
