/*
 * Checks which songs RecommendSong::Pick can suggest for a given catalogue, last played song and
 * jewel balance. As the pick is random, Picks repeats it and collects the results in a set, which
 * is compared with the exact set expected.
 */
#include "rewards/recommend_song.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

// Builds a song with just the fields these cases vary.
Music Song(int index, bool locked, int price, int playCount, int stepOpen = 0) {
  Music m;
  m.index = index;
  m.isLocked = locked;
  m.price = price;
  m.playCount = playCount;
  m.stepOpen = stepOpen;
  return m;
}

// Every song the pick can give over many draws.
std::set<int> Picks(const std::vector<Music>& catalogue, int played, int jewels) {
  std::vector<const Music*> songs;
  for (const Music& m : catalogue) songs.push_back(&m);
  // The fixed seed makes the 300 draws the same on each run, enough to meet every song of these
  // small sets.
  std::mt19937 random(7);
  std::set<int> out;
  for (int i = 0; i < 300; ++i) out.insert(RecommendSong::Pick(songs, played, jewels, random));
  return out;
}

// In the first case, 50 jewels buy song 2 at 30 but not song 5 at 99, so song 2 wins over the free
// locked song 3.
TEST(RecommendSongTest, TheFirstListThatHasSongsGivesTheSuggestion) {
  struct Case {
    const char* what;
    std::vector<Music> songs;
    int played, jewels;
    std::set<int> picks;
  };
  const Case cases[] = {
      {"unlockable with the jewels held comes first",
       {Song(1, false, 0, 3), Song(2, true, 30, 0), Song(3, true, 0, 0), Song(4, false, 0, 0), Song(5, true, 99, 0)},
       1,
       50,
       {2}},
      {"too dear, or played before: the advert songs",
       {Song(1, false, 0, 3), Song(2, true, 80, 0), Song(3, true, 0, 4), Song(4, false, 0, 0), Song(5, true, 30, 1)},
       1,
       50,
       {3}},
      {"then unlocked songs never played",
       {Song(1, false, 0, 3), Song(2, true, 80, 0), Song(3, false, 0, 0), Song(4, false, 0, 0)},
       1,
       50,
       {3, 4}},
      {"the song just played is never a list member", {Song(1, true, 0, 0), Song(2, false, 0, 2)}, 1, 0, {1, 2}},
      {"a step song not yet open is left out, also as the fallback",
       {Song(1, false, 0, 1, 0), Song(2, false, 0, 0, 3)},
       1,
       0,
       {1}},
      {"the fallback draws among the songs that can be played",
       {Song(1, false, 0, 1), Song(2, false, 0, 4), Song(3, false, 0, 0, 2), Song(4, false, 0, 2, 1)},
       2,
       0,
       {1, 2}},
      {"a step song that is open counts",
       {[] {
          // With tier 4 on song 1, the step song asking for 3 is open; with the tier left at its
          // default it was not.
          Music m = Song(1, false, 0, 1);
          m.tier = 4;
          return m;
        }(),
        Song(2, false, 0, 0, 3)},
       1,
       0,
       {2}},
      {"all unlocked and played: any song, the one played too",
       {Song(1, false, 0, 1), Song(2, false, 0, 5), Song(3, false, 0, 2)},
       2,
       1000,
       {1, 2, 3}},
      {"no songs", {}, 1, 0, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Picks(c.songs, c.played, c.jewels), c.picks) << c.what;
}

}  // namespace
