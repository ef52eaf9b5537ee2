/*
 * Checks that the order of names in SongList.txt decides the number of each song. The fixture
 * writes three chart files, and the tests then set a list and load it, either directly through
 * SongList::Load or through the catalogue in SongData. Numbers count from 1 in list order. Stored
 * scores and tiers are looked up by these numbers, so a new chart has to go at the end of the list
 * to leave earlier progress in place.
 */
#include "data/song_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data_fixture.h"
#include "data/song_data.h"
#include "engine/base/log.h"

namespace {

class SongListTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // Empty objects are enough here, because these tests compare file names and stored progress,
    // not chart contents. The files must exist, since a listed chart without a file is logged as
    // missing.
    for (const char* name : {"brahms.json", "canon.json", "ode.json"}) WriteData(std::string("charts/") + name, "{}");
    // Sits beside the charts to show that the file type counts: it stays out of the result both
    // when there is no list and when a list names it.
    WriteData("charts/notes.md", "not a chart");
  }
};

TEST_F(SongListTest, SongsFollowTheListSoThatANewChartIsAppended) {
  struct Case {
    const char* list;  // nullptr: no list
    std::vector<std::string> songs;
    const char* logged;  // nullptr: nothing
  } cases[] = {
      {nullptr, {"charts/brahms.json", "charts/canon.json", "charts/ode.json"}, nullptr},
      {"# order of release\node.json\ncanon.json  # second\n\nbrahms.json\n",
       {"charts/ode.json", "charts/canon.json", "charts/brahms.json"},
       nullptr},
      {"ode.json\ncanon.json\n", {"charts/ode.json", "charts/canon.json"},
       "charts/brahms.json is not in SongList.txt; it is not a song"},
      // A chart that went missing keeps its number for the songs after it.
      {"ode.json\nlost.json\ncanon.json\nbrahms.json\n",
       {"charts/ode.json", "charts/lost.json", "charts/canon.json", "charts/brahms.json"},
       "SongList.txt line 2: charts/lost.json is missing; song 2 cannot be played"},
      {"ode.json\r\ncanon.json\r\node.json\r\nbrahms.json\r\n",
       {"charts/ode.json", "charts/canon.json", "charts/brahms.json"},
       "SongList.txt line 3: ode.json is listed twice; line skipped"},
      {"ode.json\n../ode.json\nnotes.md\ncanon.json\nbrahms.json\n",
       {"charts/ode.json", "charts/canon.json", "charts/brahms.json"},
       "SongList.txt line 2: \"../ode.json\" is not a chart file name; line skipped"},
  };
  for (const Case& c : cases) {
    // Clears the list of the previous case, so that a null list really means no file. Removing a
    // file that is absent is not an error.
    std::filesystem::remove(DataFolder() / "SongList.txt");
    if (c.list) WriteData("SongList.txt", c.list);
    // Made afresh for each case, so a line logged by an earlier case can neither satisfy nor spoil
    // this one.
    engine::LogCapture capture;
    EXPECT_EQ(SongList::Load(), c.songs) << (c.list ? c.list : "(no list)");
    // A case with a message allows further lines: the last one also names notes.md. A case without
    // a message demands complete silence.
    if (c.logged) {
      EXPECT_TRUE(capture.Contains(c.logged)) << c.logged;
    } else {
      EXPECT_TRUE(capture.Lines().empty()) << (c.list ? c.list : "(no list)");
    }
  }
}

TEST_F(SongListTest, TheCatalogueNumbersSongsByTheList) {
  // This order is the reverse of the one used without a list, so song 1 being ode.json proves that
  // the list was followed.
  WriteData("SongList.txt", "ode.json\ncanon.json\nbrahms.json\n");
  SongData* songs = SongData::Inst();
  ASSERT_EQ(songs->listMusic.size(), 3u);
  EXPECT_EQ(songs->dicMusic.at(1).musicFile, "charts/ode.json");
  EXPECT_EQ(songs->dicMusic.at(3).musicFile, "charts/brahms.json");
}

// A new chart whose name sorts first is appended: stored progress stays with its songs.
TEST_F(SongListTest, ASongAddedByAnUpdateKeepsTheProgressOfTheOthers) {
  // The first start must know two songs, canon as 1 and ode as 2, so that brahms can arrive later.
  std::filesystem::remove(DataFolder() / "charts" / "brahms.json");
  WriteData("SongList.txt", "canon.json\node.json\n");
  SongData::Inst()->SetHighestScore(1, 120);
  SongData::Inst()->SetTier(2, 4);
  Restart();
  WriteData("charts/brahms.json", "{}");
  WriteData("SongList.txt", "canon.json\node.json\nbrahms.json\n");
  // The catalogue is fetched again after Restart, once the new chart and list are on disk, so that
  // it is built from them.
  SongData* songs = SongData::Inst();
  ASSERT_EQ(songs->listMusic.size(), 3u);
  EXPECT_EQ(songs->dicMusic.at(1).musicFile, "charts/canon.json");
  EXPECT_EQ(songs->dicMusic.at(1).highestScore, 120);
  EXPECT_EQ(songs->dicMusic.at(2).tier, 4);
  EXPECT_EQ(songs->dicMusic.at(3).musicFile, "charts/brahms.json");
  // Song 3 starts with the values of an unplayed song and takes nothing over from its neighbours.
  EXPECT_EQ(songs->dicMusic.at(3).highestScore, 0);
  EXPECT_EQ(songs->dicMusic.at(3).tier, -1);
}

TEST_F(SongListTest, TheShippedListNamesEveryShippedChartOnce) {
  engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  engine::LogCapture capture;
  const std::vector<std::string> songs = SongList::Load();
  // Silence covers both directions: each listed chart exists and is named once, and no chart file
  // is left out of the list.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_GE(songs.size(), 30u);
}

}  // namespace
