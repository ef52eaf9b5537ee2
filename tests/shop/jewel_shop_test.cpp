/*
 * Opens the jewel shops, works them by taps or by calling their handlers, and checks what each way
 * of getting jewels pays. The balance is read from the player data that SetUp starts, and the
 * shown text and effects are compared with it. Taking an item moves the balance at once, while the
 * number on screen is checked only after its effect has had time to run. Rounds that repeat within
 * a test empty the popup stack first, so each begins with a newly opened shop.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/base/clock.h"
#include "lobby/lobby_fixture.h"
#include "shop/jewel_shop.h"
#include "shop/ui_popup_jewel_shop_discount.h"
#include "shop/ui_popup_jewel_shop_free.h"
#include "ui/simple_popup_manager.h"

namespace {

class JewelShopTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    WriteSongs(OpenSongs(1));
    player = StartPlayerData();
  }
  // Null when what opens is not the discount shop. The frame runs before the pointer is handed
  // out, so tests read the shop after its first update.
  UIPopupJewelShopDiscount* OpenShop() {
    auto* shop = dynamic_cast<UIPopupJewelShopDiscount*>(JewelShop::Open());
    Frame();
    return shop;
  }
  // Touches the cat; true when it paid.
  bool TouchCat(UIPopupJewelShopDiscount& shop) {
    // The balance is compared around the press alone, so a touch that only animates gives false.
    const int before = player->JewelCount.Get();
    shop.OnPressCat();
    return player->JewelCount.Get() > before;
  }
  // A reward popup can lie over the shop, so one Close() would not do. Tests take a new shop
  // pointer afterwards instead of keeping the old one.
  void CloseAll() {
    while (PopupManager::Inst()->CurrentPopup) PopupManager::Inst()->Close();
    Frame();
  }

  PlayerDataManager* player = nullptr;
};

TEST_F(JewelShopTest, EveryItemIsFreeAndTakingItGivesItsJewels) {
  UIPopupJewelShopDiscount* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->textCurJewel->text, "25");
  EXPECT_EQ(shop->itemNormal[0]->textJewelCount->text, "+100");
  EXPECT_FALSE(shop->itemNormal[0]->textJewelMore->gameObject()->activeSelf());
  EXPECT_EQ(shop->itemNormal[1]->textJewelMore->text, "多送20%");
  int balance = 25;
  for (int item = 0; item < 3; ++item) {
    EXPECT_EQ(shop->itemNormal[item]->textJewelPrice->text, "免费领取") << "the string table's price";
    Tap(*Control(*shop->itemNormal[item]->gameObject(), "ButtonBuy"));
    balance += shop->itemNormal[item]->jewelCount;
    EXPECT_EQ(shop->buyingItemIndex, item);
    EXPECT_EQ(player->JewelCount.Get(), balance) << item;
    EXPECT_TRUE(shop->effPurchaseJewel[item]->activeSelf());
    // The balance was already right straight after the tap; the shown total is given these 2.2
    // seconds to reach it.
    Seconds(2.2f);
    EXPECT_EQ(shop->textCurJewel->text, std::to_string(balance));
  }
  // Guards against wrong item sizes: the loop adds whatever jewelCount says, while this fixes the
  // sum at 1225.
  EXPECT_EQ(balance, 25 + 100 + 300 + 800);
}

// Three presses at 20 jewels each take the starting 25 to 85. The shop is closed and reopened
// between presses, so the payment does not depend on staying in one shop.
TEST_F(JewelShopTest, TheFreeJewelButtonPaysTwentyEveryTime) {
  UIPopupJewelShopDiscount* shop = OpenShop();
  int rewardPopups = 0;
  for (int press = 0; press < 3; ++press) {
    shop->OnPressShowAd();
    rewardPopups += TopPopup() == PopupType::PopupRewardJewel;
    CloseAll();
    shop = OpenShop();
  }
  EXPECT_EQ(rewardPopups, 3);
  EXPECT_EQ(player->JewelCount.Get(), 85);
}

TEST_F(JewelShopTest, TheCatPaysOnTheTenthTouchOnceADay) {
  UIPopupJewelShopDiscount* shop = OpenShop();
  EXPECT_TRUE(shop->canRecvBonusJewel);  // never paid: the last bonus reads as yesterday
  for (int touch = 1; touch <= 9; ++touch) EXPECT_FALSE(TouchCat(*shop)) << touch;
  EXPECT_EQ(player->JewelCount.Get(), 25);
  EXPECT_TRUE(TouchCat(*shop));
  EXPECT_EQ(TopPopup(), PopupType::PopupRewardJewel);
  EXPECT_EQ(player->JewelCount.Get(), 35);
  EXPECT_EQ(shop->textCurJewel->text, "35");
  EXPECT_FALSE(TouchCat(*shop));  // the eleventh only animates
  EXPECT_EQ(player->JewelCount.Get(), 35);
  CloseAll();

  shop = OpenShop();  // later the same day
  EXPECT_FALSE(shop->canRecvBonusJewel);
  for (int touch = 1; touch <= 10; ++touch) TouchCat(*shop);
  EXPECT_EQ(player->JewelCount.Get(), 35);
  CloseAll();

  // A full day moves the clock to the next date, which makes the bonus due again: ten more touches
  // add exactly one payment of 10, from 35 to 45.
  engine::Clock::Advance(std::chrono::hours(24));
  shop = OpenShop();
  for (int touch = 1; touch <= 10; ++touch) TouchCat(*shop);
  EXPECT_EQ(player->JewelCount.Get(), 45);
}

TEST_F(JewelShopTest, TheAdvertShopsPayTheFreeJewelsWithTheirEffect) {
  // The plain shop pays as its effect starts, the free shop once the effect has run a second.
  struct Case {
    PopupType type;
    int atOnce, afterASecond;
  };
  for (const Case& c : {Case{PopupType::PopupJewelShop, 20, 20}, Case{PopupType::PopupJewelShopFree, 0, 20}}) {
    // Taken anew for each case, because the jewels paid by the first shop stay in the balance.
    const int before = player->JewelCount.Get();
    auto* shop = dynamic_cast<JewelShopPopup*>(PopupManager::Inst()->Open(c.type));
    ASSERT_NE(shop, nullptr);
    Frame();
    shop->OnPressShowAd();  // no advert network: the reward comes at once
    EXPECT_EQ(shop->adRewardReachedStep, AppEventManager::AdRewardReachedStep::Completed);
    EXPECT_EQ(player->JewelCount.Get() - before, c.atOnce);
    EXPECT_TRUE(shop->effPurchaseJewel[0]->activeSelf());
    Seconds(1.05f);
    EXPECT_EQ(player->JewelCount.Get() - before, c.afterASecond);
    EXPECT_EQ(shop->textCurJewel->text, std::to_string(player->JewelCount.Get()));
    // With the 1.05 seconds above this makes 2.15 seconds since the press, by which time the
    // effect has switched itself off.
    Seconds(1.1f);
    EXPECT_FALSE(shop->effPurchaseJewel[0]->activeSelf());
    CloseAll();
  }
}

TEST_F(JewelShopTest, RestoringAsksFirstAndNoStoreIsContacted) {
  auto* box = Root()->AddComponent<SimplePopupManager>();
  UIPopupJewelShopDiscount* shop = OpenShop();
  shop->OnPressRestorePurchase();
  EXPECT_EQ(box->_message, "要恢复之前购买的内容吗？");
  ASSERT_EQ(box->buttons.size(), 2u);
  EXPECT_EQ(box->buttons[0].text, "Yes");
  EXPECT_EQ(box->buttons[1].text, "No");
  const int before = player->JewelCount.Get();
  // Both answers are run one after the other, so the unchanged balance covers Yes as well as No.
  box->buttons[0].onClickEvent();
  box->buttons[1].onClickEvent();
  EXPECT_EQ(player->JewelCount.Get(), before);
}

TEST_F(JewelShopTest, ClosingTheShopRunsTheOpenersFollowUp) {
  int closed = 0;
  JewelShop::Open([&closed] { ++closed; });
  Frame();
  CloseTopPopup();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(TopPopup(), PopupType::None);
}

}  // namespace
