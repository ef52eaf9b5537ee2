/*
 * Derives a song's lock from its own fields and the tier of the song before. The step-open case is
 * settled first, so isLocked and price count for nothing there.
 */
#include "data/music_lock.h"

bool MusicLock::IsStepOpen(const Music& music) { return music.index >= 2 && music.stepOpen > 0; }

MusicLock MusicLock::Of(const Music& music, const Music* previous) {
  using Type = Music::MusicLockType;
  MusicLock lock;
  if (IsStepOpen(music)) {
    const bool byCrown = music.stepOpen >= 4;
    lock.lockType = byCrown ? Type::Crown : Type::Star;
    lock.stepOpenTextKey = byCrown ? "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN" : "MUSIC_UNLOCK_STEP_OPEN_BY_STAR";
    // A stepOpen of 5 asks for 2 crowns and needs a tier of at least 4.
    lock.stepOpenCount = byCrown ? music.stepOpen - 3 : music.stepOpen;
    // Without the song before there is nothing to reach.
    lock.isAvailable = previous && previous->tier >= music.stepOpen - 1;
    return lock;
  }
  if (!music.isLocked) return lock;
  lock.lockType = music.price > 0 ? Type::Jewel : Type::AD;
  lock.isAvailable = false;
  return lock;
}
