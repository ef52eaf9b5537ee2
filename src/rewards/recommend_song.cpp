/*
 * Sorts the songs a player could go on to into three lists by priority and draws from the first
 * that has any, falling back to any reachable song.
 */
#include "rewards/recommend_song.h"

#include "data/music_lock.h"

namespace {

// The list must not be empty: size() - 1 would wrap round to a huge upper bound.
int Draw(const std::vector<int>& numbers, std::mt19937& random) {
  return numbers[std::uniform_int_distribution<std::size_t>(0, numbers.size() - 1)(random)];
}

}  // namespace

int RecommendSong::Pick(const std::vector<const Music*>& songs, int playedSong, int jewelBalance,
                        std::mt19937& random) {
  std::vector<int> reachable;
  std::vector<int> lists[3];
  const Music* previous = nullptr;
  for (const Music* song : songs) {
    const Music* before = previous;
    // Moved on before any skip, so the lock test gets the direct neighbour in the catalogue even
    // when that one was skipped.
    previous = song;
    if (!song || (MusicLock::IsStepOpen(*song) && !MusicLock::Of(*song, before).isAvailable)) continue;
    reachable.push_back(song->index);
    if (song->index == playedSong) continue;
    const bool neverPlayed = song->playCount == 0;
    // A priced song that costs more than the balance enters no list: at price 50 with 40 jewels it
    // can only come up through the fallback.
    if (song->isLocked && neverPlayed && song->price > 0 && song->price <= jewelBalance) {
      lists[0].push_back(song->index);
    } else if (song->isLocked && song->price == 0) {
      lists[1].push_back(song->index);
    } else if (!song->isLocked && neverPlayed) {
      lists[2].push_back(song->index);
    }
  }
  if (reachable.empty()) return 0;
  const int fallback = Draw(reachable, random);
  for (const auto& list : lists) {
    if (!list.empty()) return Draw(list, random);
  }
  return fallback;
}
