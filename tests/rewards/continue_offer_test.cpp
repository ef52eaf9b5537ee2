/*
 * Drives the offer to continue a failed round: its price, the ways to continue it shows, its
 * countdown and what follows when it ends. Apart from the price table, the tests open the popup
 * through Offer, which hands it a made-up round and two callbacks that count restarts and payment
 * effects. A test then taps, waits or goes back, and reads those counters, the jewel balance and
 * the top popup. Continuing raises restarts; running out or giving up leads to the result popup,
 * which pays the round's jewels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "engine/core/templates.h"
#include "reward_game.h"
#include "rewards/ui_popup_continue_game.h"
#include "rewards/ui_popup_game_result.h"
#include "round_of.h"
#include "ui/ui_manager.h"

namespace {

class ContinueOfferTest : public RewardGameTest {
 protected:
  void SetUp() override {
    EnterLobby();
    SongParser::Inst()->curMusic = SongData::Inst()->Find(1);
    // Index i is the score that earns tier i, so a round of tier t needs entry t + 1 next; tier -1
    // has earned nothing yet and tier 5 has no next entry.
    SongParser::Inst()->listScoreByEachTier = {50, 100, 150, 200, 250, 300};
  }
  UIPopupContinueGame* Offer(int tier, int score, int retryCount, int jewels = 0) {
    // RoundOf takes the jewels before the retry count, the reverse of this helper's own
    // parameters.
    UIPopupContinueGame* offer = UIPopupContinueGame::Show(
        RoundOf(tier, score, jewels, retryCount), [this] { ++restarts; }, [this] { ++paymentEffects; });
    h().Step();
    return offer;
  }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
  void SpendAllJewels() { PlayerDataManager::Inst()->DecreaseJewel(Jewels(), AppEventManager::Category::ETC); }

  int restarts = 0;
  int paymentEffects = 0;
};

TEST(ContinuePriceTest, PricesDoubleUpTo160) {
  // The price is 5 * 2^retry until the fifth retry reaches 160, where it stays; the check at 1000
  // retries would catch doubling that overflows before the cap is applied.
  const int expected[] = {5, 10, 20, 40, 80, 160, 160, 160, 160, 160};
  for (int retry = 0; retry < 10; ++retry) EXPECT_EQ(UIPopupContinueGame::PriceOfRevive(5, retry), expected[retry]);
  EXPECT_EQ(UIPopupContinueGame::PriceOfRevive(5, 1000), 160);
}

TEST_F(ContinueOfferTest, BeforeTheFirstStarTheFirstContinueIsFree) {
  UIPopupContinueGame* offer = Offer(-1, 10, 0);
  EXPECT_TRUE(Shown(offer->objReviveForFree));
  EXPECT_FALSE(Shown(offer->objReviveForJewel));
  EXPECT_FALSE(Shown(offer->objReviveForAdButton));
  Settle();
  const int before = Jewels();
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonReviveForFree"));
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(Jewels(), before);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);

  // With one retry used the free way is gone although the tier is still -1, and the price is 5 * 2
  // = 10.
  UIPopupContinueGame* second = Offer(-1, 10, 1);
  EXPECT_FALSE(Shown(second->objReviveForFree));
  EXPECT_TRUE(Shown(second->objReviveForJewel));
  EXPECT_TRUE(Shown(second->objReviveForAdButton));
  EXPECT_EQ(second->textPriceOfRevive->text, "x10");
}

TEST_F(ContinueOfferTest, ThePointsStillNeededNameTheNextTier) {
  struct Case {
    int tier, score, best;
    std::string text;
    int stars, crowns;
    engine::Vec2 cell;
    bool reviveNow, newBest;
  };
  // The text is the next tier's score less the round's: tier 1 with 120 points needs 150 - 120 =
  // 30. The icons show that next tier, so tier 2 already shows one crown, and crowns use the other
  // cell size. At tier 5 the stored best takes over: 400 against 300 leaves nothing to reach,
  // while 520 leaves 120.
  const Case cases[] = {
      {-1, 10, 0, "还差40分", 1, 0, {130, 123}, false, false},
      {1, 120, 0, "还差30分", 3, 0, {130, 123}, false, false},
      {2, 160, 0, "还差40分", 0, 1, {143, 115}, false, false},
      {4, 260, 0, "还差40分", 0, 3, {143, 115}, false, false},
      {5, 400, 300, "", 0, 0, {130, 123}, true, false},
      {5, 400, 520, "还差120分", 0, 0, {130, 123}, false, true},
  };
  for (const Case& c : cases) {
    SongData::Inst()->Find(1)->highestScore = c.best;
    UIPopupContinueGame* offer = Offer(c.tier, c.score, 1);
    int stars = 0, crowns = 0;
    for (int i = 0; i < 3; ++i) {
      stars += Shown(offer->ObjTierStar[i]);
      crowns += Shown(offer->ObjTierCrown[i]);
    }
    EXPECT_EQ(stars, c.stars) << c.tier;
    EXPECT_EQ(crowns, c.crowns) << c.tier;
    EXPECT_EQ(Shown(offer->objReviveNowDesc), c.reviveNow) << c.tier;
    EXPECT_EQ(Shown(offer->objNewBest), c.newBest) << c.tier;
    if (!c.reviveNow) {
      EXPECT_EQ(offer->textRemainScoreByNextTier->text, c.text);
      EXPECT_EQ(offer->gridLayout->cellSize.x, c.cell.x) << c.tier;
      EXPECT_EQ(offer->gridLayout->cellSize.y, c.cell.y) << c.tier;
    } else {
      EXPECT_FALSE(offer->textRemainScoreByNextTier->gameObject()->activeInHierarchy());
    }
    // Each case ends its own offer and gives it a frame before the next case shows another.
    offer->Revive(false);
    h().Step();
  }
}

TEST_F(ContinueOfferTest, WithoutATouchTheRoundEndsAfterTheCountDown) {
  UIPopupContinueGame* offer = Offer(0, 60, 1, 7);
  EXPECT_EQ(offer->textRemainTime->text, "8");
  h().StepSeconds(4);
  EXPECT_EQ(offer->textRemainTime->text, "4");
  EXPECT_NEAR(offer->imgGaugeTime->fillAmount, 0.5f, 0.02f);
  // Read while the offer is still up, because the round's seven jewels are paid only once the
  // result opens.
  const int before = Jewels();
  h().StepSeconds(4.1f);
  // Loading the lobby from the lobby (as here) shows its entry popups above the result.
  auto* result = Opened<UIPopupGameResult>();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Opened<UIPopupContinueGame>(), nullptr);
  EXPECT_EQ(result->JewelCount, 7);
  EXPECT_EQ(Jewels(), before + 7);
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(shell().Count("OnPanelCha"), 1);
}

TEST_F(ContinueOfferTest, ShortOfJewelsTheShopOpensAndTheCountDownStartsAgainWhenItCloses) {
  SpendAllJewels();
  // Tier 0 gets no free continue even on retry 0, so the jewel button is there to tap with an
  // empty balance.
  UIPopupContinueGame* offer = Offer(0, 60, 0);
  Settle();
  h().StepSeconds(3);
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonReviveForJewel"));
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupJewelShopDiscount);
  EXPECT_EQ(AppEventManager::Inst()->m_TempBox.jewelCategory, AppEventEnums::NeededJewelsForWhat::Continue);
  const std::string frozen = offer->textRemainTime->text;
  // Ten seconds is longer than the whole countdown of eight, so one that kept running would have
  // ended the round behind the shop.
  h().StepSeconds(10);
  EXPECT_EQ(offer->textRemainTime->text, frozen) << "stopped while the shop is open";
  popups().CurrentPopup->OnEventClose();  // closed without buying
  h().Step();
  EXPECT_EQ(offer->textRemainTime->text, "8");
  // The count restarts from the full eight seconds: at 7.8 the offer is still up, at 8.2 it has
  // given way to the result.
  h().StepSeconds(7.8f);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupContinueGame);
  h().StepSeconds(0.4f);
  EXPECT_EQ(Opened<UIPopupContinueGame>(), nullptr);
  EXPECT_NE(Opened<UIPopupGameResult>(), nullptr);
  EXPECT_EQ(restarts, 0);
}

TEST_F(ContinueOfferTest, AnAdvertContinuesOnlyWhenItEndsAndOnlyOnce) {
  UIPopupContinueGame* offer = Offer(1, 120, 2);
  offer->OnPressButtonReviveForAD();
  // Both presses reach the shell and both requests get an answer, yet restarts must rise by one
  // only.
  offer->OnPressButtonReviveForAD();
  h().Step();
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(shell().Count("GameVideo"), 2);
  ScriptedShell::AnswerVideo();
  ScriptedShell::AnswerVideo();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  EXPECT_TRUE(UIManager::Inst()->WatchedADInGamePlay);
}

TEST_F(ContinueOfferTest, BackKeyGivesTheRoundUp) {
  Offer(0, 60, 3);
  h().Back();
  h().Step();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult);
  EXPECT_EQ(restarts, 0);
}

// A round that fails, is continued for free, fails again, is continued for
// jewels and is then given up, as the round hands it to the offer.
TEST_F(ContinueOfferTest, FreeThenPaidThenGivenUpPaysTheRoundOnceAndKeepsTheBest) {
  const int start = Jewels();
  Offer(-1, 30, 0);
  Settle();
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonReviveForFree"));
  EXPECT_EQ(Jewels(), start);

  // The second failure is retry 1, so it costs 10; the starting balance has to cover that or the
  // shop would open instead.
  Offer(0, 70, 1);
  Settle();
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonReviveForJewel"));
  EXPECT_EQ(Jewels(), start - 10);
  EXPECT_EQ(paymentEffects, 1);
  EXPECT_EQ(restarts, 2);

  Offer(1, 130, 2, 12);
  Settle();
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonGiveUp"));
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupGameResult);
  h().StepSeconds(2);
  EXPECT_EQ(Jewels(), start - 10 + 12);
  EXPECT_EQ(restarts, 2);

  Restart();
  EXPECT_EQ(StoredJewels(), start - 10 + 12);
  // Songs are numbered from 1 but the stored lists start at 0, so song 1 is entry 0. The values
  // are those of the last round, its highest.
  EXPECT_EQ(PrefKeys::ListHighestScore.Get()[0], 130);
  EXPECT_EQ(PrefKeys::ListTier.Get()[0], 1);
}

}  // namespace
