/*
 * Checks when package offers open, what they list and what granting a package changes. Song
 * unlocks and advert rewards are reported to InAppPackageData, which counts them and opens a popup
 * when an offer is due. Grants come either from a direct BuySuccessPackage call or from a tap on
 * the popup's buy button, and are then read back from songs, tiles, jewels and stored keys. The
 * counts carry on from one event to the next, so the number and order of events in a test decide
 * its result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/tile_data.h"
#include "lobby/lobby_fixture.h"
#include "shop/in_app_package_data.h"
#include "shop/ui_popup_special_pack_song.h"

namespace {

class PackageOfferTest : public LobbyTest {
 protected:
  // Writes sheets of its own, so the package numbers, song lists and jewel amounts expected below
  // come from here. Package 8 leaves out category, reward list and jewels on purpose, as the case
  // that grants nothing. Of the thirty songs, the first gets a default row and the other
  // twenty-nine share one row.
  void SetUp() override {
    LobbyTest::SetUp();
    WriteData("InAppPackageSheet.json", R"({"dataArray":[
      {"index":1,"category":"tile","discount":80,"rewardlist":[2,3],"jewel":0},
      {"index":3,"category":"tile","discount":80,"rewardlist":[3],"jewel":50},
      {"index":4,"category":"music","discount":80,"rewardlist":[22,23,24],"jewel":0},
      {"index":5,"category":"music","discount":80,"rewardlist":[28],"jewel":30},
      {"index":6,"category":"music","discount":80,"rewardlist":[29],"jewel":0},
      {"index":7,"category":"jewel","discount":80,"rewardlist":[],"jewel":200},
      {"index":8,"discount":80}]})");
    WriteData("TileSheet.json", R"({"dataArray":[
      {"index":1,"locktype":"Free","price":0,"voice":0,"tag":0,"count":0},
      {"index":2,"locktype":"Ad","price":0,"voice":1,"tag":0,"count":2},
      {"index":3,"locktype":"Jewel","price":40,"voice":2,"tag":0,"count":0}]})");
    std::vector<SongRow> songs(30, SongRow{0, 1});
    songs[0] = {};
    WriteSongs(songs);
    player = StartPlayerData();
  }
  InAppPackageData& Packages() { return *InAppPackageData::Inst(); }
  // Two song unlocks of a run: the second opens the song offer, shown a frame; null when none opened.
  UIPopupSpecialPackSong* SecondUnlocksOffer(std::function<void()> followUp) {
    // The first unlock opens nothing and its answer is not needed; it only brings the count to
    // where the next one is due.
    Packages().OnEventUnlockMusic({});
    if (!Packages().OnEventUnlockMusic(std::move(followUp))) return nullptr;
    Frame();
    return dynamic_cast<UIPopupSpecialPackSong*>(PopupManager::Inst()->CurrentPopup.Get());
  }
  // Unlocks songs 2.. until `count` songs of the sheet's locked ones are open (the packages hold later songs).
  void UnlockSongs(int count) {
    // Song numbers start at 1 and song 1 is left alone, so a count of 10 opens songs 2 to 11.
    for (int song = 2; song < 2 + count; ++song) SongData::Inst()->SetLock(song, false);
  }

  PlayerDataManager* player = nullptr;
};

// The answers alternate: unlocks 1 and 3 open nothing, 2 and 4 open the offer. Each offer is
// closed before the next unlock, and its follow-up runs on that close, which gives two runs for
// four calls.
TEST_F(PackageOfferTest, EverySecondSongUnlockOfARunOpensAnOffer) {
  int followUps = 0;
  const bool expected[] = {false, true, false, true};
  for (bool offers : expected) {
    EXPECT_EQ(Packages().OnEventUnlockMusic([&followUps] { ++followUps; }), offers);
    if (offers) {
      EXPECT_EQ(TopPopup(), PopupType::PopupSpecialPack_4);
      CloseTopPopup();
    }
  }
  EXPECT_EQ(followUps, 2);  // the caller runs it itself when no offer opens
}

TEST_F(PackageOfferTest, TheOfferFollowsHowManySongsThePlayerHasUnlocked) {
  struct Case {
    int unlocked;
    PopupType offer;
  };
  // The cases sit on both sides of each step: up to 10 unlocked songs bring package 4, 11 to 20
  // bring package 5, and 21 or more bring package 6. The counts must rise, since songs opened for
  // one case stay open for the next. Even at 21, which opens songs 2 to 22, songs 28 and 29 of the
  // later packages are still locked and can be offered.
  const Case cases[] = {{10, PopupType::PopupSpecialPack_4},
                        {11, PopupType::PopupSpecialPack_5},
                        {20, PopupType::PopupSpecialPack_5},
                        {21, PopupType::PopupSpecialPack_6}};
  int done = 0;
  for (const Case& c : cases) {
    UnlockSongs(c.unlocked);
    // Two unlocks per case keep the count even, so the second one is due an offer in every round.
    Packages().OnEventUnlockMusic({});
    ASSERT_TRUE(Packages().OnEventUnlockMusic({}));
    EXPECT_EQ(TopPopup(), c.offer) << c.unlocked;
    CloseTopPopup();
    ++done;
  }
  EXPECT_EQ(done, 4);
}

TEST_F(PackageOfferTest, ClosingAMusicOfferGoesOnOnceAndOtherOffersRunNothing) {
  int followUps = 0;
  UIPopupSpecialPackSong* offer = SecondUnlocksOffer([&followUps] { ++followUps; });
  ASSERT_NE(offer, nullptr);
  // Package 4 holds songs 22, 23 and 24, all locked here, so the rows follow its list in order and
  // the description counts three.
  EXPECT_EQ(offer->TextSongLists[0]->text, "Song 22");
  EXPECT_EQ(offer->TextSongLists[2]->text, "Song 24");
  EXPECT_EQ(offer->TextDesc->text, "立即解锁3首热门曲目");
  EXPECT_EQ(offer->TextDiscount->text, "80%");
  offer->OnEventClose();
  Frame();
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(TopPopup(), PopupType::None);

  // Package 8 has no category: its offer's close runs no follow-up.
  auto* other = dynamic_cast<UIPopupSpecialPackSong*>(PopupManager::Inst()->Open(PopupType::PopupSpecialPack_6));
  ASSERT_NE(other, nullptr);
  // The popup opened for package 6 is pointed at package 8 before closing, because the close looks
  // at the category of the package it stands for. The count staying at 1 shows that the new
  // callback was not run.
  other->PackageIndex = 8;
  other->eventClose = [&followUps] { ++followUps; };
  other->OnEventClose();
  EXPECT_EQ(followUps, 1);
}

// An offer is closed as soon as it is seen, so the next one found on top is a new one: nine
// rewards give offers at 3, 6 and 9.
TEST_F(PackageOfferTest, EveryThirdAdvertRewardOpensTheJewelOfferUntilItIsGranted) {
  std::vector<int> offers;
  for (int advert = 1; advert <= 9; ++advert) {
    Packages().OnEventRewardJewelByWatchAD();
    if (TopPopup() == PopupType::PopupSpecialPack_7) {
      offers.push_back(advert);
      CloseTopPopup();
    }
  }
  EXPECT_EQ(offers, (std::vector<int>{3, 6, 9}));
  Packages().BuySuccessPackage(7);
  // These are rewards 10 to 12, and the twelfth would have been due an offer had package 7 not
  // been granted.
  for (int advert = 1; advert <= 3; ++advert) Packages().OnEventRewardJewelByWatchAD();
  EXPECT_NE(TopPopup(), PopupType::PopupSpecialPack_7);
}

// The balance adds up over the grants: package 3 pays 50, package 5 pays 30 for a total of 80, and
// package 7 pays 200 for 280. Tile 2 stays unowned because package 3 lists only tile 3, although
// package 1 of the same category lists both.
TEST_F(PackageOfferTest, GrantingEachCategoryUnlocksPaysAndIsRemembered) {
  const int before = player->JewelCount.Get();
  Packages().BuySuccessPackage(3);
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
  EXPECT_FALSE(TileData::Inst()->OwnedTile(2));
  EXPECT_EQ(player->JewelCount.Get(), before + 50);
  Packages().BuySuccessPackage(5);
  EXPECT_FALSE(Song(28).isLocked);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.UnlockedSongsCount, 1);
  EXPECT_EQ(player->JewelCount.Get(), before + 80);
  Packages().BuySuccessPackage(7);
  EXPECT_EQ(player->JewelCount.Get(), before + 280);
  Packages().BuySuccessPackage(8);  // no category: nothing
  EXPECT_EQ(player->JewelCount.Get(), before + 280);

  // From here on everything is fetched again through the managers and stored keys, so the checks
  // see what was saved and not objects of the earlier run.
  RestartGame();
  InAppPackageData& fresh = Packages();
  EXPECT_TRUE(fresh.alreadyBuyPackageTile);
  EXPECT_TRUE(fresh.alreadyBuyPackageMusic);
  EXPECT_TRUE(fresh.alreadyBuyPackageJewel);
  EXPECT_EQ(PrefKeys::UnlockedSongsCount.Get(), 1);
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
  EXPECT_FALSE(SongData::Inst()->Find(28)->isLocked);
  // A granted music package makes no further song offers.
  fresh.OnEventUnlockMusic({});
  // Songs 22 to 24 are still locked and this is the second unlock, so only the earlier grant of a
  // music package keeps the offer away.
  EXPECT_FALSE(fresh.OnEventUnlockMusic({}));
}

// Package 1 lists two tiles, where package 3 lists one, so this covers a reward list with more
// than one entry.
TEST_F(PackageOfferTest, ATilePackageUnlocksEverySkinInItsList) {
  Packages().BuySuccessPackage(1);
  EXPECT_TRUE(TileData::Inst()->OwnedTile(2));
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
  EXPECT_TRUE(PrefKeys::BuyPackageTile.Get());
}

// With song 23 already open, the remaining songs move up: 22 and 24 fill the first two rows and
// the third row is hidden. The description counts two, and taking the offer adds two to the
// unlocked songs, not three. The purchase also closes the popup and runs the follow-up once.
TEST_F(PackageOfferTest, ASongOfferListsOnlySongsStillLockedAndTakingItUnlocksThemAndGoesOn) {
  SongData::Inst()->SetLock(23, false);  // the player has one of the package's songs
  int followUps = 0;
  UIPopupSpecialPackSong* offer = SecondUnlocksOffer([&followUps] { ++followUps; });
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->TextSongLists[0]->text, "Song 22");
  EXPECT_EQ(offer->TextSongLists[1]->text, "Song 24");
  EXPECT_FALSE(offer->TextSongLists[2]->gameObject()->activeSelf());
  EXPECT_EQ(offer->TextDesc->text, "立即解锁2首热门曲目");
  EXPECT_EQ(offer->TextPrice->text, "免费领取");

  Tap(*Control(*offer->gameObject(), "ButtonBuy"));
  EXPECT_FALSE(Song(22).isLocked);
  EXPECT_FALSE(Song(24).isLocked);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.UnlockedSongsCount, 2) << "a song already open is not unlocked again";
  EXPECT_TRUE(PrefKeys::BuyPackageMusic.Get());
  EXPECT_EQ(followUps, 1);
  EXPECT_EQ(TopPopup(), PopupType::None);
}

// Three unlocked songs still call for package 4, whose songs are all open. No other package takes
// its place, although songs 28 and 29 of packages 5 and 6 are locked.
TEST_F(PackageOfferTest, NoSongOfferOpensWhenThePlayerHasAllItsSongs) {
  for (int song : {22, 23, 24}) SongData::Inst()->SetLock(song, false);
  Packages().OnEventUnlockMusic({});
  EXPECT_FALSE(Packages().OnEventUnlockMusic({}));
  EXPECT_EQ(TopPopup(), PopupType::None);
}

TEST_F(PackageOfferTest, TheJewelAndVipAndAdFreeOffersGrantWhatTheySayAndClose) {
  struct Case {
    PopupType offer;
    int jewels;
    bool vip, adFree;
  };
  // The order matters, because VIP and ad-free stay set from one case to the next. The jewel offer
  // must leave both off, the ad-free offer sets one, and the VIP offer comes last since it expects
  // both.
  const Case cases[] = {{PopupType::PopupSpecialPack_7, 200, false, false},
                        {PopupType::PopupBuyAdFree, 0, false, true},
                        {PopupType::PopupBuyVIPPackage, 0, true, true}};
  for (const Case& c : cases) {
    const int before = player->JewelCount.Get();
    Popup* offer = PopupManager::Inst()->Open(c.offer);
    ASSERT_NE(offer, nullptr);
    Frame();
    Tap(*Control(*offer->gameObject(), "ButtonBuy"));
    EXPECT_EQ(TopPopup(), PopupType::None) << PopupTypeName(c.offer);
    EXPECT_EQ(player->JewelCount.Get() - before, c.jewels) << PopupTypeName(c.offer);
    EXPECT_EQ(PrefKeys::VIP.Get(), c.vip) << PopupTypeName(c.offer);
    EXPECT_EQ(PrefKeys::AdFree.Get(), c.adFree) << PopupTypeName(c.offer);
    // Song 30 is in no package's list, so only VIP can account for its opening.
    EXPECT_EQ(Song(30).isLocked, !c.vip) << PopupTypeName(c.offer);
  }
  EXPECT_TRUE(PrefKeys::BuyPackageJewel.Get());
}

}  // namespace
