// The sheets the game ships, checked for what the lobby, the shop and the
// quests rely on, so that an edit by a designer that breaks it fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/build_number.h"
#include "data/game_data_fixture.h"
#include "data/global_setting.h"
#include "data/music_lock.h"
#include "data/quest_sheet.h"
#include "data/song_data.h"
#include "data/tile_data.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "shop/in_app_package_sheet.h"

namespace {

using Type = Music::MusicLockType;

// Finds a package by its number rather than its position. The pointer leads into the sheet's own
// array, so it is valid only while that sheet lives unchanged; a number with no row gives nullptr.
const InAppPackageSheetData* Package(const InAppPackageSheet& sheet, int index) {
  auto it = std::find_if(sheet.dataArray.begin(), sheet.dataArray.end(),
                         [index](const InAppPackageSheetData& row) { return row.index == index; });
  return it == sheet.dataArray.end() ? nullptr : &*it;
}

// Keeps the set-up of GameDataTest but reads the real data folder. The root is set after the base
// set-up, so it is the one in force when a test body starts, whatever the base chose.
class ShippedDataTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    engine::Resources::SetRoot(LUMO_TEST_DATA_DIR);
  }
};

TEST_F(ShippedDataTest, TheCatalogueReadsEverySongWithTheMixTheSongListNeeds) {
  // The capture must come before Inst(), which reads the sheets; a complaint made while loading
  // would otherwise go unseen.
  engine::LogCapture capture;
  SongData* songs = SongData::Inst();
  EXPECT_EQ(capture.Lines(), std::vector<std::string>()) << "the shipped songs must read without a complaint";
  ASSERT_GE(songs->listMusic.size(), 30u);
  EXPECT_EQ(songs->SongDatas().dataArray.size(), songs->listMusic.size()) << "one sheet row per song";

  std::multiset<Type> kinds;
  std::set<int> tags;
  int lastPrice = 0;
  for (const Music* music : songs->listMusic) {
    const MusicLock lock = songs->GetMusicLock(music->index);
    kinds.insert(lock.lockType);
    tags.insert(music->Tag);
    EXPECT_FALSE(music->musicTitle.empty()) << "song " << music->index;
    EXPECT_FALSE(music->musicComposer.empty()) << "song " << music->index;
    // Only jewel locks take part, in catalogue order, and equal prices pass: 30, 30, 50 is
    // accepted, 50 followed by 30 is not. Prices of other songs neither count nor reset the
    // comparison.
    if (lock.lockType == Type::Jewel) {
      EXPECT_GE(music->price, lastPrice) << "jewel prices rise with the song number: song " << music->index;
      lastPrice = music->price;
    }
  }
  // A new player has songs to play at once: the first three are open.
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(songs->GetMusicLock(n).isAvailable) << "song " << n;
  EXPECT_GE(kinds.count(Type::Free), 4u);
  // The multiset keeps repeats, so these are numbers of songs: each locked kind must occur at
  // least twice, or a part of the song list would have next to nothing to show.
  for (Type kind : {Type::AD, Type::Jewel, Type::Star, Type::Crown}) EXPECT_GE(kinds.count(kind), 2u);
  EXPECT_TRUE(tags.contains(1)) << "some songs are new";
  EXPECT_TRUE(tags.contains(2)) << "some songs are hot";
}

TEST_F(ShippedDataTest, TheSkinsUseBothPictureSetsAndEveryVoice) {
  engine::LogCapture capture;
  TileData* tiles = TileData::Inst();
  EXPECT_EQ(capture.Lines(), std::vector<std::string>());
  ASSERT_GE(tiles->listTileSheetData.size(), 18u);
  // Skin 1 is the old default and a new device starts on skin 2.
  EXPECT_TRUE(tiles->OwnedTile(1));
  EXPECT_TRUE(tiles->OwnedTile(2));
  std::set<int> voices, tags;
  std::set<TileLockType> kinds;
  for (const TileSheetCustomData& skin : tiles->listTileSheetData) {
    voices.insert(skin.Voice);
    tags.insert(skin.Tag);
    kinds.insert(skin.LockType);
    // This upper bound and the count of 17 distinct voices below work together: as long as no
    // voice is negative, the skins must use each number from 0 to 16.
    EXPECT_LE(skin.Voice, 16) << "skin " << skin.Index << " has no companion voice";
    // A skin locked by adverts or jewels must state its cost in the column that belongs to its
    // lock; the other column is not checked.
    if (skin.LockType == TileLockType::Ad) {
      EXPECT_GT(skin.AdCount, 0) << "skin " << skin.Index;
    }
    if (skin.LockType == TileLockType::Jewel) {
      EXPECT_GT(skin.Price, 0) << "skin " << skin.Index;
    }
  }
  EXPECT_EQ(voices.size(), 17u) << "every companion voice is some skin's";
  // Compared as a whole set, so a missing lock kind fails and so does a new one. The badges below
  // are only required to occur; further tags are allowed.
  EXPECT_EQ(kinds, (std::set<TileLockType>{TileLockType::Free, TileLockType::Ad, TileLockType::Jewel}));
  for (int tag : {1, 2, 3}) EXPECT_TRUE(tags.contains(tag)) << "badge " << tag;
}

TEST_F(ShippedDataTest, EveryQuestGroupHasSeveralQuests) {
  engine::LogCapture capture;
  const QuestSheet sheet = QuestSheet::Load();
  EXPECT_EQ(capture.Lines(), std::vector<std::string>());
  std::multiset<int> groups;
  // Compared for equality at the end: a quest with any condition outside the five listed there
  // fails the test, as does a condition that no quest uses.
  std::set<QuestClearType> clearTypes;
  for (const QuestSheetCustomData& quest : sheet.dataArray) {
    groups.insert(quest.type);
    clearTypes.insert(quest.questClearType);
    EXPECT_GT(quest.jewel, 0) << "quest " << quest.index;
  }
  for (int group : {1, 2, 3}) EXPECT_GE(groups.count(group), 3u) << "group " << group;
  // An empty group falls back on quest 1.
  EXPECT_TRUE(std::any_of(sheet.dataArray.begin(), sheet.dataArray.end(), [](const auto& q) { return q.index == 1; }));
  // Nothing in the game advances the share quest.
  EXPECT_EQ(clearTypes, (std::set<QuestClearType>{QuestClearType::PLAY_SONG, QuestClearType::PLAY_SONG_NORMAL,
                                                  QuestClearType::PLAY_SONG_HARD, QuestClearType::GET_SONG_STAR_COUNT,
                                                  QuestClearType::GET_SONG_CROWN_COUNT}));
}

TEST_F(ShippedDataTest, PackagesGrantWhatTheirOffersPromise) {
  engine::LogCapture capture;
  const InAppPackageSheet sheet = InAppPackageSheet::Load();
  SongData* songs = SongData::Inst();
  TileData* tiles = TileData::Inst();
  EXPECT_EQ(capture.Lines(), std::vector<std::string>());
  struct Offer {
    int index;
    const char* category;
  } offers[] = {{1, "tile"}, {2, "tile"}, {3, "tile"}, {4, "music"}, {5, "music"}, {6, "music"}, {7, "jewel"}};
  for (const Offer& offer : offers) {
    const InAppPackageSheetData* package = Package(sheet, offer.index);
    // Stops the test when a package is missing, since the row is read right away. It also covers
    // the checks after the loop, which use packages 3 and 7 without testing the pointer again.
    ASSERT_NE(package, nullptr) << "package " << offer.index;
    EXPECT_EQ(package->category, offer.category) << "package " << offer.index;
    const bool grantsItems = package->category != std::string("jewel");
    // The reward list is empty exactly for the jewel category: a tile or music package with no
    // items fails, and so does a jewel package that lists some.
    EXPECT_EQ(package->rewardlist.empty(), !grantsItems) << "package " << offer.index;
    for (int n : package->rewardlist) {
      if (package->category == "tile") {
        // The number must be known before at(n) is called, which throws for a missing key.
        ASSERT_TRUE(tiles->dicTileSheetData.contains(n)) << "package " << offer.index << " skin " << n;
        EXPECT_NE(tiles->dicTileSheetData.at(n)->LockType, TileLockType::Free) << "package " << offer.index;
      } else {
        // A step-open song ignores its lock flag, so a package could not open it.
        const MusicLock lock = songs->GetMusicLock(n);
        // Jewel and advert locks open on the flag a package can clear. A free song is refused too,
        // as there would be nothing to unlock.
        EXPECT_TRUE(lock.lockType == Type::Jewel || lock.lockType == Type::AD)
            << "package " << offer.index << " song " << n;
      }
    }
  }
  // The offers' texts show the jewels of package 3 and of the jewel package.
  EXPECT_GT(Package(sheet, 3)->jewel, 0);
  EXPECT_GT(Package(sheet, 7)->jewel, 0);
}

TEST_F(ShippedDataTest, OptionsVersionAndRevisionRead) {
  engine::LogCapture capture;
  PlayerDataManager* player = StartPlayerData();
  GlobalSetting::LoadConfigData();
  // These strings are static and may hold values from earlier in the process. Emptying them makes
  // the getters below start without a remembered revision or date.
  BuildNumber::svnVersion.clear();
  BuildNumber::svnBuildDate.clear();
  EXPECT_FALSE(BuildNumber::GetSVNRevision().empty());
  const std::string revisionDate = BuildNumber::GetSVNRevisionDate();
  // Only complaints that name these two files count here, unlike the tests above, which allow no
  // log line at all.
  EXPECT_FALSE(capture.Contains("DataSheet.json"));
  EXPECT_FALSE(capture.Contains("config.json.android"));
  EXPECT_GT(player->dailyBonusRewardJewelCounts[0], 0);
  EXPECT_GT(player->dailyBonusRewardJewelCounts[1], player->dailyBonusRewardJewelCounts[0]) << "the advert pays more";
  EXPECT_GT(player->dailyQuestAllClearRewardJewelCount, 0);
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
  // The date is the revision's own, not the clock's.
  EXPECT_NE(revisionDate, engine::FormatDateText(engine::Clock::Now()));
  EXPECT_TRUE(engine::ParseDateText(revisionDate));
}

}  // namespace
