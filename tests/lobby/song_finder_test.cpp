/*
 * Checks the song search on small catalogues built in memory, with no game data files or engine
 * world. Songs get their search text from title and composer rows in several languages plus pinyin
 * initials, and song_finder::Find turns a search, an order and a liked-only flag into a list of
 * song numbers. The order and like tests set the progress fields by hand and leave the search text
 * empty. The last test covers the initials table that the search text is built with.
 */
#include "lobby/song_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/search_text.h"

namespace {

// A song as the catalogue makes it: its search text from its two rows of the string table.
Music Song(int index, const LangSheetData& title, const LangSheetData& composer) {
  // Parsed once, at the first call. It holds just the characters that the searches by initials
  // need, with both the simplified and the traditional form of the first one in Beethoven's name.
  static const PinyinInitials pinyin = PinyinInitials::Parse("# a few\n茉 m\n莉 l\n花 h\n贝 b\n貝 b\n多 d\n芬 f\n");
  Music song;
  song.index = index;
  search_text::AppendRow(song.searchText, title, pinyin);
  search_text::AppendRow(song.searchText, composer, pinyin);
  return song;
}

LangSheetData Row(std::string en, std::string zhcn, std::string zhtw, std::string ru = {}) {
  LangSheetData row;
  row.en = std::move(en);
  row.zhcn = std::move(zhcn);
  row.zhtw = std::move(zhtw);
  row.ru = std::move(ru);
  return row;
}

// Each key equals its song's index. The map's order by key gives the order by number that the
// search cases expect.
std::map<int, Music> Catalogue() {
  std::map<int, Music> songs;
  songs.emplace(1, Song(1, Row("Mo Li Hua (Jasmine Flower)", "茉莉花", "茉莉花", "Жасмин"),
                        Row("Traditional (China)", "中国民歌", "中國民謠")));
  songs.emplace(2, Song(2, Row("Für Elise", "致爱丽丝", "給愛麗絲", "К Элизе"), Row("Ludwig van Beethoven", "贝多芬", "貝多芬")));
  songs.emplace(3, Song(3, Row("Jingle Bells", "铃儿响叮当", "聖誕鈴聲"), Row("James Lord Pierpont", "皮尔彭特", "皮爾龐特")));
  return songs;
}

TEST(SongFinderTest, FindsByTitleOrComposerInEveryLanguageWhateverTheCase) {
  const std::map<int, Music> songs = Catalogue();
  struct Case {
    const char* search;
    std::vector<int> found;
  };
  // "FÜR" and "ЭЛИЗЕ" need case folding beyond ASCII. "bells james" would match if title and
  // composer were joined by a mere space.
  const Case cases[] = {
      {"", {1, 2, 3}},
      {"   ", {1, 2, 3}},
      {"jasmine", {1}},
      {"JASMINE", {1}},
      {"  bells ", {3}},
      {"茉莉", {1}},
      {"中國", {1}},  // the Traditional Chinese composer only
      {"爱丽丝", {2}},
      {"beethoven", {2}},
      {"FÜR", {2}},
      {"жасмин", {1}},
      {"ЭЛИЗЕ", {2}},
      {"lord", {3}},
      {"e", {1, 2, 3}},
      {"bells james", {}},  // a search never runs from the title on into the composer
      {"mlh", {1}},         // by pinyin initials
      {"MLH", {1}},
      {"bdf", {2}},
      {"xyz", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(song_finder::Find(songs, c.search, SongSort::Number, false), c.found) << '"' << c.search << '"';
  }
}

TEST(SongFinderTest, SortsByNumberDifficultyBestAndNewestAndKeepsToTheLikedWhenAsked) {
  std::map<int, Music> songs;
  struct Progress {
    int difficulty, tier, best;
    bool liked;
  };
  // Entry k - 1 belongs to song k. Songs 2 and 5 share a difficulty and a tier: by difficulty the
  // lower number goes first, by best the higher score does, giving 2, 5 and then 5, 2.
  const Progress progress[] = {{3, 0, 100, false}, {1, 2, 500, true}, {0, -1, 0, false},
                               {2, -1, 0, true},   {1, 2, 900, true}, {5, 3, 50, false}};
  for (int k = 1; k <= 6; ++k) {
    Music& song = songs[k];
    const Progress& p = progress[k - 1];
    song.index = k;
    song.difficulty = p.difficulty;
    song.tier = p.tier;
    song.highestScore = p.best;
    song.isLike = p.liked;
  }
  struct Case {
    SongSort sort;
    std::vector<int> all, liked;
  };
  const Case cases[] = {
      {SongSort::Number, {1, 2, 3, 4, 5, 6}, {2, 4, 5}},
      {SongSort::Difficulty, {2, 5, 4, 1, 6, 3}, {2, 5, 4}},  // the unrated song 3 last
      {SongSort::Best, {6, 5, 2, 1, 3, 4}, {5, 2, 4}},        // a crown over three stars; then the score
      {SongSort::Newest, {6, 5, 4, 3, 2, 1}, {5, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(song_finder::SortNameKey(c.sort));
    EXPECT_EQ(song_finder::Find(songs, "", c.sort, false), c.all);
    // The liked list is the full one with the other songs dropped, in the same order.
    EXPECT_EQ(song_finder::Find(songs, "", c.sort, true), c.liked);
  }
}

TEST(SongFinderTest, TheSortButtonGoesRoundEveryOrder) {
  SongSort sort = SongSort::Number;
  std::vector<SongSort> seen;
  // Runs one step more than there are orders, so the last one seen must be the first again.
  for (std::size_t k = 0; k <= song_finder::kSorts.size(); ++k) {
    seen.push_back(sort);
    sort = song_finder::NextSort(sort);
  }
  EXPECT_EQ(seen, (std::vector<SongSort>{SongSort::Number, SongSort::Difficulty, SongSort::Best, SongSort::Newest,
                                         SongSort::Number}));
}

}  // namespace

namespace {

TEST(PinyinInitialsTest, ReadsItsLinesAndGivesEachTextsInitials) {
  // Five good lines. "乐 L" is refused because its initial is a capital.
  const PinyinInitials table = PinyinInitials::Parse("# comment\n茉 m\n莉 l\n花 h\n大 d\n调 d\n\nbad line\n乐 L\n");
  EXPECT_EQ(table.size(), 5u) << "the comment, the empty and the two malformed lines are skipped";
  EXPECT_EQ(table.Of("茉莉花"), "mlh");
  // Latin letters are kept in lower case, but only beside a Chinese character, as the last check
  // shows.
  EXPECT_EQ(table.Of("G大调"), "gdd");
  EXPECT_EQ(table.Of("茉莉花（中国）"), "mlh") << "characters not in the table are left out";
  EXPECT_EQ(table.Of("Greensleeves"), "") << "a text without a Chinese character has no initials";
}

}  // namespace
