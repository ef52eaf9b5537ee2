/*
 * Checks the song catalogue: sheet values are loaded first, then stored progress is laid over them
 * by song position. The fixture writes a six-song sheet with matching charts, tests change
 * progress through SongData, and Restart() followed by Inst() shows what was really stored.
 * Further tests damage, shorten or lengthen the stored arrays to pin down what survives. The lock
 * rule is tested on its own through MusicLock::Of and again through the catalogue.
 */
#include "data/song_data.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "data/game_data_fixture.h"
#include "data/music_lock.h"
#include "engine/base/log.h"
#include "engine/storage/base64.h"

namespace {

using Type = Music::MusicLockType;

// Sheet columns of one song; its index is not stored here but follows from its place in the list,
// starting at 1.
struct Row {
  int price, locked, tag, stepopen;
};

// Six songs: open, advert lock, jewel lock, step-open by stars, jewel lock, step-open by a crown.
const std::vector<Row> kSixSongs = {{0, 0, 2, 0}, {0, 1, 1, 0},  {30, 1, 0, 0},
                                    {0, 1, 0, 2}, {50, 1, 0, 0}, {0, 0, 0, 4}};

class SongDataTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // Sheet, charts and texts must exist before a test first calls SongData::Inst(). Only songs 1
    // and 2 get texts, which leaves song 3 to show that a missing title reads as empty.
    WriteSongs(kSixSongs);
    WriteLangSheet({{"SONG_TITLE_1", "欢乐颂"},
                    {"SONG_COMPOSER_1", "贝多芬"},
                    {"SONG_TITLE_2", "小星星"},
                    {"SONG_COMPOSER_2", "莫扎特"}});
  }

  // Replaces the whole catalogue, so a test can call it again to play an app update.
  void WriteSongs(const std::vector<Row>& rows) {
    std::string text = R"({"SheetName":"SongSheet","dataArray":[)";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      // The std::string in the middle is needed because two string literals cannot be joined with
      // +.
      text += (i ? "," : "") + std::string("{\"index\":") + std::to_string(i + 1) +
              ",\"price\":" + std::to_string(r.price) + ",\"locked\":" + std::to_string(r.locked) +
              ",\"tag\":" + std::to_string(r.tag) + ",\"stepopen\":" + std::to_string(r.stepopen) + "}";
    }
    WriteData("SongSheet.json", text + "]}");
    // Old charts go first, since a shorter catalogue would otherwise keep charts of the longer
    // one: going from six songs to four must not leave songs 5 and 6 behind.
    std::filesystem::remove_all(DataFolder() / "charts");
    WriteCharts(static_cast<int>(rows.size()));
  }

  // The raw lock flags in catalogue order. This is not availability, which for step-open songs
  // depends on the song before.
  static std::vector<bool> Locks(SongData* songs) {
    std::vector<bool> locks;
    for (const Music* m : songs->listMusic) locks.push_back(m->isLocked);
    return locks;
  }
};

TEST_F(SongDataTest, FirstStartTakesEverythingFromTheSheet) {
  SongData* songs = SongData::Inst();
  ASSERT_EQ(songs->listMusic.size(), 6u);
  ASSERT_EQ(songs->dicMusic.size(), 6u);
  for (std::size_t k = 0; k < kSixSongs.size(); ++k) {
    const Music& m = *songs->listMusic[k];
    EXPECT_EQ(m.index, static_cast<int>(k + 1));
    // Compares addresses: the list and the dictionary must lead to the same Music object, so a
    // change through one is seen through the other.
    EXPECT_EQ(&songs->dicMusic.at(m.index), &m);
    EXPECT_EQ(m.musicFile, "charts/song0" + std::to_string(k + 1) + ".json");
    // A tier of -1 means no result yet; 0 is already one star.
    EXPECT_EQ(m.tier, -1);
    EXPECT_EQ(m.highestScore, 0);
    EXPECT_EQ(m.playCount, 0);
    EXPECT_FALSE(m.isLike);
    EXPECT_EQ(m.isLocked, kSixSongs[k].locked == 1);
    EXPECT_EQ(m.price, kSixSongs[k].price);
    EXPECT_EQ(m.Tag, kSixSongs[k].tag);
    EXPECT_EQ(m.stepOpen, kSixSongs[k].stepopen);
  }
  EXPECT_EQ(songs->listMusic[0]->musicTitle, "欢乐颂");
  EXPECT_EQ(songs->listMusic[1]->musicComposer, "莫扎特");
  EXPECT_EQ(songs->listMusic[2]->musicTitle, "");
  EXPECT_EQ(songs->GetTotalScore(), 0);
  EXPECT_EQ(songs->SongDatas().dataArray.size(), 6u);
}

// Neither a text file in the charts folder nor a JSON file in a subfolder may add a song.
TEST_F(SongDataTest, OnlyChartFilesAreSongs) {
  WriteData("charts/README.txt", "notes for authors");
  WriteData("charts/drafts/song99.json", "{}");
  EXPECT_EQ(SongData::Inst()->listMusic.size(), 6u);
}

TEST_F(SongDataTest, ProgressIsStoredAndReadBackAfterARestart) {
  SongData* songs = SongData::Inst();
  songs->SetTier(3, 4);
  songs->SetHighestScore(2, 120);
  songs->SetPlayCount(5, 3);
  songs->SetLock(2, false);
  // Likes are set directly on the field and reach storage only through SaveSongLike(), unlike the
  // setters above, which store at once.
  songs->listMusic[5]->isLike = true;
  songs->SaveSongLike();
  Restart();
  songs = SongData::Inst();
  EXPECT_EQ(songs->dicMusic.at(3).tier, 4);  // two crowns
  EXPECT_EQ(songs->dicMusic.at(2).highestScore, 120);
  EXPECT_EQ(songs->dicMusic.at(5).playCount, 3);
  EXPECT_FALSE(songs->dicMusic.at(2).isLocked);
  EXPECT_TRUE(songs->dicMusic.at(6).isLike);
  // Only song 2 was unlocked. Song 4 keeps its flag even though song 3 now has a tier high enough
  // to open it, because availability is worked out and not written back to the flag.
  EXPECT_EQ(Locks(songs), (std::vector<bool>{false, false, true, true, true, false}));
  // Each write stores the whole array.
  EXPECT_EQ(PrefKeys::ListTier.Get(), (std::vector<std::int32_t>{-1, -1, 4, -1, -1, -1}));
}

TEST_F(SongDataTest, AnUpdateThatAddsTwoSongs) {
  // SetUp wrote six songs; this cuts the catalogue to four, so the arrays stored below have four
  // entries.
  WriteSongs({kSixSongs.begin(), kSixSongs.begin() + 4});
  SongData* songs = SongData::Inst();
  for (int i = 1; i <= 4; ++i) songs->SetLock(i, false);
  songs->SetTier(1, 2);
  Restart();
  WriteSongs(kSixSongs);  // the update
  songs = SongData::Inst();
  ASSERT_EQ(songs->listMusic.size(), 6u);
  // The old songs keep their progress; the new ones their sheet lock state.
  EXPECT_EQ(Locks(songs), (std::vector<bool>{false, false, false, false, true, false}));
  EXPECT_EQ(songs->dicMusic.at(1).tier, 2);
  EXPECT_EQ(songs->dicMusic.at(5).tier, -1);
  // Loading does not lengthen the stored array. It keeps four entries until something writes the
  // locks again.
  EXPECT_EQ(PrefKeys::ListLock.Get().size(), 4u);
  songs->SetPlayCount(6, 1);
  EXPECT_EQ(PrefKeys::ListPlayCount.Get().size(), 6u);
  // Song 6 is already open in the sheet, so no lock changes, yet the write stores all six entries,
  // including song 5 with its sheet lock.
  songs->SetLock(6, false);
  EXPECT_EQ(PrefKeys::ListLock.Get(), (std::vector<bool>{false, false, false, false, true, false}));
}

// Extra entries are ignored on loading and dropped at the next write: eight stored tiers become
// six once SetTier runs.
TEST_F(SongDataTest, StoredArraysLongerThanTheCatalogueAreCut) {
  PrefKeys::ListTier.Set(std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 5, 5});
  PrefKeys::ListLike.Set(std::vector<bool>(9, true));
  SongData* songs = SongData::Inst();
  EXPECT_EQ(songs->listMusic[5]->tier, 5);
  EXPECT_TRUE(songs->listMusic[5]->isLike);
  songs->SetTier(1, 1);
  EXPECT_EQ(PrefKeys::ListTier.Get().size(), 6u);
}

// Stored arrays that cannot be read leave the sheet values, with the reason
// logged; the next write of the array repairs it.
TEST_F(SongDataTest, CorruptStoredArraysLeaveTheSheetValuesUntilRewritten) {
  const std::vector<std::uint8_t> shortBlock = {1, 9, 0, 0, 0, 7};  // 1 + 5 bytes: not whole integers
  // Each case breaks one array in a different way. The ListTier block is refused for its type, so
  // it has a message of its own.
  struct Case {
    const char* key;
    std::string stored;
    const char* logged;
  } cases[] = {
      {"ListHighestScore", engine::Base64::Encode(shortBlock), "Corrupt preference file for ListHighestScore"},
      {"ListTier", engine::Base64::Encode(std::vector<std::uint8_t>{2, 1, 0, 0, 0, 1}),
       "ListTier is not a integer array"},
      {"ListLock", "not base64!", "Corrupt preference file for ListLock"},
      {"ListPlayCount", "", "Corrupt preference file for ListPlayCount"},
      {"ListLike", engine::Base64::Encode(std::vector<std::uint8_t>{2, 40, 0, 0, 0, 1}),
       "Corrupt preference file for ListLike"},
  };
  for (const Case& c : cases) {
    // Nothing is repaired between cases, so the damage adds up and the last pass runs with all
    // five arrays unreadable. The value checks are therefore the same for each case.
    Prefs::Protected().SetString(c.key, c.stored);
    engine::LogCapture capture;
    Restart();
    SongData* songs = SongData::Inst();
    EXPECT_TRUE(capture.Contains(c.logged)) << c.key;
    EXPECT_EQ(songs->dicMusic.at(1).highestScore, 0) << c.key;
    EXPECT_EQ(songs->dicMusic.at(1).tier, -1) << c.key;
    EXPECT_EQ(Locks(songs), (std::vector<bool>{false, true, true, true, true, false})) << c.key;
    EXPECT_FALSE(songs->dicMusic.at(1).isLike) << c.key;
  }
  // Still the catalogue from the last pass. One write per array follows, and each replaces a
  // damaged entry.
  SongData* songs = SongData::Inst();
  songs->SetHighestScore(1, 10);
  songs->SetTier(1, 2);
  songs->SetLock(2, false);
  songs->SetPlayCount(1, 4);
  songs->listMusic[0]->isLike = true;
  songs->SaveSongLike();
  engine::LogCapture capture;
  Restart();
  songs = SongData::Inst();
  // The wrong type of ListTier is not logged as "Corrupt", so its repair is shown by the tier of 2
  // below.
  EXPECT_FALSE(capture.Contains("Corrupt"));
  EXPECT_EQ(songs->dicMusic.at(1).highestScore, 10);
  EXPECT_EQ(songs->dicMusic.at(1).tier, 2);
  EXPECT_FALSE(songs->dicMusic.at(2).isLocked);
  EXPECT_EQ(songs->dicMusic.at(1).playCount, 4);
  EXPECT_TRUE(songs->dicMusic.at(1).isLike);
}

TEST_F(SongDataTest, StoredValuesOutOfRangeAreLeftOut) {
  // Bad entries are judged one by one: 7 and -2 fall back to -1 while the 3 between them is kept.
  // In the same way a score of -5 becomes 0 and its neighbour 40 stays.
  PrefKeys::ListTier.Set(std::vector<std::int32_t>{7, 3, -2});
  PrefKeys::ListHighestScore.Set(std::vector<std::int32_t>{-5, 40});
  engine::LogCapture capture;
  SongData* songs = SongData::Inst();
  EXPECT_EQ(songs->dicMusic.at(1).tier, -1);
  EXPECT_EQ(songs->dicMusic.at(2).tier, 3);
  EXPECT_EQ(songs->dicMusic.at(3).tier, -1);
  EXPECT_EQ(songs->dicMusic.at(1).highestScore, 0);
  EXPECT_EQ(songs->dicMusic.at(2).highestScore, 40);
  EXPECT_TRUE(capture.Contains("ListTier holds 7 for song 1"));
}

TEST_F(SongDataTest, TotalScoreSumsTheBestScores) {
  SongData* songs = SongData::Inst();
  songs->SetHighestScore(1, 100);
  songs->SetHighestScore(4, 23);
  EXPECT_EQ(songs->GetTotalScore(), 123);
  // 100 + 23 plus the largest 32-bit value would overflow, so the total must stop at that maximum
  // instead of wrapping to a negative number.
  songs->SetHighestScore(2, std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(songs->GetTotalScore(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(SongDataTest, UnlockAllLeavesStepOpenSongsLocked) {
  SongData* songs = SongData::Inst();
  songs->SetAllUnlockExceptStepOpen();
  // Songs 2, 3 and 5 open and song 4 stays locked because of its step. Song 6 has a step too but
  // was never flagged as locked, and unlocking must not lock it.
  EXPECT_EQ(Locks(songs), (std::vector<bool>{false, false, false, true, false, false}));
  Restart();
  EXPECT_EQ(Locks(SongData::Inst()), (std::vector<bool>{false, false, false, true, false, false}));
}

// The VIP offer says it: songs opened by stars or by crowns stay to be opened so.
TEST_F(SongDataTest, UnlockAllLeavesSongsOpenedByStarsOrCrownsLocked) {
  // Steps 1 and 3 are the ends of the star range, 4 and 6 those of the crown range. Only the last
  // song, locked without a step, may open.
  WriteSongs({{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 0, 3}, {0, 1, 0, 4}, {0, 1, 0, 6}, {0, 1, 0, 0}});
  SongData* songs = SongData::Inst();
  songs->SetAllUnlockExceptStepOpen();
  EXPECT_EQ(Locks(songs), (std::vector<bool>{false, true, true, true, true, false}));
}

TEST_F(SongDataTest, VIPUnlocksTheSongsAndIsStored) {
  // Becoming VIP must give the same locks as SetAllUnlockExceptStepOpen().
  StartPlayerData()->SetVIP();
  EXPECT_EQ(Locks(SongData::Inst()), (std::vector<bool>{false, false, false, true, false, false}));
  Restart();
  EXPECT_TRUE(StartPlayerData()->VIP);
}

TEST_F(SongDataTest, UnknownSongsAreLoggedAndChangeNothing) {
  SongData* songs = SongData::Inst();
  engine::LogCapture capture;
  // 0 and 7 lie just outside the valid indices 1 to 6. The refused SetTier must not store an array
  // either, so ListTier stays empty.
  songs->SetTier(0, 3);
  songs->SetLock(7, false);
  EXPECT_EQ(capture.Count("there is no song"), 2);
  EXPECT_TRUE(PrefKeys::ListTier.Get().empty());
  EXPECT_FALSE(songs->GetMusicLock(7).isAvailable);
}

// The step-open rule: from song 2 on, a step asks a tier of the song before;
// other songs open on their lock flag.
TEST(MusicLockTest, LockKindAndAvailability) {
  // A step n needs tier n - 1 or better on the song before; 1 to 3 count stars and 4 to 6 count
  // crowns from 1 again. Step 5 thus asks for two crowns: tier 3 is too low, tier 4 opens it. The
  // lock flag and the price play no part then. Without a step, an unlocked song is Free, and a
  // locked one is Jewel if it has a price, otherwise AD.
  struct Case {
    int index, stepOpen;
    bool isLocked;
    int price, previousTier;
    Type type;
    bool available;
    const char* textKey;
    int count;
  } cases[] = {
      {7, 4, true, 0, 2, Type::Crown, false, "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 1},
      {7, 4, true, 0, 3, Type::Crown, true, "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 1},
      {7, 4, false, 0, 5, Type::Crown, true, "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 1},
      {7, 2, false, 0, 0, Type::Star, false, "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 2},
      {7, 2, true, 0, 1, Type::Star, true, "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 2},
      {5, 1, true, 40, -1, Type::Star, false, "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 1},
      {5, 1, true, 40, 0, Type::Star, true, "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 1},
      {5, 3, false, 0, 1, Type::Star, false, "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 3},
      {5, 3, false, 0, 2, Type::Star, true, "MUSIC_UNLOCK_STEP_OPEN_BY_STAR", 3},
      {5, 5, false, 0, 3, Type::Crown, false, "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 2},
      {5, 5, false, 0, 4, Type::Crown, true, "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 2},
      {5, 6, false, 0, 5, Type::Crown, true, "MUSIC_UNLOCK_STEP_OPEN_BY_CROWN", 3},
      // Song 1 with a step set is an ordinary lock.
      {1, 3, true, 20, 5, Type::Jewel, false, "", 0},
      {1, 3, false, 20, -1, Type::Free, true, "", 0},
      {3, 0, true, 20, 5, Type::Jewel, false, "", 0},
      {3, 0, true, 0, 5, Type::AD, false, "", 0},
      {3, 0, false, 0, -1, Type::Free, true, "", 0},
  };
  for (const Case& c : cases) {
    Music previous;
    previous.index = c.index - 1;
    previous.tier = c.previousTier;
    Music music;
    music.index = c.index;
    music.stepOpen = c.stepOpen;
    music.isLocked = c.isLocked;
    music.price = c.price;
    // The first song has no song before it and passes null, which is why its step is disregarded.
    const MusicLock lock = MusicLock::Of(music, c.index > 1 ? &previous : nullptr);
    EXPECT_EQ(lock.lockType, c.type) << c.index << " step " << c.stepOpen << " previous " << c.previousTier;
    EXPECT_EQ(lock.isAvailable, c.available) << c.index << " step " << c.stepOpen << " previous " << c.previousTier;
    EXPECT_EQ(lock.stepOpenTextKey, c.textKey) << c.index << " step " << c.stepOpen;
    EXPECT_EQ(lock.stepOpenCount, c.count) << c.index << " step " << c.stepOpen;
  }
}

TEST_F(SongDataTest, CatalogueAnswersTheLockOfASongFromTheSongBefore) {
  SongData* songs = SongData::Inst();
  EXPECT_FALSE(songs->GetMusicLock(4).isAvailable);
  // Song 4 has step 2, so it needs tier 1 on song 3. That tier was -1 before, and no lock flag is
  // touched here.
  songs->SetTier(3, 1);  // two stars on song 3
  EXPECT_TRUE(songs->GetMusicLock(4).isAvailable);
  EXPECT_EQ(songs->GetMusicLock(6).lockType, Type::Crown);
  EXPECT_EQ(songs->GetMusicLock(2).lockType, Type::AD);
  EXPECT_EQ(songs->GetMusicLock(3).lockType, Type::Jewel);
  EXPECT_TRUE(songs->GetMusicLock(1).isAvailable);
}

}  // namespace
