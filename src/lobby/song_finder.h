#pragma once
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "data/music.h"

// The orders the song lists can show, kept across restarts (PrefKeys::SongSort).
enum class SongSort {
  Number,      // song number, first to last
  Difficulty,  // fewest difficulty notes first; unrated songs last
  Best,        // best result first: the tier, then the best score
  Newest,      // newest first: a new song is appended to the catalogue, so the highest number first
};

// What a song list shows: the songs whose title or composer, in any language of
// the string table, holds the search (case aside), in the player's order.
namespace song_finder {

inline constexpr std::array<SongSort, 4> kSorts = {SongSort::Number, SongSort::Difficulty, SongSort::Best,
                                                   SongSort::Newest};

// The string table key of the order's name.
std::string_view SortNameKey(SongSort sort);
SongSort StoredSort();
void StoreSort(SongSort sort);
// The order after `sort`, round to the first.
SongSort NextSort(SongSort sort);

// Song numbers, in `sort` order; only the liked ones when `likedOnly`. Blanks
// around the search do not count, and an empty search finds every song.
std::vector<int> Find(const std::map<int, Music>& catalogue, std::string_view search, SongSort sort, bool likedOnly);

}  // namespace song_finder
