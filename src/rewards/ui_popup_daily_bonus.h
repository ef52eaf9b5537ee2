#pragma once
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "ui/popup.h"

// The daily bonus: the free claim of the day, then one more after an advert.
class UIPopupDailyBonus : public Popup {
 public:
  engine::Ref<engine::GameObject> ObjMainPanel;
  engine::Ref<engine::Text> TextRewardJewelCount;
  engine::Ref<engine::GameObject> ObjButtonClaim;
  engine::Ref<engine::GameObject> ObjButtonViewAD;
  engine::Ref<engine::GameObject> ObjCloseButton;
  engine::Ref<engine::Text> TextRemainADCount;
  std::int32_t rewardJewelCount = 0;  // what the next claim pays, and what is shown

  void OnPressClaim();
  void OnPressViewAD();
  void OnRewardedByAD();
  void OnPressCloseButtonByUser();

 protected:
  void Start() override;

 private:
  // Pays the claim once, closes, and confirms it in the reward popup.
  void Claim(bool byAD);
  bool claimed_ = false;
  bool waitingForAdvert_ = false;
};
