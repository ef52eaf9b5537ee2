/*
 * Drives the daily reward popups inside the running game: quest claims, the daily bonus, timed
 * free jewels, the tutorial and the change of date. The fixture enters the lobby first, then a
 * test opens a popup through the popup manager or by a tap, presses its buttons and compares the
 * jewel balance with the one noted before. Adverts are answered through ScriptedShell, often
 * twice, to show that a repeated answer pays nothing more. Restart comes before the checks of
 * stored values, so these read what was saved and not what was still in memory. Tests that depend
 * on the date set the clock before the step, restart or resume that reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "engine/core/ref.h"
#include "engine/core/templates.h"
#include "engine/ui/canvas_space.h"
#include "lobby/ui_top_menu.h"
#include "reward_game.h"
#include "rewards/daily_bonus.h"
#include "rewards/quest_manager.h"
#include "rewards/ui_free_jewel_by_time.h"
#include "rewards/ui_popup_daily_bonus.h"
#include "rewards/ui_popup_daily_quest.h"
#include "rewards/ui_popup_reward_jewel.h"
#include "rewards/ui_popup_tutorial.h"
#include "shop/ui_popup_jewel_shop_discount.h"

namespace {

using Type = QuestClearType;

// Enters the lobby before a test body runs and adds the quest steps that several tests share.
class DailyPopupsTest : public RewardGameTest {
 protected:
  void SetUp() override { EnterLobby(); }
  // Clears today's quests by passing param1, the target itself, as the count, so one call per
  // quest is enough. The rewards stay unclaimed.
  void CompleteTodaysQuests() {
    auto* quests = QuestManager::Inst();
    for (int i = 0; i < 3; ++i) {
      const QuestSheetCustomData* sheet = quests->SheetOfQuest(i);
      // A failed ASSERT here leaves this helper only; the calling test goes on with quests still
      // unfinished.
      ASSERT_NE(sheet, nullptr);
      quests->ClearQuest(sheet->questClearType, sheet->param1);
    }
  }
  // Reads the amount from the sheet, so the expected balances follow the quests drawn. The index
  // must be one of today's quests, as the result is not checked for null.
  int QuestJewels(int i) { return QuestManager::Inst()->SheetOfQuest(i)->jewel; }
  // Confirms the reward popup on top and lets its effect run out.
  void ConfirmReward() {
    // Like the other ASSERTs in this helper, a failure returns to the test, which then continues
    // with the popup still open.
    ASSERT_NE(Top<UIPopupRewardJewel>(), nullptr);
    Settle();
    ASSERT_TRUE(TapOnTop("MainPanel/ButtonOK"));
    h().StepSeconds(0.6f);
  }
};

// Presses the handlers directly, so the claims rest on the popup's own checks and not on which
// button can be hit. The quest popup stays open beneath each reward popup, which is why the same
// pointer serves for the three claims.
TEST_F(DailyPopupsTest, AQuestClaimPaysOnceAndTheAllClearFollowsTheThirdClaim) {
  CompleteTodaysQuests();
  auto* popup = dynamic_cast<UIPopupDailyQuest*>(popups().Open(PopupType::PopupDailyQuest));
  ASSERT_NE(popup, nullptr);
  h().Step();
  const int start = Jewels();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(popup->ObjButtonsClaim[i]->activeSelf());
  EXPECT_FALSE(popup->ObjsActiveByAllComplete[0]->activeSelf());
  // Two taps in one frame: one claim.
  popup->OnPressRecvRewardQuest(0);
  popup->OnPressRecvRewardQuest(0);
  // No frame was stepped between the two calls, so the first must have marked the quest as claimed
  // at once. A second payment would show as start plus twice the reward.
  EXPECT_EQ(Jewels(), start + QuestJewels(0));
  EXPECT_TRUE(popup->ObjInfoCompleted[0]->activeSelf());
  EXPECT_FALSE(popup->ObjButtonsClaim[0]->activeSelf());
  auto* reward = Top<UIPopupRewardJewel>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->TextRecvedJewelCount->text, "+" + std::to_string(QuestJewels(0)));
  EXPECT_TRUE(reward->ObjButtonByAD->activeSelf());
  ConfirmReward();
  popup->OnPressRecvRewardQuest(1);
  ConfirmReward();
  // Two quests are claimed here and the third is complete but unclaimed, so a reward still waits.
  EXPECT_TRUE(QuestManager::Inst()->ExistRecvReward());
  popup->OnPressRecvRewardQuest(2);
  ConfirmReward();
  EXPECT_TRUE(popup->ObjsActiveByAllComplete[0]->activeSelf());
  EXPECT_TRUE(QuestManager::Inst()->ExistRecvReward()) << "the badge stays until the all-clear claim";
  const int beforeAllClear = Jewels();
  // Two taps: the second lands only if the popup is still there.
  engine::Ref<UIPopupDailyQuest> stillOpen(popup);
  popup->OnPressRecvRewardAllCompleteByAD();
  // The first call may destroy the popup, and the raw pointer would then dangle. The Ref tests
  // false in that case and the second call is skipped.
  if (stillOpen) stillOpen->OnPressRecvRewardAllCompleteByAD();
  const int allClear = PlayerDataManager::Inst()->dailyQuestAllClearRewardJewelCount;
  // The balance is read with no frame and no advert answer in between, so the call itself must
  // bank the double amount. If both taps had paid, the gain would be 4 * allClear.
  EXPECT_EQ(Jewels(), beforeAllClear + 2 * allClear);
  reward = Top<UIPopupRewardJewel>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->byWhere, UIPopupRewardJewel::ByWhere::ETC);
  // The all-clear was already paid double, so its reward popup offers no further advert.
  EXPECT_FALSE(reward->ObjButtonByAD->activeSelf());
  EXPECT_FALSE(QuestManager::Inst()->ExistRecvReward());
  const int total = Jewels();
  Restart();
  EXPECT_EQ(StoredJewels(), total);
}

// The badge on the lobby's quest button, from a completion until the all-clear claim.
TEST_F(DailyPopupsTest, TheLobbyBadgeShowsWhileAQuestRewardWaits) {
  // Looks the button up again at each call, because the test restarts the game and a pointer kept
  // from the first lobby would be stale.
  auto questButton = [] { return UITopMenu::Inst()->gameObject()->Find("ButtonDailyQuest"); };
  // Counts a missing badge as not shown. It asks for activeInHierarchy so that a badge under a
  // hidden parent does not pass as visible.
  auto badgeShown = [&] {
    const engine::GameObject* badge = questButton()->Find("DailyQuestClearAlarm");
    return badge && badge->activeInHierarchy();
  };
  EXPECT_FALSE(badgeShown()) << "nothing done yet";
  CompleteTodaysQuests();
  // No frame is stepped after the completions, so the badge has to be right as soon as the quests
  // are cleared.
  EXPECT_TRUE(badgeShown());
  CloseAllPopups();
  Restart();
  EnterLobby();
  EXPECT_TRUE(badgeShown()) << "a new lobby shows what waits";

  // From here the test taps screen positions instead of calling handlers, so the buttons must also
  // be reachable. Settle comes before the first claim to let the opened popup come to rest.
  h().Tap(questButton()->transform().WorldPosition());
  auto* popup = Top<UIPopupDailyQuest>();
  ASSERT_NE(popup, nullptr);
  Settle();
  for (int i = 0; i < 3; ++i) {
    h().Tap(popup->ObjButtonsClaim[i]->transform().WorldPosition());
    ConfirmReward();
    // After claims 0 and 1 there are unclaimed quests as well; after claim 2 the badge rests on
    // the all-clear reward alone.
    EXPECT_TRUE(badgeShown()) << "the all-clear still waits after claim " << i;
  }
  h().Tap(popup->ButtonAllCompleteReward->gameObject()->transform().WorldPosition());
  EXPECT_FALSE(QuestManager::Inst()->ExistRecvReward());
  EXPECT_FALSE(badgeShown());
}

// Sends the double tap as raw input, where the first test calls the handler twice. This also
// covers the way from pointer events to the button.
TEST_F(DailyPopupsTest, TwoTapsOnAClaimInOneFramePayOnce) {
  CompleteTodaysQuests();
  auto* popup = dynamic_cast<UIPopupDailyQuest*>(popups().Open(PopupType::PopupDailyQuest));
  ASSERT_NE(popup, nullptr);
  Settle();
  const int start = Jewels();
  // Injected events carry canvas positions, so the button's world position is converted first.
  const engine::Vec2 at = engine::WorldToCanvas(popup->ObjButtonsClaim[1]->transform().WorldPosition());
  for (auto type : {engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp,
                    engine::InputEvent::Type::PointerDown, engine::InputEvent::Type::PointerUp}) {
    engine::InputEvent event;
    event.type = type;
    event.position = at;
    h().engine().Inject(event);
  }
  // One step takes in the four queued events, so both taps fall in the same frame.
  h().Step();
  const int paid = start + QuestJewels(1);
  EXPECT_EQ(Jewels(), paid);
  EXPECT_TRUE(QuestManager::Inst()->GetTodayQuestData().questDatas[1].isRecvReward);
  Restart();
  EXPECT_EQ(StoredJewels(), paid);
}

// The claim pays the reward, the advert pays the same amount again, and the repeated advert answer
// must add nothing. Closing by the back key while the effect plays must neither pay again nor take
// the quest popup down too.
TEST_F(DailyPopupsTest, DoublingAQuestRewardPaysItOnceMore) {
  CompleteTodaysQuests();
  auto* popup = dynamic_cast<UIPopupDailyQuest*>(popups().Open(PopupType::PopupDailyQuest));
  h().Step();
  const int start = Jewels();
  popup->OnPressRecvRewardQuest(0);
  auto* reward = Top<UIPopupRewardJewel>();
  reward->OnPressDoubleJewelByAD();
  ScriptedShell::AnswerVideo();
  ScriptedShell::AnswerVideo();
  reward->OnEventClose();  // the back key during the effect
  h().StepSeconds(1);
  EXPECT_EQ(Jewels(), start + 2 * QuestJewels(0));
  EXPECT_EQ(popups().CurrentPopupType, PopupType::PopupDailyQuest) << "only the reward popup closed";
}

// Follows the two claims of a day in order: the first is free and pays
// dailyBonusRewardJewelCounts[0], the second needs an advert and pays entry 1. The bonus popup
// returns after the first reward is confirmed and stays away after the second.
TEST_F(DailyPopupsTest, TheDailyBonusIsClaimedFreeThenByAnAdvertThenNoMore) {
  const auto* player = PlayerDataManager::Inst();
  const int start = Jewels();
  auto* bonus = dynamic_cast<UIPopupDailyBonus*>(popups().Open(PopupType::PopupDailyBonus));
  ASSERT_NE(bonus, nullptr);
  h().Step();
  EXPECT_TRUE(bonus->ObjButtonClaim->activeSelf());
  EXPECT_FALSE(bonus->ObjButtonViewAD->activeSelf());
  // While the free claim is open the popup shows no close button.
  EXPECT_FALSE(bonus->ObjCloseButton->activeSelf());
  EXPECT_EQ(bonus->TextRewardJewelCount->text, "+" + std::to_string(player->dailyBonusRewardJewelCounts[0]));
  Settle();
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonClaim"));
  EXPECT_EQ(Jewels(), start + player->dailyBonusRewardJewelCounts[0]);
  auto* reward = Top<UIPopupRewardJewel>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->TextRecvedJewelCount->text, "+" + std::to_string(player->dailyBonusRewardJewelCounts[0]));
  Settle();
  // Confirm, then the back key while the effect plays: one close.
  ASSERT_TRUE(TapOnTop("MainPanel/ButtonOK"));
  h().Back();
  h().StepSeconds(0.6f);
  // Fetches the popup again, as the earlier pointer belongs to the one that closed with the first
  // claim.
  bonus = Top<UIPopupDailyBonus>();
  ASSERT_NE(bonus, nullptr) << "the bonus reopens for the advert claim";
  h().Step();
  EXPECT_FALSE(bonus->ObjButtonClaim->activeSelf());
  EXPECT_TRUE(bonus->ObjButtonViewAD->activeSelf());
  EXPECT_EQ(bonus->TextRemainADCount->text, "1");
  EXPECT_EQ(bonus->TextRewardJewelCount->text, "+" + std::to_string(player->dailyBonusRewardJewelCounts[1]));
  bonus->OnPressViewAD();
  EXPECT_EQ(Jewels(), start + player->dailyBonusRewardJewelCounts[0]) << "nothing before the advert ends";
  ScriptedShell::AnswerVideo();
  // The second answer must not pay: the total below holds entry 1 once.
  ScriptedShell::AnswerVideo();
  const int total = start + player->dailyBonusRewardJewelCounts[0] + player->dailyBonusRewardJewelCounts[1];
  EXPECT_EQ(Jewels(), total);
  ConfirmReward();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None) << "no claim left: no bonus popup";
  EXPECT_EQ(PrefKeys::RemainDailyBonus.Get(), 0);
  Restart();
  EXPECT_EQ(StoredJewels(), total);
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 0);
}

// The cases follow from a claim at 10:00:00 and a wait of 300 seconds: at 10:02:30 there are 150
// seconds left, shown as 02:30, at 10:04:59 one second, and at 10:05:00 the button is free again.
TEST_F(DailyPopupsTest, FreeJewelsComeBackFiveMinutesAfterAClaim) {
  // The widget is created from its template and placed in the popup group, without the popup that
  // would normally hold it.
  engine::GameObject* widget = engine::Templates::Instantiate("UIFreeJewelByTime", popups().ParentPopupGroup.Get());
  ASSERT_NE(widget, nullptr);
  auto* free = widget->GetComponent<UIFreeJewelByTime>();
  h().Step();
  EXPECT_TRUE(free->ObjButtonFree->activeSelf());
  const int start = Jewels();
  free->OnPressViewAD();
  ScriptedShell::AnswerVideo();
  ScriptedShell::AnswerVideo();
  EXPECT_EQ(Jewels(), start + 20);
  ASSERT_NE(Top<UIPopupRewardJewel>(), nullptr);
  struct Case {
    engine::CalendarTime now;
    bool ready;
    const char* shown;
  };
  const Case cases[] = {{{2026, 12, 22, 10, 2, 30}, false, "02:30"},
                        {{2026, 12, 22, 10, 4, 59}, false, "00:01"},
                        {{2026, 12, 22, 10, 5, 0}, true, ""}};
  for (const Case& c : cases) {
    SetClock(c.now);
    // The widget needs a frame after the clock moves before its buttons and text follow.
    h().Step();
    EXPECT_EQ(free->ObjButtonFree->activeSelf(), c.ready);
    EXPECT_EQ(free->ObjButtonRemainTime->activeSelf(), !c.ready);
    if (!c.ready) {
      EXPECT_EQ(free->TextRemainTime->text, c.shown);
    }
  }
  Restart();
  EXPECT_EQ(StoredJewels(), start + 20);
  // Minute 0 is the time of the claim. Had a later refresh overwritten the stamp, the last case
  // would have left minute 5.
  EXPECT_EQ(engine::ToLocal(PrefKeys::LastRecvFreeJewel.Get()).minute, 0);
}

// Brackets the page change at about 2.5 seconds: bg2 is still hidden after 2.45 and shown after
// 2.55. Another 2.5 seconds end the second page, and the popup closes without input.
TEST_F(DailyPopupsTest, TheTutorialPagesItselfClosesAndIsShownOnce) {
  auto* tutorial = dynamic_cast<UIPopupTutorial*>(popups().Open(PopupType::PopupTutorial));
  ASSERT_NE(tutorial, nullptr);
  h().Step();
  EXPECT_FALSE(tutorial->bg2->activeSelf());
  h().StepSeconds(2.45f);
  EXPECT_FALSE(tutorial->bg2->activeSelf());
  h().StepSeconds(0.1f);
  EXPECT_TRUE(tutorial->bg2->activeSelf());
  // Reaching the second page does not yet count as shown; the flag is checked again after the
  // popup has closed.
  EXPECT_FALSE(PrefKeys::IsTutorialShown.Get());
  h().StepSeconds(2.5f);
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  Restart();
  EXPECT_TRUE(PrefKeys::IsTutorialShown.Get());
}

TEST_F(DailyPopupsTest, ATutorialCutShortIsShownAgain) {
  popups().Open(PopupType::PopupTutorial);
  h().StepSeconds(1);
  Restart();  // the app killed during the tutorial
  EXPECT_FALSE(PrefKeys::IsTutorialShown.Get());
  EnterLobby();
  popups().Open(PopupType::PopupTutorial);
  h().Step();
  // Leaving by the back key counts as having seen the tutorial, unlike the restart above, which
  // gives the popup no chance to close.
  h().Back();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  EXPECT_TRUE(PrefKeys::IsTutorialShown.Get());
}

TEST_F(DailyPopupsTest, AfterMidnightAnOpenQuestPopupClosesOnResume) {
  SetClock({2026, 12, 22, 23, 58, 0});
  // Draws quests under the new clock, so that the stored quest date is the 22nd before the app is
  // paused.
  QuestManager::Inst()->SetNewQuest();
  popups().Open(PopupType::PopupDailyQuest);
  h().Step();
  h().Pause();
  // The clock passes midnight while the app is paused, so the resume is what has to notice the new
  // date.
  SetClock({2026, 12, 23, 0, 3, 0});
  h().Resume();
  h().Step();
  EXPECT_EQ(popups().CurrentPopupType, PopupType::None);
  EXPECT_EQ(engine::ToLocal(PrefKeys::LastDailyQuestDate.Get()).day, 23);
}

// The same day of the next month is another day for every daily reward.
TEST_F(DailyPopupsTest, OnlyTheMonthChangedIsANewDay) {
  // The first quest's progress tells whether the quests were drawn anew: 1 means kept, 0 means
  // replaced.
  auto firstQuest = [] { return QuestManager::Inst()->GetTodayQuestData().questDatas[0].progress; };
  auto openShop = [&] {
    auto* shop = dynamic_cast<UIPopupJewelShopDiscount*>(popups().Open(PopupType::PopupJewelShopDiscount));
    h().Step();
    return shop;
  };
  SetClock({2027, 1, 5, 10, 0, 0});
  Restart();
  EnterLobby();
  // Claims until RecvDailyBonus refuses, which leaves no bonus for the rest of this day.
  while (DailyBonus::RecvDailyBonus()) {
  }
  QuestManager* quests = QuestManager::Inst();
  quests->ClearQuest(quests->SheetOfQuest(0)->questClearType, 1);
  // Progress short of the target is not stored by ClearQuest, so it must be saved here to survive
  // the restart below.
  quests->SaveQuestProgress();
  UIPopupJewelShopDiscount* shop = openShop();
  ASSERT_NE(shop, nullptr);
  // Uses up the shop's cat bonus, the third reward whose return is checked on the later dates.
  for (int touch = 0; touch < UIPopupJewelShop::kCatTouchesForBonus; ++touch) shop->OnPressCat();
  CloseAllPopups();

  SetClock({2027, 1, 5, 22, 0, 0});  // later the same day: nothing comes back
  Restart();
  EnterLobby();
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), 0);
  EXPECT_EQ(firstQuest(), 1);
  EXPECT_FALSE(openShop()->canRecvBonusJewel);
  CloseAllPopups();

  // The day number is 5 again and only the month differs. A check of the day alone would take this
  // for the same day and give nothing back.
  SetClock({2027, 2, 5, 10, 0, 0});
  Restart();
  EnterLobby();
  EXPECT_EQ(DailyBonus::GetDailyBonusRemainCount(), DailyBonus::kClaimsPerDay);
  EXPECT_EQ(firstQuest(), 0);
  EXPECT_EQ(engine::ToLocal(PrefKeys::LastDailyQuestDate.Get()).month, 2);
  EXPECT_TRUE(openShop()->canRecvBonusJewel);
}

}  // namespace
