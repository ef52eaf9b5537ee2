/*
 * Checks how TileData combines the skins of TileSheet.json with the locks and advert counts kept
 * in preferences, and how TileGameTexture picks sprites for the chosen skin. The sheet and any
 * stored values must be in place before TileData::Inst builds its list. The setters change the
 * list and the store, and Restart makes the next Inst merge both again. Stored arrays go by
 * position, slot 0 for skin 1, so a skin must keep its place even when its row is bad.
 */
#include "data/tile_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data_fixture.h"
#include "data/tile_game_texture.h"
#include "engine/base/log.h"
#include "engine/storage/base64.h"

namespace {

using Lock = TileLockType;

// Skins 1-2 owned, 3 by three adverts, 4 by jewels, 5 by five adverts.
constexpr const char* kFiveSkins = R"({"SheetName":"TileSheet","dataArray":[
    {"index":1,"locktype":"Free","price":0,"voice":0,"tag":0,"count":0},
    {"index":2,"locktype":"Free","price":0,"voice":1,"tag":0,"count":0},
    {"index":3,"locktype":"Ad","price":0,"voice":2,"tag":1,"count":3},
    {"index":4,"locktype":"Jewel","price":100,"voice":3,"tag":3,"count":0},
    {"index":5,"locktype":"Ad","price":0,"voice":4,"tag":2,"count":5}]})";

class TileDataTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // Written before any test calls TileData::Inst, since the sheet is read when the instance is
    // built. Tests that need another sheet overwrite it first.
    WriteData("TileSheet.json", kFiveSkins);
  }
  // Asks for the instance on each call, so after a Restart it reports the newly merged state and
  // not an old list.
  static std::vector<Lock> Locks() {
    std::vector<Lock> locks;
    for (const TileSheetCustomData& skin : TileData::Inst()->listTileSheetData) locks.push_back(skin.LockType);
    return locks;
  }
  // Reads the merged counts, which can differ from the sheet. GetSheetAdCount gives the sheet's
  // own figure.
  static std::vector<int> AdCounts() {
    std::vector<int> counts;
    for (const TileSheetCustomData& skin : TileData::Inst()->listTileSheetData) counts.push_back(skin.AdCount);
    return counts;
  }
};

TEST_F(TileDataTest, FirstStartTakesTheSheet) {
  TileData* tiles = TileData::Inst();
  ASSERT_EQ(tiles->listTileSheetData.size(), 5u);
  EXPECT_EQ(Locks(), (std::vector<Lock>{Lock::Free, Lock::Free, Lock::Ad, Lock::Jewel, Lock::Ad}));
  EXPECT_EQ(AdCounts(), (std::vector<int>{0, 0, 3, 0, 5}));
  const TileSheetCustomData& four = *tiles->dicTileSheetData.at(4);
  EXPECT_EQ(four.Index, 4);
  EXPECT_EQ(four.Price, 100);
  EXPECT_EQ(four.Voice, 3);
  EXPECT_EQ(four.Tag, 3);
  // The dictionary points into the list instead of holding copies, so a change through one is seen
  // through the other. Growing or reordering the list after the dictionary is filled would leave
  // these pointers wrong.
  EXPECT_EQ(&four, &tiles->listTileSheetData[3]);
  EXPECT_EQ(tiles->CountOwnedTiles(), 2);
  EXPECT_TRUE(PrefKeys::TileLock.Get().empty());  // nothing is written until something changes
}

// Every skin is listed and painted, so a runaway sheet is cut to what a collection can hold.
TEST_F(TileDataTest, ASheetOfThousandsOfRowsIsCutToTheSkinCap) {
  std::string rows;
  // The index counts from 1 to match the row number, so the rows are valid and the cap alone
  // limits the result.
  for (int i = 1; i <= 20000; ++i) {
    rows += (i == 1 ? "" : ",") + std::string(R"({"index":)") + std::to_string(i) +
            R"(,"locktype":"Free","price":0,"voice":0,"tag":0,"count":0})";
  }
  WriteData("TileSheet.json", R"({"SheetName":"TileSheet","dataArray":[)" + rows + "]}");
  engine::LogCapture capture;
  EXPECT_EQ(TileData::Inst()->listTileSheetData.size(), TileSheet::kMaxRows);
  // Bounds the constant itself, because the check above would pass for a cap of any size below
  // 20000.
  EXPECT_LE(TileSheet::kMaxRows, 500u);
  EXPECT_TRUE(capture.Contains("TileSheet.json has 20000 rows; only the first 200 are read"))
      << ::testing::PrintToString(capture.Lines());
}

TEST_F(TileDataTest, AdvertsWatchedAreKeptAcrossARestart) {
  TileData* tiles = TileData::Inst();
  tiles->SetUnlockForAdCount(3, 2);
  // The count is set, not subtracted: after 2 and then 1 the stored value is 1.
  tiles->SetUnlockForAdCount(3, 1);
  Restart();
  tiles = TileData::Inst();
  EXPECT_EQ(tiles->dicTileSheetData.at(3)->AdCount, 1);
  // The sheet's figure stays at 3 while AdCount falls, so the full number of adverts remains
  // known.
  EXPECT_EQ(tiles->GetSheetAdCount(3), 3);
  EXPECT_EQ(tiles->dicTileSheetData.at(3)->LockType, Lock::Ad);
  // One change stores the counts of all five skins, so the untouched 5 of skin 5 is written as
  // well.
  EXPECT_EQ(PrefKeys::TileAdCount.Get(), (std::vector<std::int32_t>{0, 0, 1, 0, 5}));
}

TEST_F(TileDataTest, AnUnlockSurvivesARestart) {
  // Skin 5 is locked by adverts in the sheet, so finding it free after the restart can only come
  // from the store.
  TileData::Inst()->SetUnlock(5);
  Restart();
  TileData* tiles = TileData::Inst();
  EXPECT_EQ(tiles->dicTileSheetData.at(5)->LockType, Lock::Free);
  EXPECT_TRUE(tiles->OwnedTile(5));
  EXPECT_TRUE(tiles->OwnedTile(1));
  EXPECT_FALSE(tiles->OwnedTile(4));
  // Numbers outside 1 to 5 are answered with "not owned", and below with a count of 0, instead of
  // failing on the lookup.
  EXPECT_FALSE(tiles->OwnedTile(0));
  EXPECT_FALSE(tiles->OwnedTile(6));
  EXPECT_EQ(tiles->GetSheetAdCount(6), 0);
}

// Only an unlock is taken from the store: other stored kinds give way to the
// sheet, so a skin that a new sheet makes free stays free.
TEST_F(TileDataTest, StoredLocksMergeWithTheSheet) {
  struct Case {
    // A stored lock of 0 frees the skin; -1, 1 and 2 leave the sheet's kind. A stored count of -1
    // takes the sheet's count, and the other values replace it, even 9 over 5. Length need not
    // match: with three locks, skins 4 and 5 follow the sheet, and with seven the last two are
    // ignored.
    std::vector<std::int32_t> storedLocks, storedAdCounts;
    std::vector<Lock> locks;
    std::vector<int> adCounts;
  } cases[] = {
      {{-1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1},
       {Lock::Free, Lock::Free, Lock::Ad, Lock::Jewel, Lock::Ad},
       {0, 0, 3, 0, 5}},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {Lock::Free, Lock::Free, Lock::Free, Lock::Free, Lock::Free}, {0, 0, 0, 0, 0}},
      {{1, 2, 2, 1, 1}, {4, -1, 2, -1, 9}, {Lock::Free, Lock::Free, Lock::Ad, Lock::Jewel, Lock::Ad}, {4, 0, 2, 0, 9}},
      {{-1, -1, 0}, {-1, -1, 1}, {Lock::Free, Lock::Free, Lock::Free, Lock::Jewel, Lock::Ad}, {0, 0, 1, 0, 5}},
      {{-1, -1, -1, -1, 0, 0, 0},
       {-1, -1, -1, -1, 2, 7},
       {Lock::Free, Lock::Free, Lock::Ad, Lock::Jewel, Lock::Free},
       {0, 0, 3, 0, 2}},
  };
  for (const Case& c : cases) {
    PrefKeys::TileLock.Set(c.storedLocks);
    PrefKeys::TileAdCount.Set(c.storedAdCounts);
    // The store is filled first, because the merge happens when the next Inst call builds the
    // instance.
    Restart();
    EXPECT_EQ(Locks(), c.locks) << c.storedLocks.size();
    EXPECT_EQ(AdCounts(), c.adCounts) << c.storedLocks.size();
  }
}

TEST_F(TileDataTest, ACorruptStoredArrayLeavesTheSheetUntilTheNextWrite) {
  // Two kinds of damage: three bytes are valid Base64 but no whole number of 32-bit values, and
  // the text in the next line is not Base64 at all.
  Prefs::Protected().SetString("TileLock", engine::Base64::Encode(std::vector<std::uint8_t>{1, 0, 0}));
  Prefs::Protected().SetString("TileAdCount", "%%%");
  engine::LogCapture capture;
  Restart();
  EXPECT_EQ(Locks(), (std::vector<Lock>{Lock::Free, Lock::Free, Lock::Ad, Lock::Jewel, Lock::Ad}));
  EXPECT_EQ(AdCounts(), (std::vector<int>{0, 0, 3, 0, 5}));
  EXPECT_TRUE(capture.Contains("Corrupt preference file for TileLock"));
  EXPECT_TRUE(capture.Contains("Corrupt preference file for TileAdCount"));
  // Each setter replaces its damaged array with a complete one. After the restart skin 4 is free
  // and skin 5 has count 4, while the others still match the sheet.
  TileData::Inst()->SetUnlock(4);
  TileData::Inst()->SetUnlockForAdCount(5, 4);
  Restart();
  EXPECT_EQ(Locks(), (std::vector<Lock>{Lock::Free, Lock::Free, Lock::Ad, Lock::Free, Lock::Ad}));
  EXPECT_EQ(AdCounts(), (std::vector<int>{0, 0, 3, 0, 4}));
}

TEST_F(TileDataTest, ASkinWhoseRowCannotBeReadCannotBeObtained) {
  WriteData("TileSheet.json", R"({"dataArray":[
      {"index":1,"locktype":"Free","price":0,"voice":0,"tag":0,"count":0},
      {"index":2,"locktype":"Gold","price":0,"voice":1,"tag":0,"count":0},
      {"index":3,"locktype":"Ad","price":0,"voice":2,"tag":0,"count":3}]})");
  // The 0 in the third slot frees skin 3. It would land on the wrong skin if the unreadable second
  // row were removed from the list.
  PrefKeys::TileLock.Set(std::vector<std::int32_t>{-1, -1, 0});
  engine::LogCapture capture;
  TileData* tiles = TileData::Inst();
  EXPECT_TRUE(capture.Contains("TileSheet.json row 2: \"locktype\" is \"Gold\", not one of None, Free, Ad, Jewel"));
  ASSERT_EQ(tiles->listTileSheetData.size(), 3u);
  // The bad row stays as an entry of kind None, which keeps skin 3 in third place for the stored
  // arrays.
  EXPECT_EQ(Locks(), (std::vector<Lock>{Lock::Free, Lock::None, Lock::Free}));
  // The placeholder still carries its own number, although nothing else was taken from its row.
  EXPECT_EQ(tiles->dicTileSheetData.at(2)->Index, 2);
}

TEST_F(TileDataTest, TheShippedSheetReadsWhole) {
  CopyShippedData("TileSheet.json");
  engine::LogCapture capture;
  TileData* tiles = TileData::Inst();
  // A row that could not be read would be logged, so silence means the whole sheet was accepted.
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_GE(tiles->listTileSheetData.size(), 18u);
  // A new device starts on skin 2, so it must be owned.
  EXPECT_TRUE(tiles->OwnedTile(2));
}

TEST_F(TileDataTest, TheArtFollowsTheChosenSkin) {
  engine::Sprite first, second;
  first.texture = 11;
  second.texture = 22;
  TileGameTexture* texture = world().CreateScene("Game").CreateObject("Board")->AddComponent<TileGameTexture>();
  // The two lists hold the same sprites in opposite order, so mixing up the lists or the positions
  // changes the texture number.
  texture->whiteSprites = {first, second};
  texture->bonusTileSprites = {second, first};
  PlayerDataManager* player = StartPlayerData();
  using T = TileGameTexture::TileGameTextureType;
  // The art changes between skins 17 and 18. Skin 17 takes entry 0, giving 11 for white and 22 for
  // bonus; skin 18 takes entry 1, giving 22 and 11.
  struct Case {
    int skin;
    unsigned white, bonus;
  } cases[] = {{1, 11, 22}, {17, 11, 22}, {18, 22, 11}, {30, 22, 11}};
  for (const Case& c : cases) {
    player->TileIndex = c.skin;
    // Stops the test before a null sprite would be dereferenced below.
    ASSERT_NE(texture->GetSprite(T::White), nullptr);
    EXPECT_EQ(texture->GetSprite(T::White)->texture, c.white) << c.skin;
    EXPECT_EQ(texture->GetSprite(T::BonusTile)->texture, c.bonus) << c.skin;
  }
  // The value 2 matches neither sprite list, and the answer is null.
  EXPECT_EQ(texture->GetSprite(static_cast<T>(2)), nullptr);
  // The player still has skin 30, which needs entry 1. With one sprite left that entry does not
  // exist, so the result is null and not a read past the end.
  texture->bonusTileSprites.resize(1);
  EXPECT_EQ(texture->GetSprite(T::BonusTile), nullptr);
}

}  // namespace
