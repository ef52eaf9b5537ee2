#pragma once
#include <array>
#include <cstdint>

#include "analytics/app_event_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "play/game_round_data.h"
#include "ui/popup.h"

// The second chance after a failure: a short count-down in which the round can
// be continued for jewels, by an advert, or once for free before the first star.
// Opened with the round's continue as its OK action; giving up ends the round.
class UIPopupContinueGame : public Popup {
 public:
  static constexpr int kMaxPriceOfRevive = 160;

  float forceQuitTime = 8;
  engine::Ref<engine::Image> imgGaugeTime;
  engine::Ref<engine::Text> textRemainTime;
  engine::Ref<engine::Text> textRemainScoreByNextTier;
  std::array<engine::Ref<engine::GameObject>, 3> ObjTierStar;
  std::array<engine::Ref<engine::GameObject>, 3> ObjTierCrown;
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  engine::Ref<engine::GameObject> objReviveNowDesc;
  engine::Ref<engine::GameObject> objNewBest;
  engine::Ref<engine::Text> textPriceOfRevive;
  engine::Ref<engine::GameObject> objReviveForAdButton;
  engine::Ref<engine::GameObject> objReviveForJewel;
  engine::Ref<engine::GameObject> objReviveForFree;
  std::int32_t priceOfRevive = 5;
  std::int32_t basePriceOfRevive = 5;
  engine::RoutineHandle decreaseTime;
  AppEventManager::AdRewardReachedStep adRewardReachedStep = AppEventManager::AdRewardReachedStep::Popup_Opened;

  // Opens the offer over the failed round. `restartGame` continues the round;
  // `playEffectDecreaseJewel` shows the jewels paid on the board.
  static UIPopupContinueGame* Show(const GameRoundData& round, Action restartGame, Action playEffectDecreaseJewel = {});
  // min(160, base × 2^retryCount): 5, 10, 20, 40, 80, then 160.
  static int PriceOfRevive(int basePrice, int retryCount);

  // The round as it failed; call right after opening.
  void SetData(const GameRoundData& round, Action playEffectDecreaseJewel = {});
  void DecreaseTime();
  void OnPressButtonReviveForJewel();
  void OnPressButtonReviveForAD();
  void OnPressOneTimeFree();
  // Gives the round up: the result screen over the lobby.
  void OnPressButtonGotoLobby();
  void Revive(bool isReviveForAd);
  void OnEventClose() override;
  // The offer is not closed: the round is given up on the way to the lobby.
  void OnBackKey() override { OnPressButtonGotoLobby(); }

 protected:
  void Start() override;

 private:
  engine::Routine CountDown();
  void ShowScoreByNextTier();

  GameRoundData round_;
  Action playEffectDecreaseJewel_;
  bool ended_ = false;  // continued or given up: the offer does nothing more
};
