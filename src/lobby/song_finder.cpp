/*
 * Turns the song catalogue into the ordered song numbers a list shows, and keeps the player's
 * chosen order in the preferences. Find filters by likes and text first, then sorts what is left
 * with Before. Stepping to another order goes through StoredSort, NextSort and StoreSort.
 */
#include "lobby/song_finder.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "data/pref_keys.h"
#include "data/search_text.h"

namespace song_finder {

namespace {

// Strips spaces but not tabs; text of nothing but spaces gives an empty view, which Find takes as
// no search.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether `a` comes before `b`; the song number settles every tie.
bool Before(const Music& a, const Music& b, SongSort sort) {
  switch (sort) {
    case SongSort::Difficulty: {
      // An unrated song sorts as if rated 1000, so real ratings must stay below that for it to
      // come last.
      const int unratedLast = 1000;
      const int da = a.difficulty > 0 ? a.difficulty : unratedLast, db = b.difficulty > 0 ? b.difficulty : unratedLast;
      return std::tie(da, a.index) < std::tie(db, b.index);
    }
    case SongSort::Best:
      // Negating puts higher tiers and scores first while the index still counts upwards.
      return std::make_tuple(-a.tier, -a.highestScore, a.index) < std::make_tuple(-b.tier, -b.highestScore, b.index);
    case SongSort::Newest: return a.index > b.index;
    case SongSort::Number: break;
  }
  return a.index < b.index;
}

}  // namespace

std::string_view SortNameKey(SongSort sort) {
  switch (sort) {
    case SongSort::Difficulty: return "LOBBY_SORT_DIFFICULTY";
    case SongSort::Best: return "LOBBY_SORT_BEST";
    case SongSort::Newest: return "LOBBY_SORT_NEWEST";
    case SongSort::Number: break;
  }
  return "LOBBY_SORT_NUMBER";
}

SongSort StoredSort() {
  const int stored = PrefKeys::SongSort.Get();
  // StoreSort saves the enum's value, but here it is a place in kSorts, so both must keep the same
  // order. A stored 7 gives Number.
  return stored >= 0 && stored < static_cast<int>(kSorts.size()) ? kSorts[static_cast<std::size_t>(stored)]
                                                                   : SongSort::Number;
}

void StoreSort(SongSort sort) { PrefKeys::SongSort.Set(static_cast<int>(sort)); }

SongSort NextSort(SongSort sort) {
  const auto at = std::find(kSorts.begin(), kSorts.end(), sort);
  return at + 1 < kSorts.end() ? *(at + 1) : kSorts.front();
}

std::vector<int> Find(const std::map<int, Music>& catalogue, std::string_view search, SongSort sort, bool likedOnly) {
  const std::string folded = search_text::Fold(Trimmed(search));
  std::vector<const Music*> found;
  for (const auto& [number, song] : catalogue) {
    if (likedOnly && !song.isLike) continue;
    if (folded.empty() || song.searchText.find(folded) != std::string::npos) found.push_back(&song);
  }
  std::sort(found.begin(), found.end(), [sort](const Music* a, const Music* b) { return Before(*a, *b, sort); });
  std::vector<int> numbers;
  numbers.reserve(found.size());
  for (const Music* song : found) numbers.push_back(song->index);
  return numbers;
}

}  // namespace song_finder
