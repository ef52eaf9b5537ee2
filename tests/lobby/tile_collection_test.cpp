/*
 * Drives the lobby's tile skin popup through unlocking by advert, buying with jewels and choosing,
 * then boots a whole game to count the skin pictures painted. The fixture writes the song and skin
 * sheets before the player data starts, so the tests know every lock and price. Each popup test
 * opens the collection, acts on its items by skin index, and reads the outcome from the item, the
 * player data and the TileData singleton. An unlock runs as a timed effect, so time has to be
 * stepped before ownership is checked. RestartGame comes in where a result must outlive the
 * session.
 */
#include <gtest/gtest.h>

#include <string>

#include "adverts/ad_manager.h"
#include "adverts/native_shell.h"
#include "data/player_data_manager.h"
#include "data/tile_data.h"
#include "engine/core/game_object.h"
#include "lobby/item_list_tile.h"
#include "lobby/ui_popup_tile_collection.h"
#include "lobby_fixture.h"
#include "support/game/booted_game.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

class TileCollectionTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    WriteSongs(OpenSongs(1));
    // The expected numbers below come from these rows: skin 2 takes three adverts, skin 5 takes
    // eight, skin 3 costs 20 jewels, and skins 1 and 4 are free.
    WriteData("TileSheet.json", R"({"dataArray":[
      {"index":1,"locktype":"Free","price":0,"voice":0,"tag":0,"count":0},
      {"index":2,"locktype":"Ad","price":0,"voice":1,"tag":2,"count":3},
      {"index":3,"locktype":"Jewel","price":20,"voice":2,"tag":3,"count":0},
      {"index":4,"locktype":"Free","price":0,"voice":3,"tag":1,"count":0},
      {"index":5,"locktype":"Ad","price":0,"voice":4,"tag":0,"count":8}]})");
    player = StartPlayerData();
    player->SetTileIndex(1);  // a fresh store's index goes through the one-based migration
    Events();
  }
  // The number of lobby images limits which skins get an item, so it is set before the popup is
  // made. With the default of 4, skin 5 has no item; a test that needs it must ask for 5. The
  // callback counts how often the popup reports a new choice.
  UIPopupTileCollection* Open(std::size_t lobbyImages = 4) {
    TileData::Inst()->listLobbyTileSprite.resize(lobbyImages);
    auto* popup = Make<UIPopupTileCollection>("PopupTileCollection");
    popup->onEventTileSelectedCallBack = [this] { ++selectorRefreshes; };
    Frame();
    return popup;
  }
  // As the player touches it: down and up through the event system.
  static int LockIcons(const ItemListTile& item) {
    // Each active icon adds one, so the sum is the number of adverts still to watch.
    int shown = 0;
    for (const auto& icon : item.ObjLockIcons) shown += icon->activeSelf();
    return shown;
  }

  PlayerDataManager* player = nullptr;
  int selectorRefreshes = 0;
};

TEST_F(TileCollectionTest, ThreeAdvertsUnlockASkinOneAtATime) {
  UIPopupTileCollection* popup = Open();
  ItemListTile& item = *popup->dicItemListTiles.at(2);
  EXPECT_EQ(item.TextAdCount->text, "3/3");
  EXPECT_EQ(LockIcons(item), 3);
  EXPECT_TRUE(item.ObjLockByAD->activeSelf());
  EXPECT_TRUE(item.HotBadge->activeSelf());

  // Each pass is one watched advert. After the first the text is 2/3 with two icons, the skin is
  // not owned and the choice stays at 1; the third brings 0/3, ownership and the choice of skin 2.
  for (int advert = 1; advert <= 3; ++advert) {
    item.UnlockTile(true);
    EXPECT_FALSE(Events().enabled()) << advert;  // no touch reaches anything during the effect
    // Checked at 0.8 s and again at 0.9 s, which pins the end of the effect between the two.
    Seconds(0.8f);
    EXPECT_FALSE(Events().enabled()) << advert;
    Seconds(0.1f);
    EXPECT_TRUE(Events().enabled()) << advert;
    EXPECT_EQ(item.TextAdCount->text, std::to_string(3 - advert) + "/3");
    EXPECT_EQ(LockIcons(item), 3 - advert);
    EXPECT_EQ(TileData::Inst()->OwnedTile(2), advert == 3);
    EXPECT_EQ(player->TileIndex.Get(), advert == 3 ? 2 : 1);
  }
  EXPECT_FALSE(item.ObjLockByAD->activeSelf());
  EXPECT_TRUE(item.ObjSelectedFrame->activeSelf());
  EXPECT_FALSE(popup->dicItemListTiles.at(1)->ObjSelectedFrame->activeSelf());
  EXPECT_EQ(popup->TextCurrentTileName->text, "Cat 2");
  // Three unlocks ran, but the choice changed just once, with the last.
  EXPECT_EQ(selectorRefreshes, 1);
  RestartGame();
  EXPECT_TRUE(TileData::Inst()->OwnedTile(2));
}

TEST_F(TileCollectionTest, TheAdvertsStillToWatchShowInOneRowUnderTheCount) {
  // Skin 5 is the widest case, with eight icons to fit, and it needs a fifth lobby image to
  // appear.
  UIPopupTileCollection* popup = Open(5);
  ItemListTile& item = *popup->dicItemListTiles.at(5);
  ASSERT_EQ(LockIcons(item), 8);
  Seconds(1);  // laid out, opened to full size
  const engine::Vec2 count = item.TextAdCount->transform().WorldPosition();
  // The position is taken as the centre of the text, so half the height below it is the bottom
  // edge. Each icon's top edge must stay under that line.
  const float countBottom = count.y - item.TextAdCount->transform().size.y / 2;
  const float row = item.ObjLockIcons[0]->transform().WorldPosition().y;
  for (const auto& icon : item.ObjLockIcons) {
    EXPECT_EQ(icon->transform().WorldPosition().y, row) << icon->name() << ": a second row covers the companion";
    EXPECT_LT(icon->transform().WorldPosition().y + icon->transform().size.y / 2, countBottom) << icon->name();
  }
}

TEST_F(TileCollectionTest, BuyingAJewelSkinTakesTheJewelsAndChoosesIt) {
  UIPopupTileCollection* popup = Open();
  ItemListTile& item = *popup->dicItemListTiles.at(3);
  EXPECT_TRUE(item.ObjButtonJewel->activeSelf());
  EXPECT_EQ(item.TextJewelPrice->text, "20");
  EXPECT_TRUE(item.PremiumBadge->activeSelf());
  item.OnPressBuyByJewel();
  // The player began with 25. The price of 20 is gone at once, while ownership is checked after
  // the effect has run.
  EXPECT_EQ(player->JewelCount.Get(), 5);
  Seconds(0.9f);
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
  EXPECT_EQ(player->TileIndex.Get(), 3);
  EXPECT_FALSE(item.ObjButtonJewel->activeSelf());

  // Not enough left for the next one: the shop opens and nothing changes.
  TileData::Inst()->dicTileSheetData.at(4)->LockType = TileLockType::Jewel;
  // The sheet entry is changed while the popup is open, so the press has to go by the current
  // price: 50 against the 5 jewels left.
  TileData::Inst()->dicTileSheetData.at(4)->Price = 50;
  popup->dicItemListTiles.at(4)->OnPressBuyByJewel();
  EXPECT_EQ(player->JewelCount.Get(), 5);
  EXPECT_EQ(TopPopup(), PopupType::PopupJewelShopDiscount);
}

TEST_F(TileCollectionTest, TheBuyButtonsUnlockWhenTapped) {
  UIPopupTileCollection* popup = Open();
  // The taps go through the event system to a place on the screen, so the popup should have
  // finished opening first.
  Seconds(0.5f);  // opened
  ItemListTile& byJewel = *popup->dicItemListTiles.at(3);
  Tap(*byJewel.ObjButtonJewel);
  EXPECT_EQ(player->JewelCount.Get(), 5);
  Seconds(0.9f);
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
  EXPECT_EQ(player->TileIndex.Get(), 3);

  ItemListTile& byAd = *popup->dicItemListTiles.at(2);
  Tap(*byAd.ObjButtonAd);
  NativeShell::SendMessage(AdManager::kObjectName, "GameVideoCallBack");  // the advert was watched
  Seconds(0.9f);
  EXPECT_EQ(byAd.TextAdCount->text, "2/3");
  // AdCount holds the adverts left, not those watched: 3 falls to 2.
  EXPECT_EQ(TileData::Inst()->dicTileSheetData.at(2)->AdCount, 2);
}

// Whatever ends the effect early, what was paid for is given.
TEST_F(TileCollectionTest, AnUnlockPaidForCompletesWhenTheCollectionGoesMidEffect) {
  // The first pass unlocks skin 3 as a jewel purchase, the second gives skin 2 one of its three
  // adverts.
  for (const bool byAd : {false, true}) {
    UIPopupTileCollection* popup = Open();
    ItemListTile& item = *popup->dicItemListTiles.at(byAd ? 2 : 3);
    item.UnlockTile(byAd);
    // Well inside the effect, which is still running at 0.8 s.
    Seconds(0.4f);
    world().Destroy(popup->gameObject());
    Frame();
    // The effect switched input off; if its early end did not switch it back on, the lobby would
    // stay deaf to touches.
    EXPECT_TRUE(Events().enabled()) << byAd;
  }
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
  // Still 3 after the second pass, because skin 2 has two adverts to go and is not chosen yet.
  EXPECT_EQ(player->TileIndex.Get(), 3);
  RestartGame();
  EXPECT_EQ(TileData::Inst()->dicTileSheetData.at(2)->AdCount, 2);
  EXPECT_TRUE(TileData::Inst()->OwnedTile(3));
}

TEST_F(TileCollectionTest, TouchingALockedSkinShowsItsNameForAMomentAndKeepsTheChoice) {
  UIPopupTileCollection* popup = Open();
  popup->dicItemListTiles.at(2)->OnPressSelectTile();
  EXPECT_EQ(player->TileIndex.Get(), 1);
  EXPECT_EQ(popup->TextCurrentTileName->text, "Cat 2");
  // At 1.1 s the name is partly transparent, and by 2.3 s the chosen skin's name is back at full
  // strength.
  Seconds(1.1f);
  EXPECT_GT(popup->TextCurrentTileName->color.a, 0.1f);
  EXPECT_LT(popup->TextCurrentTileName->color.a, 1.0f);
  Seconds(1.2f);
  EXPECT_EQ(popup->TextCurrentTileName->text, "Cat 1");
  EXPECT_FLOAT_EQ(popup->TextCurrentTileName->color.a, 1);
}

TEST_F(TileCollectionTest, ChoosingAnOwnedSkinMovesTheFrame) {
  UIPopupTileCollection* popup = Open();
  popup->dicItemListTiles.at(4)->OnPressSelectTile();
  EXPECT_EQ(player->TileIndex.Get(), 4);
  EXPECT_TRUE(popup->dicItemListTiles.at(4)->ObjSelectedFrame->activeSelf());
  EXPECT_FALSE(popup->dicItemListTiles.at(1)->ObjSelectedFrame->activeSelf());
  EXPECT_EQ(selectorRefreshes, 1);
  // The chosen one again: its name fades and comes back, the choice stays.
  popup->dicItemListTiles.at(4)->OnPressSelectTile();
  // Pressing the skin already chosen must not report a new choice, so the count stays at 1.
  EXPECT_EQ(selectorRefreshes, 1);
  Seconds(2.3f);
  EXPECT_EQ(popup->TextCurrentTileName->text, "Cat 4");
}

TEST_F(TileCollectionTest, SkinsBeyondTheLobbyImagesGiveWayToComingSoon) {
  UIPopupTileCollection* popup = Open(2);
  EXPECT_EQ(popup->dicItemListTiles.size(), 2u);
  EXPECT_TRUE(popup->dicItemListTiles.count(1) && popup->dicItemListTiles.count(2));
  // The last child has index ChildCount minus one, so the notice sits after the items.
  EXPECT_EQ(popup->ObjComingSoon->SiblingIndex(), static_cast<int>(popup->ObjComingSoon->Parent()->ChildCount()) - 1);
}

}  // namespace

namespace {

// The lobby shows the chosen skin only: the catalogue's other pictures wait until a
// screen shows them, so a long skin sheet costs nothing at start.
TEST(SkinPicturesTest, TheLobbyPaintsOnlyTheSkinsItShows) {
  testing_support::BootedGame game("lumo-skin-pictures");
  game.h().world().LoadSceneAdditive(SceneNames::FirstLoad);
  // Bounded at 600 steps so that a boot that never reaches the lobby ends in the assertion below
  // instead of hanging.
  for (int i = 0; i < 600 && SceneControlManager::Inst()->CurrentSceneType != SceneType::Lobby; ++i) game.h().Step();
  ASSERT_EQ(SceneControlManager::Inst()->CurrentSceneType, SceneType::Lobby);
  const TileData* skins = TileData::Inst();
  // With two images or fewer, a count of one painted picture would say little about the rest being
  // left unpainted.
  ASSERT_GT(skins->listLobbyTileSprite.size(), 2u);
  EXPECT_EQ(skins->listLobbyTileSprite.PaintedCount(), 1u) << "the chosen skin on the selector";
  EXPECT_EQ(skins->listSingleTileSprite.PaintedCount(), 0u) << "the collection is not open";
}

}  // namespace
