/*
 * Runs the offer to continue a failed round, from opening it to one of two endings. Show opens the
 * popup and hands it the round; Start then fills in the price, the buttons and the score still
 * missing, and sets the count-down going. Paid, free and advert continues meet in Revive, which
 * fires the OK action, while the lobby button, the back key and an expired count-down meet in
 * OnPressButtonGotoLobby, which ends the round. Both share ended_, so whichever comes first shuts
 * out the other.
 */
#include "rewards/ui_popup_continue_game.h"

#include <algorithm>
#include <string>

#include "adverts/ad_manager.h"
#include "charts/song_parser.h"
#include "data/app_event_temp_box.h"
#include "data/localizing_string_manager.h"
#include "data/player_data_manager.h"
#include "engine/core/world.h"
#include "play/round_end.h"
#include "play/shown.h"
#include "shop/jewel_shop.h"
#include "ui/popup_manager.h"
#include "ui/sound_sfx.h"
#include "ui/string_format.h"
#include "ui/ui_manager.h"

UIPopupContinueGame* UIPopupContinueGame::Show(const GameRoundData& round, Action restartGame,
                                               Action playEffectDecreaseJewel) {
  // The cast gives null when no popup came back or it is of another type; the round is then not
  // handed over and the caller gets null.
  auto* popup = dynamic_cast<UIPopupContinueGame*>(
      PopupManager::Inst()->Open(PopupType::PopupContinueGame, std::move(restartGame)));
  if (popup) popup->SetData(round, std::move(playEffectDecreaseJewel));
  return popup;
}

// Doubling stops once the cap is reached, so a large retryCount cannot overflow the price: base 50
// with two retries goes 50, 100, 200 and is cut to 160. A negative base counts as 0 and stays 0.
int UIPopupContinueGame::PriceOfRevive(int basePrice, int retryCount) {
  std::int64_t price = std::max(0, basePrice);
  for (int i = 0; i < retryCount && price < kMaxPriceOfRevive; ++i) price *= 2;
  return static_cast<int>(std::min<std::int64_t>(price, kMaxPriceOfRevive));
}

void UIPopupContinueGame::SetData(const GameRoundData& round, Action playEffectDecreaseJewel) {
  round_ = round;
  playEffectDecreaseJewel_ = std::move(playEffectDecreaseJewel);
}

void UIPopupContinueGame::Start() {
  AppEventManager::Inst()->SendAppEventInitialLaunchFunnel(5, -1, "N/A", -1);
  adRewardReachedStep = AppEventManager::AdRewardReachedStep::Popup_Opened;
  DecreaseTime();
  SetShown(objReviveNowDesc, false);
  for (const auto& icon : ObjTierStar) SetShown(icon, false);
  for (const auto& icon : ObjTierCrown) SetShown(icon, false);
  // Start reads round_ here and in the price below, so SetData has to run before it.
  const bool free = round_.tier == -1 && round_.retryCount == 0;
  SetShown(objReviveForFree, free);
  if (free) {
    SetShown(objReviveForAdButton, false);
    SetShown(objReviveForJewel, false);
  }
  ShowScoreByNextTier();
  priceOfRevive = PriceOfRevive(basePriceOfRevive, round_.retryCount);
  if (engine::Text* text = textPriceOfRevive.Get()) text->text = "x" + std::to_string(priceOfRevive);
}

void UIPopupContinueGame::ShowScoreByNextTier() {
  const std::string& format = LocalizingStringManager::Inst()->GetLangValue("POPUP_GAME_CONTINUE_NEED_SCORE");
  const auto& scores = SongParser::Inst()->listScoreByEachTier;
  // The tier after the one reached: -1 gives 0, the first star, and 5 stays at 5.
  const int next = std::clamp(round_.tier + 1, 0, 5);
  const std::int64_t needed = next < static_cast<int>(scores.size()) ? std::int64_t{scores[next]} - round_.orgScore : 0;
  engine::Text* text = textRemainScoreByNextTier.Get();
  if (needed > 0) {
    if (text) text->text = StringFormat::Format(format, needed);
    const bool stars = next < 3;
    if (engine::GridLayoutGroup* grid = gridLayout.Get()) {
      grid->cellSize = stars ? engine::Vec2{130, 123} : engine::Vec2{143, 115};
    }
    const auto& icons = stars ? ObjTierStar : ObjTierCrown;
    // Tiers 0 to 2 are stars and 3 to 5 crowns, so next = 4 shows 4 % 3 + 1 = 2 crowns. This only
    // adds icons, which is why Start hides all six first.
    for (int i = 0; i <= next % 3; ++i) SetShown(icons[i], true);
    return;
  }
  const int best = SongParser::Inst()->ChosenSong().highestScore;
  if (best < round_.curScore) {
    if (text && text->gameObject()->Parent()) text->gameObject()->Parent()->SetActive(false);
    SetShown(objReviveNowDesc, true);
    return;
  }
  if (text) text->text = StringFormat::Format(format, best - round_.curScore);
  SetShown(objNewBest, true);
}

// Stops the running count-down before starting another, so two never run side by side. The new one
// begins at the full forceQuitTime, also after a visit to the shop.
void UIPopupContinueGame::DecreaseTime() {
  if (ended_) return;
  decreaseTime.Stop();
  decreaseTime = StartRoutine(CountDown());
}

engine::Routine UIPopupContinueGame::CountDown() {
  const engine::Time& time = engine::World::Current().time();
  float t = forceQuitTime;
  while (t > 0) {
    // An advert asked for from here is watched in full: the time left waits under it.
    if (!UIManager::ShellScreenShown()) t -= time.unscaledDeltaTime;
    if (engine::Image* gauge = imgGaugeTime.Get()) gauge->fillAmount = std::max(0.0f, t / forceQuitTime);
    // Cutting off the fraction and adding one makes 7.9 seconds read 8 and 0.4 read 1; 0 is never
    // shown.
    if (engine::Text* text = textRemainTime.Get()) text->text = std::to_string(static_cast<int>(std::max(0.0f, t)) + 1);
    co_await engine::NextFrame{};
  }
  OnPressButtonGotoLobby();
}

void UIPopupContinueGame::OnPressButtonReviveForJewel() {
  if (ended_) return;
  SoundSFX::Play(SFXIndex::Click);
  if (PlayerDataManager::Inst()->DecreaseJewel(priceOfRevive, AppEventManager::Category::Continue)) {
    SoundSFX::Play(SFXIndex::UseJewelInGame);
    if (playEffectDecreaseJewel_) playEffectDecreaseJewel_();
    Revive(false);
    return;
  }
  AppEventManager::Inst()->m_TempBox.jewelCategory = AppEventEnums::NeededJewelsForWhat::Continue;
  // The offer must not run out beneath the shop. The shop's callback starts the count again,
  // through a Ref because this popup may be gone by then.
  decreaseTime.Stop();
  engine::Ref<UIPopupContinueGame> self(this);
  Popup* shop = JewelShop::Open([self] {
    if (UIPopupContinueGame* offer = self.Get()) offer->DecreaseTime();
  });
  // Without a shop the count-down must not stay stopped.
  if (!shop) DecreaseTime();
}

// The count-down is not stopped here, as it pauses by itself under the advert. Should it run out
// before the reward arrives, ended_ turns the late Revive into a no-op.
void UIPopupContinueGame::OnPressButtonReviveForAD() {
  if (ended_) return;
  SoundSFX::Play(SFXIndex::Click);
  adRewardReachedStep = AppEventManager::AdRewardReachedStep::Clicked_ADWatching_Button;
  engine::Ref<UIPopupContinueGame> self(this);
  AdManager::instance()->ShowVideo([self] {
    if (UIPopupContinueGame* offer = self.Get()) offer->Revive(true);
  });
}

void UIPopupContinueGame::OnPressOneTimeFree() {
  if (ended_) return;
  SoundSFX::Play(SFXIndex::Click);
  Revive(false);
}

void UIPopupContinueGame::Revive(bool isReviveForAd) {
  if (ended_) return;
  // Set before the OK action runs, so nothing that action triggers can continue or give up the
  // round a second time.
  ended_ = true;
  decreaseTime.Stop();
  engine::Ref<UIPopupContinueGame> self(this);
  OnEventOK();
  // The OK action may have destroyed this popup; its members are out of reach then.
  if (!self) return;
  const Music& song = SongParser::Inst()->ChosenSong();
  // The count the OK action's continue has just raised: this continue is one of them.
  const int continuesSoFar = round_.retryCount + 1;
  AppEventManager::Inst()->SendAppEventGameContinued(round_.tier, static_cast<int>(round_.curBPM), continuesSoFar,
                                                     isReviveForAd ? "AD" : "Jewel", isReviveForAd ? 0 : priceOfRevive,
                                                     song.musicTitle, song.index);
  if (isReviveForAd) {
    adRewardReachedStep = AppEventManager::AdRewardReachedStep::Completed;
    UIManager::Inst()->WatchedADInGamePlay = true;
  }
  OnEventClose();
}

void UIPopupContinueGame::OnPressButtonGotoLobby() {
  if (ended_) return;
  ended_ = true;
  // Copied because round_ goes with the popup, and RoundEnd::End needs it after the close.
  const GameRoundData round = round_;
  OnEventClose();  // this popup is gone from here on
  RoundEnd::End(round, true);
}

void UIPopupContinueGame::OnEventClose() {
  // Read before the base class closes the popup. An advert that was asked for but not finished is
  // reported as Clicked_ADWatching_Button, a finished one as Completed.
  const AppEventManager::AdRewardReachedStep step = adRewardReachedStep;
  ended_ = true;
  Popup::OnEventClose();
  AppEventManager::Inst()->SendAppEventAdRewardConversionRate(AppEventManager::AdPlacement::Continue, step);
}
